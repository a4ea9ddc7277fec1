#pragma once
/// The morale strip of a maintain-morale game: one bar per team in its team colour,
/// each as wide as its share of the strip times its morale, packed from the strip's
/// left edge, so that the strip shortens as morale leaves the game; and, during the
/// grace time at the start of a human turn, a second bar that shrinks as it runs out.
/// Hidden in every other game mode.
///
/// `MaintainMoraleMeterViewHelper` is one team's bar: a background and a foreground
/// `foregroundMeterOffset` canvas units narrower and lower, in the team's colour.

#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class Image;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class IArenaGameBuilder;
class GameControllerHelper;
class MaintainMoraleGameModeHelper;
class TeamMoraleMeterManagerHelper;
class TurnControllerHelper;

class MaintainMoraleMeterViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MaintainMoraleMeterViewHelper>& schema);

    /// Sizes in canvas units.
    void Init(::stage::Vec2 meterSize, ::stage::Vec4 teamColor);
    void SetSize(::stage::Vec2 size);

private:
    base::Ref<::stage::ui::Image> backgroundBar_;
    base::Ref<::stage::ui::Image> foregroundBar_;
    ::stage::Vec2 foregroundMeterOffset_{2, 4};
};

class MaintainMoraleViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MaintainMoraleViewHelper>& schema);

    /// Raises "The Game Controller Helkper was not found in the scene.", "The Turn
    /// Controller Helper was not found in the scene." or "Maintain Morale Game Mode
    /// Helper not found in the scene." for the first one missing.
    void Awake() override;
    void Update() override;
    void OnDestroy() override { Stop(); }

    /// Shows the strip and lays out a full bar for every team still in the game.
    void Initialise();
    /// Hides the strip and stops following the game.
    void Stop();
    float GetWidth() const;
    float GetHeight() const;
    ::stage::Vec2 GetPosition() const;

    float MeterStartWidth() const { return meterStartWidth_; }
    float Offset() const { return offset_; }

private:
    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);
    void UpdateGraceBar();
    void UpdateMeters();
    /// The slot has a team still in the game.
    bool TeamActive(int slot) const;
    ::stage::Vec2 StripSize() const;
    ::stage::Vec4 TeamColour(int slot) const;

    base::Ref<::stage::ui::Image> moralMeterView_;
    std::vector<base::Ref<MaintainMoraleMeterViewHelper>> moraleMeterViews_;
    std::vector<::stage::Vec4> teamColors_;
    base::Ref<::stage::Object> waitForHumanUIPanel_;
    base::Ref<::stage::ui::Image> waitForHumanUIImage_;
    float waitForHumanImageMaxWidth_ = 0;

    base::Ref<TeamMoraleMeterManagerHelper> teamMoraleMeterManagerHelper_;
    base::Ref<MaintainMoraleGameModeHelper> maintainMoraleGameModeHelper_;
    base::Ref<IArenaGameBuilder> gameBuilderHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    float meterStartWidth_ = 0;
    float offset_ = 0;
    bool subscribed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
