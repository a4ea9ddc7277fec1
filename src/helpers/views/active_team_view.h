#pragma once
/// The deploy panel: it holds the deploy buttons, tints their pictures in the colour of
/// the team they deploy for and shows itself for the player's turns. An AI team's turn,
/// and in an online game another player's turn, leave it as it was; in a game of a
/// downloaded scenario it stays hidden.
///
/// Scene field "teamColors": four colours for every colour set in use; team t of colour
/// set s takes entry t + 4 x s.

#include <vector>

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class DeployUnitButtonHelper;
class GameConfigHelper;
class IArenaGameBuilder;
class TurnControllerHelper;

class ActiveTeamView : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ActiveTeamView>& schema);

    /// Throws `KestraneException` without a turn controller or without deploy buttons.
    void Awake() override;
    void OnDestroy() override;

    void Activate();
    void Deactivate();
    /// Tints the buttons for the team and shows the panel.
    void SetTeamColors(int teamId);
    void Freeze();
    void Unfreeze();
    const std::vector<base::Ref<DeployUnitButtonHelper>>& GetDeployUnitButtons() const {
        return deployUnitButtons_;
    }

    std::vector<::stage::Vec4> teamColors;

private:
    void UpdateDeployUnitView(int teamId);
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleBuildComplete();
    bool IsScenarioEditor() const;

    std::vector<base::Ref<DeployUnitButtonHelper>> deployUnitButtons_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<IArenaGameBuilder> gameBuilder_;
    base::HandlerId turnBeginHandler_;
    base::HandlerId buildCompleteHandler_;
};

/// Marks the objects of the deploy panel.
class DeployUnitViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DeployUnitViewHelper>& /*schema*/) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
