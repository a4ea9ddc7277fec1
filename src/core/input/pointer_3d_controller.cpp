/*
 * Measures the straight-line distance from camera to pointer and applies one scale to all three
 * axes.
 */
#include "core/input/pointer_3d_controller.h"

#include <algorithm>
#include <cmath>

#include "camera/i_camera_helper.h"
#include "core/input/i_pointer_3d_helper.h"

namespace varnholt::kestrane::core {

void Pointer3DController::Init() {
    if (!pointer3DHelper_ || !cameraHelper_)
        return;
    const Vector3 camera = cameraHelper_->GetPosition();
    const Vector3 pointer = pointer3DHelper_->GetPosition();
    const float distance = std::hypot(camera[0] - pointer[0], camera[1] - pointer[1], camera[2] - pointer[2]);
    // At distance 100 the scale is 2.5; at 10 the product 0.25 is raised to 0.75. The minimum
    // takes over below distance 30.
    const float scale = std::max(distance * ScaleModifier, MinScale);
    pointer3DHelper_->SetScale({scale, scale, scale});
}

}  // namespace varnholt::kestrane::core
