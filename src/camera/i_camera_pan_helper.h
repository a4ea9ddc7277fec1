#pragma once
/// The pan part of the orbit, zoom and pan camera: the target slides over the map.
/// Positions are world x, y, z; the deltas are along the target's right and its
/// level forward, in world units.

#include <array>

namespace varnholt::core {

class ICameraPanHelper {
public:
    virtual ~ICameraPanHelper() = default;
    /// Ignored while paused.
    virtual void DoPan(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ) = 0;
    /// Moves the target towards the map point (startTargetPosition - right x deltaX -
    /// level forward x deltaZ), at the camera's pan rate.
    virtual void PanUpdate(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ) = 0;
};

}  // namespace varnholt::core
