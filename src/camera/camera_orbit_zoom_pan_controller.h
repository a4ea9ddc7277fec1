#pragma once
/// The pause flag of the orbit, zoom and pan camera. While paused (circles, previews,
/// flights, a reset glide) the camera takes no gestures and keeps its pose, so that
/// whatever else moves it is not fought; the stored angles, distance and target stay,
/// and the camera resumes from them.

#include "base/ref.h"
#include "camera/i_camera_orbit_zoom_pan_helper.h"

namespace varnholt::core {

class CameraOrbitZoomPanController {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("paused", &CameraOrbitZoomPanController::paused_);
    }

    /// The per-frame step: the camera's pose follows its angles, distance and target
    /// unless paused.
    void Update();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    void SetCameraOrbitZoomPanHelper(base::Ref<ICameraOrbitZoomPanHelper> value) {
        cameraOrbitZoomPanHelper_ = std::move(value);
    }

private:
    base::Ref<ICameraOrbitZoomPanHelper> cameraOrbitZoomPanHelper_;
    bool paused_ = false;
};

}  // namespace varnholt::core
