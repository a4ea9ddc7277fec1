// The room layer during a game: departures, the wait flag and the idle watchdog.

#include "core/multiplayer/i_multiplayer_canvas_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/multiplayer/network_records_json.h"
#include "helpers/multiplayer/room_property_keys.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

using namespace room_keys;

std::optional<NetworkPlayerInfo> MultiplayerRoomHelper::FindDepartedSlot(const services::RoomPlayer& player) {
    // Nicknames need not be unique: the record the player left behind names its own
    // slot, so that a namesake keeps its team.
    if (const std::string* json = TextOf(player.properties, kInfo)) {
        try {
            const NetworkPlayerInfo record = ParseNetworkPlayerInfo(*json);
            for (const std::optional<NetworkPlayerInfo>& entry :
                 multiplayerRoomController_.GetNetworkPlayerDataAll())
                if (entry && entry->NickName == player.nickname && entry->TeamId == record.TeamId)
                    return entry;
        } catch (const NetworkRecordError&) {
            // Its slot is then found by its name alone.
        }
    }
    return multiplayerRoomController_.FindNetworkPlayerInfo(player.nickname);
}

void MultiplayerRoomHelper::HandlePlayerLeft(const services::RoomPlayer& player) {
    HandlePlayersChanged();
    if (std::optional<NetworkPlayerInfo> departed = FindDepartedSlot(player)) {
        FindGame();
        TeamHelper* team =
            turnControllerHelper_
                ? dynamic_cast<TeamHelper*>(turnControllerHelper_->GetTeam(departed->TeamId).Get())
                : nullptr;
        if (team) {
            if (turnControllerHelper_->GetActiveTeamId() == team->GetTeamId())
                if (auto* actions = team->GetComponent<ITeamTurnActionHelper>())
                    actions->EndTurn();
            turnControllerHelper_->DeactivateTeam(departed->TeamId);
            if (gameControllerHelper_)
                gameControllerHelper_->CheckForGameEnd();
        }
    }
    OnPlayerCancelled.Raise();
}

// ---------------------------------------------------------------- the game

void MultiplayerRoomHelper::HandleTeamLeftGame(int teamId) {
    if (!InRoom())
        return;
    if (GetMasterNetworkPlayerInfo().TeamId == teamId)
        Net().SetRoomProperties({{kWait, true}});
    if (localPlayerInfo_.TeamId == teamId)
        LeaveRoom();
}

void MultiplayerRoomHelper::FindGame() {
    gameControllerHelper_ = GetStage().FindObjectOfType<GameControllerHelper>(true);
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
}

void MultiplayerRoomHelper::WatchGame() {
    StopWatchingGame();
    if (gameControllerHelper_) {
        watchedGame_ = gameControllerHelper_;
        gameStartedHandler_ = watchedGame_->OnGameStarted().Add(
            *this, [this](const GameEventArgs& a) { HandleGameStarted(a); });
    }
    if (turnControllerHelper_) {
        watchedTurns_ = turnControllerHelper_;
        turnBeginHandler_ =
            watchedTurns_->OnTurnBegin().Add(*this, [this](const TurnEventArgs& a) { HandleTurnBegin(a); });
    }
}

void MultiplayerRoomHelper::StopWatchingGame() {
    if (GameControllerHelper* game = watchedGame_.Get())
        game->OnGameStarted().Remove(gameStartedHandler_);
    if (TurnControllerHelper* turns = watchedTurns_.Get())
        turns->OnTurnBegin().Remove(turnBeginHandler_);
    watchedGame_ = {};
    watchedTurns_ = {};
}

void MultiplayerRoomHelper::HandleGameStarted(const GameEventArgs& /*args*/) {
    if (turnControllerHelper_)
        playerTeam_ = turnControllerHelper_->GetPlayerTeam();
}

void MultiplayerRoomHelper::HandleTurnBegin(const TurnEventArgs& args) {
    activeTeam_ = turnControllerHelper_ ? turnControllerHelper_->GetTeam(args.ActiveTeamId) : nullptr;
    if (activeTeam_ && activeTeam_.Get() == playerTeam_.Get()) {
        currentTurnTime_ = DisconntectTimeMax;
        shownWarning_ = false;
    }
}

void MultiplayerRoomHelper::Update() {
    if (!gameControllerHelper_ || !gameControllerHelper_->IsRunning() || !InRoom())
        return;
    if (!activeTeam_ || activeTeam_.Get() != playerTeam_.Get())
        return;
    if (currentTurnTime_ <= 0) {
        LeaveRoomAndDisconnect();
        return;
    }
    if (!shownWarning_ && currentTurnTime_ <= DisconnectTimeWarning) {
        if (auto* canvas = GetStage().FindObjectOfType<IMultiplayerCanvasHelper>(true))
            canvas->ShowAutoDisconnectWarning();
        shownWarning_ = true;
    }
    currentTurnTime_ -= GetStage().GetClock().DeltaTime();
}

}  // namespace varnholt::kestrane::core::stage_helpers
