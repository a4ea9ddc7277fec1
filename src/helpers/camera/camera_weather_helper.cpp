/*
 * Hands the rain the game camera's engine camera whenever the component is enabled, using the rain
 * that Awake looked up once.
 */
#include "helpers/camera/camera_weather_helper.h"

#include "helpers/camera/camera_helper.h"
#include "stage/render/rain.h"
#include "stage/world/stage.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraWeatherHelper>("CameraWeatherHelper");
}

void CameraWeatherHelper::Awake() {
    rain_ = GetStage().FindObjectOfType<::stage::Rain>(true);
}

void CameraWeatherHelper::OnEnable() {
    ::stage::Rain* rain = rain_.Get();
    CameraHelper* camera = GetComponent<CameraHelper>();
    // The camera on this object wins over one found elsewhere; with no rain or no camera, nothing
    // is bound.
    if (!camera)
        camera = GetStage().FindObjectOfType<CameraHelper>(true);
    if (rain && camera)
        rain->SetCamera(camera->GetCamera());
}

}  // namespace varnholt::core::stage
