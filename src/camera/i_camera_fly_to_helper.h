#pragma once
/// Flies the game camera to a pose and back: the combat view of an attack, and the
/// end of the opening sweep. Positions are world x, y, z; rotations x, y, z, w.

#include <array>
#include <functional>

#include "camera/camera_events.h"

namespace varnholt::core {

class ICameraFlyToHelper {
public:
    virtual ~ICameraFlyToHelper() = default;
    /// Remembers the current pose and flies to the given one (with antiRoll only its
    /// pitch and yaw are kept); complete is called on arrival.
    virtual void StartFlyTo(const std::array<float, 3>& toPosition, const std::array<float, 4>& toRotation,
                            std::function<void()> complete, bool antiRoll) = 0;
    /// Flies back to the remembered pose; complete, which must be given, is called on
    /// arrival.
    virtual void EndFlyTo(std::function<void()> complete) = 0;
    /// Moves the field of view to fov degrees over the flight.
    virtual void LerpToFOV(float fov) = 0;
    virtual CameraFlyToEventHandler& OnFlyToStart() = 0;
    virtual CameraFlyToEventHandler& OnFlyToComplete() = 0;
    virtual CameraFlyToEventHandler& OnFlyBackComplete() = 0;
    /// Raised as a flight back begins, just after the combat mode has been cleared.
    virtual CameraFlyToEventHandler& OnFlyBackStart() = 0;
};

}  // namespace varnholt::core
