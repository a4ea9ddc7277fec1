/*
 * Forwards orbit, zoom and pan amounts unchanged to the camera helper and drops them while none is
 * set. The game-start handler looks at the input helper only when the event fires, so that helper
 * may be set before or after the game controller.
 */
#include "core/input/player_camera_input_controller.h"

namespace varnholt::kestrane::core {

void PlayerCameraInputController::DoOrbit(float deltaX, float deltaY) {
    if (cameraOrbitZoomPanHelper_)
        cameraOrbitZoomPanHelper_->DoOrbit(deltaX, deltaY);
}

void PlayerCameraInputController::DoZoom(float deltaZoomDistance) {
    if (cameraOrbitZoomPanHelper_)
        cameraOrbitZoomPanHelper_->DoZoom(deltaZoomDistance);
}

void PlayerCameraInputController::DoPan(const std::array<float, 3>& startTargetPosition, float deltaX,
                                        float deltaZ) {
    if (cameraOrbitZoomPanHelper_)
        cameraOrbitZoomPanHelper_->DoPan(startTargetPosition, deltaX, deltaZ);
}

void PlayerCameraInputController::SetGameControllerHelper(base::Ref<IGameControllerHelper> value) {
    // Must run before the assignment: the stored id belongs to the old helper's event and could
    // not be removed through the new one.
    HandleDisable();
    gameControllerHelper_ = std::move(value);
    if (gameControllerHelper_)
        gameStarted_ = gameControllerHelper_->OnGameStarted().Add(
            [this](const GameEventArgs& args) { HandleGameStarted(args); });
}

void PlayerCameraInputController::HandleDisable() {
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameStarted().Remove(gameStarted_);
    // The helper itself stays stored; only the subscription id is forgotten.
    gameStarted_ = {};
}

void PlayerCameraInputController::HandleGameStarted(const GameEventArgs&) {
    if (playerCameraInputHelper_)
        playerCameraInputHelper_->EnablePlayerInput();
}

}  // namespace varnholt::kestrane::core
