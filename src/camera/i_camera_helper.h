#pragma once
/// The game camera as the game drives it: its gesture input, its position, and a
/// reset to its start pose. Like every interface of the camera library it uses
/// only the standard library and base, so engine-free controllers may hold it.

#include <array>

#include "base/ref.h"
#include "camera/camera_events.h"

namespace varnholt::kestrane::core {
class IPlayerCameraInputHelper;
}

namespace varnholt::core {

class ICameraHelper {
public:
    virtual ~ICameraHelper() = default;
    virtual base::Ref<::varnholt::kestrane::core::IPlayerCameraInputHelper> GetCameraInputHelper() = 0;
    /// World position, x, y, z.
    virtual std::array<float, 3> GetPosition() = 0;
    /// Returns the camera to its start pose; OnResetComplete follows.
    virtual void Reset() = 0;
    virtual CameraHelperEventHandler& OnResetComplete() = 0;
    /// Set when a fly-to arrives, before OnFlyToComplete; cleared when a flight back
    /// begins, before OnFlyBackStart.
    virtual bool IsCombatMode() = 0;
};

}  // namespace varnholt::core
