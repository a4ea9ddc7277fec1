/*
 * Looks up the turn controller, game controller and camera by asking the game manager first, with
 * a search of the stage as the fallback for the two controllers.
 */
#include "helpers/views/game_peers.h"

#include "camera/i_camera_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

TurnControllerHelper* FindTurnController(::stage::Stage& stage) {
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    TurnControllerHelper* turns = manager ? manager->GetTurnControllerHelper() : nullptr;
    // The search runs both when there is no manager and when the manager has no turn controller
    // yet.
    return turns ? turns : stage.FindObjectOfType<TurnControllerHelper>(true);
}

GameControllerHelper* FindGameController(::stage::Stage& stage) {
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    GameControllerHelper* game = manager ? manager->GetGameControllerHelper() : nullptr;
    return game ? game : stage.FindObjectOfType<GameControllerHelper>(true);
}

base::Ref<::varnholt::core::ICameraHelper> FindGameCamera(::stage::Stage& stage) {
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    // The camera has no fallback search, so callers must expect null until the manager holds one.
    return manager ? manager->GetCameraHelper() : nullptr;
}

}  // namespace varnholt::kestrane::core::stage_helpers
