#pragma once
/// The base of the camera's animations: a component that plays a move and raises
/// OnComplete when the move has ended.

#include "camera/i_camera_animator_helper.h"
#include "stage/world/component.h"

namespace varnholt::core::stage {

class CameraAnimatorHelper : public ::stage::Component, public ICameraAnimatorHelper {
public:
    /// Raises OnComplete.
    void HandleAnimationComplete() override { onComplete_.Raise(); }
    CameraAnimationEventHandler& OnComplete() override { return onComplete_; }

private:
    CameraAnimationEventHandler onComplete_;
};

}  // namespace varnholt::core::stage
