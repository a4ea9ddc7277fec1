/*
 * Passes camera gestures to the orbit camera through a controller. GestureStep asks the subclass
 * whether a pan starts or goes on and calls the Handle methods; the subclass's overrides work out
 * the deltas and call the versions here, which forward them. Awake has to run before OnEnable,
 * which gives the controller the camera found there.
 */
#include "helpers/camera/player_camera_input_helper.h"

#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/input/input.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

using ::varnholt::core::stage::CameraOrbitZoomPanHelper;

void PlayerCameraInputHelper::Awake() {
    CameraOrbitZoomPanHelper* orbit = GetComponentInParent<CameraOrbitZoomPanHelper>(true);
    if (!orbit)
        orbit = GetStage().FindObjectOfType<CameraOrbitZoomPanHelper>(true);
    if (!orbit)
        throw KestraneException("The Camera Orbit Zoom Pan Helper was not found in the scene.");
    cameraOrbitZoomPanHelper_ = orbit;
}

void PlayerCameraInputHelper::OnEnable() {
    playerCameraInputController_.SetPlayerCameraInputHelper(base::Ref<IPlayerCameraInputHelper>(this));
    playerCameraInputController_.SetCameraOrbitZoomPanHelper(
        base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper>(cameraOrbitZoomPanHelper_.Get()));
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    IGameControllerHelper* game = manager ? manager->GetGameControllerHelper() : nullptr;
    // The search covers both a missing manager and one without a game controller; the result may
    // still be null.
    if (!game)
        game = GetStage().FindObjectOfType<IGameControllerHelper>(true);
    playerCameraInputController_.SetGameControllerHelper(game);
}

void PlayerCameraInputHelper::OnDisable() {
    playerCameraInputController_.HandleDisable();
}

// A freeze outlasts this call: only Unfreeze clears it, and until then GestureStep does nothing.
void PlayerCameraInputHelper::EnablePlayerInput() {
    Enable();
    if (CameraOrbitZoomPanHelper* orbit = cameraOrbitZoomPanHelper_.Get())
        orbit->UnPause();
}

// Goes further than Freeze, which leaves the component on and the camera unpaused and only makes
// GestureStep return early.
void PlayerCameraInputHelper::DisablePlayerInput() {
    Disable();
    if (CameraOrbitZoomPanHelper* orbit = cameraOrbitZoomPanHelper_.Get())
        orbit->Pause();
}

void PlayerCameraInputHelper::GestureStep() {
    if (freeze_)
        return;
    // The zeros here and the empty position below carry no input; a variant replaces them with
    // what it reads itself.
    HandleOrbitGesture(0, 0);
    // The start comes before the drag, so that a variant which pans in the very frame of the press
    // measures from the new start point and not from that of the previous drag.
    if (StartPanGesture())
        HandleStartPanGesture();
    if (PanGesture())
        HandlePanGesture({}, 0, 0);
    HandleZoomGesture(0);
}

void PlayerCameraInputHelper::HandleOrbitGesture(float deltaOrbitX, float deltaOrbitY) {
    playerCameraInputController_.DoOrbit(deltaOrbitX, deltaOrbitY);
}

void PlayerCameraInputHelper::HandleZoomGesture(float zoomDeltaDistance) {
    playerCameraInputController_.DoZoom(zoomDeltaDistance);
}

void PlayerCameraInputHelper::HandlePanGesture(const std::array<float, 3>& startTargetPosition,
                                               float panDeltaX, float panDeltaZ) {
    playerCameraInputController_.DoPan(startTargetPosition, panDeltaX, panDeltaZ);
}

std::array<float, 3> PlayerCameraInputHelper::TargetPosition() const {
    const CameraOrbitZoomPanHelper* orbit = cameraOrbitZoomPanHelper_.Get();
    const auto* target = orbit ? orbit->GetCameraTarget() : nullptr;
    // A missing camera or target reads as the origin.
    return target ? ::stage::ToArray(target->GetTransform().Position()) : std::array<float, 3>{};
}

::stage::Input& PlayerCameraInputHelper::GetInput() const {
    return GetStage().Get<::stage::Input>();
}

}  // namespace varnholt::kestrane::core::stage_helpers
