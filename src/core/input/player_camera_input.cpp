/*
 * Looks the gesture input up from the camera on each call and keeps no reference afterwards, so it
 * acts on whatever helper the camera returns at that moment.
 */
#include "core/input/player_camera_input.h"

#include "camera/i_camera_helper.h"
#include "core/input/i_player_camera_input_helper.h"

namespace varnholt::kestrane::core {

void SetPlayerCameraInput(::varnholt::core::ICameraHelper* camera, bool enabled) {
    if (!camera)
        return;
    base::Ref<IPlayerCameraInputHelper> input = camera->GetCameraInputHelper();
    if (!input)
        return;
    if (enabled)
        input->EnablePlayerInput();
    else
        input->DisablePlayerInput();
}

}  // namespace varnholt::kestrane::core
