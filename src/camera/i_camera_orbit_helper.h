#pragma once
/// The orbit part of the orbit, zoom and pan camera: yaw and pitch about its target, in
/// degrees. Positive pitch looks down; only the pitch is limited.

namespace varnholt::core {

class ICameraOrbitHelper {
public:
    virtual ~ICameraOrbitHelper() = default;
    /// Adds deltaX to the yaw and takes deltaY off the pitch; ignored while paused.
    virtual void DoOrbit(float deltaX, float deltaY) = 0;
    /// The angles the camera turns towards from now on.
    virtual void OrbitUpdate(float nextOrbitX, float nextOrbitY) = 0;
    virtual float GetOrbitYMin() = 0;
    virtual float GetOrbitYMax() = 0;
};

}  // namespace varnholt::core
