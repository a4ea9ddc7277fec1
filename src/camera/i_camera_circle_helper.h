#pragma once
/// Circles the camera about a target: the arena preview of the set-up screens and
/// the opening sweep. Positions are world x, y, z; angles are degrees.

#include <array>

#include "camera/camera_events.h"

namespace varnholt::core {

class ICameraCircleHelper {
public:
    virtual ~ICameraCircleHelper() = default;
    /// revolutionCount -1 circles without end; degreesKey -1 raises no OnDegreesKey.
    virtual void StartCameraCircleAnimation(int revolutionCount, float degreesKey) = 0;
    /// Ends the circle without a completion event.
    virtual void StopCameraCircleAnimation() = 0;
    virtual void Reset() = 0;
    virtual std::array<float, 3> GetPosition() = 0;
    virtual void UpdatePosition(const std::array<float, 3>& position) = 0;
    virtual void UpdateRotation() = 0;
    virtual std::array<float, 3> GetForward() = 0;
    /// The circle's centre.
    virtual std::array<float, 3> GetCirclePosition() = 0;
    /// The name keeps the spelling the rest of the game uses.
    virtual float GetDegreesPerDecond() = 0;
    /// Raises OnCircleStart.
    virtual void HandleCircleStart() = 0;
    /// Raises OnCircleComplete.
    virtual void HandleCircleComplete() = 0;
    virtual CameraCircleEventHandler& OnDegreesKey() = 0;
    virtual CameraCircleEventHandler& OnCircleStart() = 0;
    virtual CameraCircleEventHandler& OnCircleComplete() = 0;
};

}  // namespace varnholt::core
