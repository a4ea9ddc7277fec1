#pragma once
/// The in-game kit panel: the player's kit powerup buttons on a panel that slides in
/// from `hiddenPositionX` to `visiblePositonX` (its anchored x) at the begin of the local
/// player's turn and back at its end, `animationSpeed` canvas units a frame; with an
/// empty kit it stays off the screen. Removing
/// the panel at the end of a game removes the kit with it.
///
/// Scene fields: "powerupGUIPanel" (the sliding object, with a RectTransform),
/// "powerUpButtons" (the buttons, each with its kit index), "hiddenPositionX",
/// "visiblePositonX", "animationSpeed". Made without buttons or without a turn order,
/// it throws.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/views/game_kit_powerup_view_controller.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class RectTransform;
}

namespace varnholt::kestrane::core::stage_helpers {

class KitPowerupButtonHelper;
class TurnControllerHelper;

class GameKitPowerupViewHelper : public ::stage::Component, public IGameKitPowerupViewHelper {
public:
    static void Describe(::stage::Schema<GameKitPowerupViewHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<base::Ref<IKitPowerupButtonHelper>> GetPowerupButtonsAll() override;
    base::Ref<IKitPowerupButtonHelper> GetPowerupButton(int index) override;
    std::vector<base::Ref<IKitPowerupButtonHelper>> GetByPowerupsByType(const std::string& type) override {
        return gameKitPowerupViewController_.GetByPowerupsByType(type);
    }
    void Enable() override { SetEnabled(true); }
    void Disable() override { SetEnabled(false); }
    bool IsEnabled() override { return Enabled(); }
    void Activate() override;
    void Deactivate() override;
    float GetDeltaPosition() const { return visiblePositonX_ - hiddenPositionX_; }
    /// Whether a slide is under way.
    bool IsSliding() const { return slide_ != 0; }

private:
    void SetPanelX(float x);

    GameKitPowerupViewController gameKitPowerupViewController_;
    base::Ref<::stage::Object> powerupGUIPanel_;
    std::vector<base::Ref<KitPowerupButtonHelper>> powerUpButtons_;
    float hiddenPositionX_ = -120;
    float visiblePositonX_ = 12;
    float animationSpeed_ = 1;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<::stage::ui::RectTransform> rect_;
    /// +1 sliding in, -1 out, 0 at rest.
    int slide_ = 0;
    float t_ = 0;
    /// Slid in (or sliding in) for a turn: only then does a turn's end slide it out, so
    /// that an empty kit's panel never crosses the screen.
    bool shown_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
