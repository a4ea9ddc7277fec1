/*
 * Turns the screen's touches into pan, orbit and zoom deltas and hands them to the base class's
 * handlers. Update runs first in a frame: it records which finger owns the pan and where two
 * fingers came down, then calls GestureStep unless a touch is over the user interface. The handler
 * overrides disregard the deltas they are given and work out their own from the current touches,
 * scaled by the dampenings.
 */
#include "helpers/camera/touch_player_camera_input_helper.h"

#include <cmath>

#include "helpers/input/default_ui_utils.h"
#include "stage/input/input.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<TouchPlayerCameraInputHelper>("TouchPlayerCameraInputHelper");

// A touch in either phase is in its last frame, so Update does not adopt its finger.
bool Ending(const ::stage::Touch& touch) {
    return touch.phase == ::stage::TouchPhase::Ended || touch.phase == ::stage::TouchPhase::Canceled;
}

/// Where a finger was a frame ago.
std::array<float, 2> Before(const ::stage::Touch& touch) {
    return {touch.position[0] - touch.delta[0], touch.position[1] - touch.delta[1]};
}

float Distance(const std::array<float, 2>& a, const std::array<float, 2>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}
}  // namespace

void TouchPlayerCameraInputHelper::Describe(::stage::Schema<TouchPlayerCameraInputHelper>& schema) {
    schema.Field("orbitDampeningX", &TouchPlayerCameraInputHelper::orbitDampeningX_)
        .Field("orbitDampeningY", &TouchPlayerCameraInputHelper::orbitDampeningY_)
        .Field("zoomDampening", &TouchPlayerCameraInputHelper::zoomDampening_)
        .Field("zoomThreshold", &TouchPlayerCameraInputHelper::zoomThreshold_)
        .Field("panDampening", &TouchPlayerCameraInputHelper::panDampening_);
}

void TouchPlayerCameraInputHelper::Update() {
    const ::stage::Input& input = GetInput();
    const auto touches = input.Touches();
    // The owner is forgotten only once all fingers are up. If the first of two fingers lifts, the
    // one left does not match touchId1_ and pans nothing until the screen has been released.
    if (touches.empty() && touchId1_ != -1) {
        touchId1_ = -1;
        startTargetPosition_ = TargetPosition();
    }
    if (touches.size() != 2 && touchId2_ != -1)
        touchId2_ = -1;
    if (touches.size() == 1 && !Ending(touches[0]) && touchId1_ == -1)
        touchId1_ = touches[0].finger;
    if (touches.size() == 2) {
        // Recorded once, as the second finger lands, so that Side() keeps its sign for the whole
        // gesture even if the fingers pass each other in height.
        if (touches[1].phase == ::stage::TouchPhase::Began) {
            touchZeroDownPos_ = touches[0].position;
            touchOneDownPos_ = touches[1].position;
        }
        if (!Ending(touches[1]) && touchId2_ == -1)
            touchId2_ = touches[1].finger;
    }
    // Without a user interface nothing can lie under the finger.
    if (!touches.empty() && DefaultUIUtils::PointerIsOverGUIObject(GetStage()))
        return;
    GestureStep();
}

bool TouchPlayerCameraInputHelper::StartOrbitGesture() {
    return GetInput().TouchCount() == 2 && !DefaultUIUtils::PointerIsOverGUIObject(GetStage());
}

// Orbit and zoom start on the same condition, so zoomThreshold_ is what keeps a plain twist or
// tilt from zooming through small changes of distance.
bool TouchPlayerCameraInputHelper::StartZoomGesture() {
    return StartOrbitGesture();
}

bool TouchPlayerCameraInputHelper::StartPanGesture() {
    return GetInput().TouchCount() == 1 && !DefaultUIUtils::PointerIsOverGUIObject(GetStage());
}

bool TouchPlayerCameraInputHelper::PanGesture() {
    return GetInput().TouchCount() == 1;
}

// Makes the result independent of which finger landed first. Fingers at equal height count as +1.
float TouchPlayerCameraInputHelper::Side() const {
    return touchZeroDownPos_[1] - touchOneDownPos_[1] >= 0 ? 1.0f : -1.0f;
}

void TouchPlayerCameraInputHelper::HandleOrbitGesture(float, float) {
    float dx = 0;
    float dy = 0;
    const auto touches = GetInput().Touches();
    if (touches.size() == 2) {
        const auto p0 = touches[0].position;
        const auto p1 = touches[1].position;
        const auto q0 = Before(touches[0]);
        const auto q1 = Before(touches[1]);
        // With the first finger on top, moving it 10 pixels right gives (0 - 10) * 1 * 0.15 =
        // -1.5. If the top finger landed second, the difference and Side() both change sign, and
        // the result is again -1.5.
        dx = ((q0[0] - q1[0]) - (p0[0] - p1[0])) * Side() * orbitDampeningX_;
        dy = ((q0[1] + q1[1]) / 2 - (p0[1] + p1[1]) / 2) * -orbitDampeningY_;
    }
    PlayerCameraInputHelper::HandleOrbitGesture(dx, dy);
}

void TouchPlayerCameraInputHelper::HandleZoomGesture(float) {
    float d = 0;
    const auto touches = GetInput().Touches();
    if (touches.size() == 2) {
        const auto p0 = touches[0].position;
        const auto p1 = touches[1].position;
        const auto q0 = Before(touches[0]);
        const auto q1 = Before(touches[1]);
        // The threshold tests the full distance, but the amount uses height only. Fingers 100
        // pixels apart vertically that spread to 110 pass 4.5 and give (100 - 110) * 0.45 = -4.5,
        // while a purely horizontal spread passes and gives 0.
        if (std::fabs(Distance(q0, q1) - Distance(p0, p1)) >= zoomThreshold_)
            d = ((q0[1] - q1[1]) - (p0[1] - p1[1])) * Side() * zoomDampening_;
    }
    PlayerCameraInputHelper::HandleZoomGesture(d);
}

void TouchPlayerCameraInputHelper::HandleStartPanGesture() {
    startTargetPosition_ = TargetPosition();
}

void TouchPlayerCameraInputHelper::HandlePanGesture(const std::array<float, 3>&, float, float) {
    const auto touches = GetInput().Touches();
    float dx = 0;
    float dz = 0;
    // Only the owning finger pans, and only in frames where it moved; otherwise zero deltas go to
    // the base with the stored start position.
    if (touches.size() == 1 && touches[0].finger == touchId1_ &&
        touches[0].phase == ::stage::TouchPhase::Moved) {
        dx = touches[0].delta[0] * panDampening_;
        dz = touches[0].delta[1] * panDampening_;
    }
    PlayerCameraInputHelper::HandlePanGesture(startTargetPosition_, dx, dz);
}

}  // namespace varnholt::kestrane::core::stage_helpers
