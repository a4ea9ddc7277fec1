#pragma once
/// A camera animation, such as the opening sweep of a game.

#include "camera/camera_events.h"

namespace varnholt::core {

class ICameraAnimatorHelper {
public:
    virtual ~ICameraAnimatorHelper() = default;
    virtual void StartAnimation() = 0;
    /// Raises OnComplete.
    virtual void HandleAnimationComplete() = 0;
    virtual CameraAnimationEventHandler& OnComplete() = 0;
};

}  // namespace varnholt::core
