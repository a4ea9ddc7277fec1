/*
 * Collects the scene components that a per-game statistics controller needs and passes them on.
 * Waking finds all three or throws, and enabling relies on what it found; destruction is passed on
 * to the controller too.
 */
#include "helpers/analytics/game_analytics_helper.h"

#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void GameAnalyticsHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    turnControllerHelper_ = stage.FindObjectOfType<TurnControllerHelper>();
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameControllerHelper_ = stage.FindObjectOfType<GameControllerHelper>();
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    playerTeamHelper_ = stage.FindObjectOfType<PlayerInputHelper>();
    if (!playerTeamHelper_)
        throw KestraneException("The Player Input Helper was not found in the scene.");
}

void GameAnalyticsHelper::OnEnable() {
    gameAnalyticsController_.SetGameAnalyticsHelper(this);
    // Get() turns each held reference into a plain pointer, null if its component has gone since
    // waking; enabling again hands over pointers resolved afresh.
    gameAnalyticsController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    gameAnalyticsController_.SetGameControllerHelper(gameControllerHelper_.Get());
    gameAnalyticsController_.SetPlayerTeamHelper(playerTeamHelper_.Get());
}

void GameAnalyticsHelper::OnDestroy() {
    gameAnalyticsController_.HandleDestroy();
}

}  // namespace varnholt::kestrane::core::stage_helpers
