#pragma once
/// The one place through which a team marks its turn complete and ends it. Ending
/// checks for the end of the game before the turn moves on. In an online game only the
/// client that owns the team commits (and tells the others, "RpcCompleteTurn",
/// buffered) and hands the turn on, after the room's wait flag ("wc", set while a new
/// master client takes over) has cleared; every client runs the end check. A team
/// hands on only its own turn: an end that comes once the turn order has moved on (an
/// attack whose side fell during the flight back, a late landing) ends nothing more.
/// In the scenario editor turns are not played: both do nothing.

#include "base/ref.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/turn_actions/team_turn_action_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class GameManagerHelper;
class TeamHelper;
class TurnControllerHelper;

class TeamTurnActionHelper : public ::stage::Component, public ITeamTurnActionHelper {
public:
    static void Describe(::stage::Schema<TeamTurnActionHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    void CompleteTurn() override;
    void EndTurn() override;
    void HandleAllTeamUnitsDestroyed() override;

    /// Waits for the room's wait flag to clear, then hands the turn on when this client
    /// owns the active team.
    ::stage::Routine NextTurnWaitForMaserValidation();
    /// From the team's owner: marks the turn complete here.
    void RpcCompleteTurn();

private:
    void FindPeers();
    bool IsActiveTeam();
    bool WaitForMasterValidation();
    bool CheckSender(const char* call);

    TeamTurnActionController teamTurnActionController_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TeamHelper> team_;
    base::Ref<services::NetworkView> lanyardView_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
