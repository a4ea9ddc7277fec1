/*
 * Keeps the yaw and pitch that the orbit camera should turn to and passes them to the orbit helper
 * after each gesture. Init and Reset only set the stored angles; the helper hears of them with the
 * next HandleOrbit.
 */
#include "camera/camera_orbit_controller.h"

#include <algorithm>

namespace varnholt::core {

void CameraOrbitController::Init(float startOrbitX, float startOrbitY) {
    startOrbitX_ = startOrbitX;
    // Brings 350 to -10, so that the pitch can be compared with signed limits.
    startOrbitY_ = startOrbitY > 180 ? startOrbitY - 360 : startOrbitY;
    Reset();
}

void CameraOrbitController::Reset() {
    nextOrbitX_ = startOrbitX_;
    nextOrbitY_ = startOrbitY_;
}

void CameraOrbitController::HandleOrbit(float deltaX, float deltaY) {
    if (!cameraOrbitHelper_)
        return;
    nextOrbitX_ += deltaX;
    nextOrbitY_ = ClampAngle(nextOrbitY_ - deltaY, cameraOrbitHelper_->GetOrbitYMin(),
                             cameraOrbitHelper_->GetOrbitYMax());
    cameraOrbitHelper_->OrbitUpdate(nextOrbitX_, nextOrbitY_);
}

float CameraOrbitController::Clamp(float value, float min, float max) {
    return std::max(min, std::min(value, max));
}

}  // namespace varnholt::core
