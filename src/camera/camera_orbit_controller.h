#pragma once
/// The orbit angles of the game camera, in degrees: the yaw (x) accumulates without
/// limit or wrapping, the pitch (y) stays within the helper's limits. Positive pitch
/// looks down.

#include "base/ref.h"
#include "camera/i_camera_orbit_helper.h"

namespace varnholt::core {

class CameraOrbitController {
public:
    /// Start and next angles; a pitch above 180 is read as the negative angle it is.
    void Init(float startOrbitX, float startOrbitY);
    /// Next angles back to the start angles.
    void Reset();
    /// Yaw += deltaX, pitch -= deltaY (limited), then the helper's OrbitUpdate.
    void HandleOrbit(float deltaX, float deltaY);
    static float ClampAngle(float angle, float min, float max) { return Clamp(angle, min, max); }
    static float Clamp(float value, float min, float max);
    void SetCameraOrbitHelper(base::Ref<ICameraOrbitHelper> value) { cameraOrbitHelper_ = std::move(value); }

    float GetNextOrbitX() const { return nextOrbitX_; }
    float GetNextOrbitY() const { return nextOrbitY_; }

private:
    base::Ref<ICameraOrbitHelper> cameraOrbitHelper_;
    float nextOrbitX_ = 0;
    float nextOrbitY_ = 0;
    float startOrbitX_ = 0;
    float startOrbitY_ = 0;
};

}  // namespace varnholt::core
