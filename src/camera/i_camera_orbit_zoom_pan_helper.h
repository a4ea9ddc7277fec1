#pragma once
/// The camera that follows play: it orbits about a target above the map, zooms
/// towards it and pans it over the arena. Angles are degrees, distances world units.

#include <array>

namespace varnholt::core {

class ICameraOrbitZoomPanHelper {
public:
    virtual ~ICameraOrbitZoomPanHelper() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void UpdateCameraPositionRotation() = 0;
    virtual void DoZoom(float deltaZoomDistance) = 0;
    virtual void ZoomUpdate(float nextZoomDistance) = 0;
    /// Moves the target from its position at the gesture's start by deltaX, deltaZ.
    virtual void DoPan(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ) = 0;
    virtual void DoOrbit(float deltaX, float deltaY) = 0;
    virtual void SetCameraTargetDirection(const std::array<float, 3>& forwardXYZ) = 0;
};

}  // namespace varnholt::core
