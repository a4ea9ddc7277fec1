/*
 * Turns mouse state into orbit, zoom and pan deltas for the base class. Update first runs the
 * base's GestureStep, which calls back into the overrides here, and only then updates the two drag
 * flags. A press therefore starts to turn or pan the camera one frame later, and the frame in
 * which the left button comes up still orbits.
 */
#include "helpers/camera/mouse_player_camera_input_helper.h"

#include "helpers/input/default_ui_utils.h"
#include "stage/input/input.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<MousePlayerCameraInputHelper>("MousePlayerCameraInputHelper");

constexpr int kLeft = 0;
constexpr int kRight = 1;
}  // namespace

void MousePlayerCameraInputHelper::Describe(::stage::Schema<MousePlayerCameraInputHelper>& schema) {
    schema.Field("orbitSpeedX", &MousePlayerCameraInputHelper::orbitSpeedX_)
        .Field("orbitSpeedY", &MousePlayerCameraInputHelper::orbitSpeedY_)
        .Field("scrollSpeed", &MousePlayerCameraInputHelper::scrollSpeed_)
        .Field("panDampening", &MousePlayerCameraInputHelper::panDampening_);
}

void MousePlayerCameraInputHelper::Update() {
    GestureStep();
    const ::stage::Input& input = GetInput();
    // Widgets matter only at the press: a drag begun on the map goes on across a widget, and one
    // begun on a widget has no effect until the next press.
    const bool overWidget = DefaultUIUtils::PointerIsOverGUIObject(GetStage());
    if (input.GetMouseButtonDown(kLeft) && !overWidget)
        handleOrbitUpdate_ = true;
    if (input.GetMouseButtonDown(kRight) && !overWidget)
        handlePanUpdate_ = true;
    if (input.GetMouseButtonUp(kLeft))
        handleOrbitUpdate_ = false;
    if (input.GetMouseButtonUp(kRight)) {
        handlePanUpdate_ = false;
        startTargetPosition_ = TargetPosition();
    }
}

void MousePlayerCameraInputHelper::DisablePlayerInput() {
    PlayerCameraInputHelper::DisablePlayerInput();
    // A button released while this component is off goes unnoticed by Update; with the flag left
    // set, orbiting would go on with no button held once input is back.
    handleOrbitUpdate_ = false;
    handlePanUpdate_ = false;
}

bool MousePlayerCameraInputHelper::StartOrbitGesture() {
    return GetInput().GetMouseButton(kLeft);
}

bool MousePlayerCameraInputHelper::StartPanGesture() {
    return GetInput().GetMouseButtonDown(kRight);
}

bool MousePlayerCameraInputHelper::PanGesture() {
    return GetInput().GetMouseButton(kRight);
}

void MousePlayerCameraInputHelper::HandleOrbitGesture(float, float) {
    float dx = 0;
    float dy = 0;
    if (handleOrbitUpdate_) {
        dx = GetInput().GetAxis("Mouse X") * orbitSpeedX_;
        dy = GetInput().GetAxis("Mouse Y") * orbitSpeedY_;
    }
    PlayerCameraInputHelper::HandleOrbitGesture(dx, dy);
}

void MousePlayerCameraInputHelper::HandleZoomGesture(float) {
    // At the default scrollSpeed a wheel reading of 0.1 becomes a delta of -80.
    PlayerCameraInputHelper::HandleZoomGesture(GetInput().GetAxis("Mouse ScrollWheel") * scrollSpeed_);
}

void MousePlayerCameraInputHelper::HandleStartPanGesture() {
    const std::array<float, 2> pointer = GetInput().MousePosition();
    // Pointer and target are recorded together, since HandlePanGesture measures the whole drag
    // from this pair.
    mouseDownPosition_ = {pointer[0], pointer[1], 0};
    startTargetPosition_ = TargetPosition();
}

void MousePlayerCameraInputHelper::HandlePanGesture(const std::array<float, 3>&, float, float) {
    if (!handlePanUpdate_)
        return;
    const std::array<float, 2> pointer = GetInput().MousePosition();
    // The offset counts from the press, not from the last frame, so nothing adds up: 40 pixels to
    // the right at the default 0.05 is a delta of 2 from the recorded target, and going back to
    // the press point gives 0. The pointer's y becomes the z delta.
    PlayerCameraInputHelper::HandlePanGesture(startTargetPosition_,
                                              (pointer[0] - mouseDownPosition_[0]) * panDampening_,
                                              (pointer[1] - mouseDownPosition_[1]) * panDampening_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
