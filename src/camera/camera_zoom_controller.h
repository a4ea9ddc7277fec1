#pragma once
/// Passes a zoom of the game camera on to its zoom helper.

#include "base/ref.h"
#include "camera/i_camera_zoom_helper.h"

namespace varnholt::core {

class CameraZoomController {
public:
    void HandleZoom(float zoomDeltaDistance) {
        if (cameraZoomHelper_)
            cameraZoomHelper_->ZoomUpdate(zoomDeltaDistance);
    }
    void SetCameraZoomHelper(base::Ref<ICameraZoomHelper> value) { cameraZoomHelper_ = std::move(value); }

private:
    base::Ref<ICameraZoomHelper> cameraZoomHelper_;
};

}  // namespace varnholt::core
