/*
 * Forwards the frame step to the helper, unless paused or without one.
 */
#include "camera/camera_orbit_zoom_pan_controller.h"

namespace varnholt::core {

void CameraOrbitZoomPanController::Update() {
    if (!paused_ && cameraOrbitZoomPanHelper_)
        cameraOrbitZoomPanHelper_->UpdateCameraPositionRotation();
}

}  // namespace varnholt::core
