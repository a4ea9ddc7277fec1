#pragma once
/// The rules of a camera animation, held by the component that plays it. The
/// component hands itself in as the animation, so that the rules can report the end.

#include "base/ref.h"
#include "camera/i_camera_animator_helper.h"

namespace varnholt::core {

class CameraAnimatorController : public base::Trackable {
public:
    virtual void StartAnimation() = 0;

    void SetCameraAnimatorHelper(base::Ref<ICameraAnimatorHelper> helper) { cameraAnimatorHelper_ = helper; }

protected:
    base::Ref<ICameraAnimatorHelper> cameraAnimatorHelper_;
};

}  // namespace varnholt::core
