#include "helpers/turn_actions/team_turn_action_helper.h"

#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_actions/turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<TeamTurnActionHelper>("TeamTurnActionHelper");
}

void TeamTurnActionHelper::Describe(::stage::Schema<TeamTurnActionHelper>& schema) {
    schema.Remote("RpcCompleteTurn", &TeamTurnActionHelper::RpcCompleteTurn);
}

void TeamTurnActionHelper::FindPeers() {
    if (turnControllerHelper_ && gameControllerHelper_)
        return;
    // An online team may arrive before the room's turn order does.
    RunningGame game = FindRunningGame(GetStage());
    gameManagerHelper_ = game.gameManager;
    turnControllerHelper_ = game.turns;
    gameControllerHelper_ = game.game;
    teamTurnActionController_.SetTurnControllerHelper(
        base::Ref<ITurnControllerHelper>(turnControllerHelper_));
    teamTurnActionController_.SetGameControllerHelper(
        base::Ref<IGameControllerHelper>(gameControllerHelper_));
}

void TeamTurnActionHelper::Awake() {
    FindPeers();
    team_ = GetComponent<TeamHelper>();
    lanyardView_ = GetComponent<services::NetworkView>();
}

void TeamTurnActionHelper::OnEnable() {
    FindPeers();
}

bool TeamTurnActionHelper::IsActiveTeam() {
    FindPeers();
    return team_ && turnControllerHelper_ && team_->GetTeamId() == turnControllerHelper_->GetActiveTeamId();
}

void TeamTurnActionHelper::CompleteTurn() {
    if (IsScenarioEditorGame(GetStage()) || !IsActiveTeam())
        return;
    if (!IsMultiplayerGame(GetStage())) {
        teamTurnActionController_.CompleteTurn();
        return;
    }
    if (!team_->IsMine())
        return;
    teamTurnActionController_.CompleteTurn();
    if (lanyardView_)
        lanyardView_->Rpc("RpcCompleteTurn", services::RpcTarget::OthersBuffered);
    else
        Log().Errorf("{}: the team has no network view; the completed turn is not sent", Owner().Path());
}

void TeamTurnActionHelper::EndTurn() {
    if (IsScenarioEditorGame(GetStage()))
        return;
    FindPeers();
    if (gameControllerHelper_)
        gameControllerHelper_->CheckForGameEnd();
    if (IsMultiplayerGame(GetStage())) {
        StartRoutine(NextTurnWaitForMaserValidation());
        return;
    }
    // Only this team's own turn is handed on. An action can finish after its turn has
    // already ended (its last unit fell to a counter-attack while the camera was still
    // flying back, a unit landed late): the turn order has moved on, and that end must
    // not end the next team's turn too.
    if (IsActiveTeam())
        teamTurnActionController_.NextTurn();
    else
        Log().Infof("{}: the turn is no longer this team's; its late end hands nothing on", Owner().Path());
}

bool TeamTurnActionHelper::WaitForMasterValidation() {
    MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage());
    return room && room->WaitForMasterValidation();
}

::stage::Routine TeamTurnActionHelper::NextTurnWaitForMaserValidation() {
    while (WaitForMasterValidation())
        co_await ::stage::NextFrame{};
    if (IsActiveTeam() && team_->IsMine())
        turnControllerHelper_->NetworkNextTurn();
}

void TeamTurnActionHelper::HandleAllTeamUnitsDestroyed() {
    if (!IsScenarioEditorGame(GetStage()) && IsActiveTeam())
        EndTurn();
}

bool TeamTurnActionHelper::CheckSender(const char* call) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    if (!network || !network->InRoom() || !lanyardView_)
        return true;
    // A room-owned team (an AI team's) is acted for by the master client.
    if (lanyardView_->CallFromOwner())
        return true;
    Log().Errorf("{}: remote call \"{}\" from player {}, who does not own the team; dropped", Owner().Path(),
                 call, network->CallSender());
    return false;
}

void TeamTurnActionHelper::RpcCompleteTurn() {
    FindPeers();
    if (CheckSender("RpcCompleteTurn"))
        teamTurnActionController_.CompleteTurn();
}

}  // namespace varnholt::kestrane::core::stage_helpers
