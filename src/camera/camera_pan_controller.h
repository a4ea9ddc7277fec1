#pragma once
/// Passes a pan of the game camera on to its pan helper.

#include <array>

#include "base/ref.h"
#include "camera/i_camera_pan_helper.h"

namespace varnholt::core {

class CameraPanController {
public:
    void HandlePan(const std::array<float, 3>& startTargetPostion, float deltaX, float deltaZ) {
        if (cameraPanHelper_)
            cameraPanHelper_->PanUpdate(startTargetPostion, deltaX, deltaZ);
    }
    void SetCameraPanHelper(base::Ref<ICameraPanHelper> value) { cameraPanHelper_ = std::move(value); }

private:
    base::Ref<ICameraPanHelper> cameraPanHelper_;
};

}  // namespace varnholt::core
