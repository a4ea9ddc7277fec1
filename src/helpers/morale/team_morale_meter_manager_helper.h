#pragma once
/// Morale on the stage: one `TeamMoraleMeterHelper` per team and the manager, all on
/// one object below the maintain-morale game mode. The manager runs only in a game of
/// that mode: each frame the team with the turn loses morale and the others gain it
/// (a human team's turn begins with 5 seconds of grace, ended early when it commits
/// its action); a team whose morale reaches 0 raises `OnTeamMoraleDepleted`, and the
/// morale of a team that left the game is shared among those still in it.
///
/// The meters carry the team ids 0 to (number of meters - 1).

#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
#include "core/morale/i_team_morale_meter.h"
#include "core/morale/team_morale_meter_controller.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class ITeamHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class TurnControllerHelper;

class TeamMoraleMeterHelper : public ::stage::Component, public ITeamMoraleMeter {
public:
    static void Describe(::stage::Schema<TeamMoraleMeterHelper>& schema);

    void Activate() { isActive_ = true; }
    /// Morale 0, and no longer counted.
    void Deactivate();
    bool IsActive() const { return isActive_; }
    float GetTeamMorale() const { return controller_.GetTeamMorale(); }
    void AddTeamMorale(float delta) { controller_.AddTeamMorale(delta); }
    int GetTeamId() const { return teamId_; }
    /// The meter does nothing each frame: its first frame disables it.
    void Update() override { SetEnabled(false); }

private:
    TeamMoraleMeterController controller_;
    int teamId_ = -1;
    bool isActive_ = false;
};

class TeamMoraleMeterManagerHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TeamMoraleMeterManagerHelper>& schema);

    /// Raises "The Turn Controller Helper was not found in the scene.", "The Game
    /// Controller Helper was not found in the scene." or "Team Morale Meter Helpers not
    /// found." when one is missing.
    void Awake() override;
    void Update() override;

    /// The morale of the meter with that team id.
    float GetTeamMorale(int teamIndex);
    /// Raises "Team Morale Meter not found for teamId: " and the id when there is none.
    TeamMoraleMeterHelper& GetTeamMoraleMeter(int teamId);
    std::vector<base::Ref<ITeamHelper>> GetTeams();
    int GetTeamCount();
    float GetDepletionRate() const { return TeamMoraleMeterController::kDepletionRate; }
    /// Grace seconds left this turn.
    float GetWaitForHumanTime() const { return waitForHumanTime_; }
    bool IsActive() const { return isActive_; }
    void HandleTeamMoraleDepleted(int teamId) { OnTeamMoraleDepleted.Raise(teamId); }
    /// Marks the meters of the teams still in the game active.
    void Init();

    TeaMoraleMeterEventHandler OnTeamMoraleDepleted;

private:
    void HandleTeamDeactivated(int teamId);
    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void Unsubscribe();

    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    std::vector<base::Ref<TeamMoraleMeterHelper>> teamMoraleMeters_;
    bool isActive_ = false;
    float waitForHumanTime_ = 0;
    base::HandlerId gameStarted_, gameEnded_, turnBegin_, turnComplete_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
