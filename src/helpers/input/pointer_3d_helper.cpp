/*
 * Ties a pointer controller to its stage object. Enabling gives the controller this component and
 * a camera helper, which has to happen before Start runs the controller's Init; the other methods
 * are plain operations on the owner object and its transform.
 */
#include "helpers/input/pointer_3d_helper.h"

#include "camera/i_camera_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<Pointer3DHelper>("Pointer3DHelper");
}  // namespace

void Pointer3DHelper::OnEnable() {
    pointer3DController_.SetPointer3DHelper(this);
    base::Ref<::varnholt::core::ICameraHelper> camera;
    // The game manager's camera is preferred; the stage is searched both when there is no manager
    // and when the manager has no camera helper.
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        camera = manager->GetCameraHelper();
    if (!camera)
        camera = GetStage().FindObjectOfType<::varnholt::core::stage::CameraHelper>();
    pointer3DController_.SetCameraHelper(camera);
}

void Pointer3DHelper::Hide() {
    Owner().SetActive(false);
}

void Pointer3DHelper::Show() {
    Owner().SetActive(true);
}

void Pointer3DHelper::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(::stage::ToVec3(position));
}

Vector3 Pointer3DHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

void Pointer3DHelper::SetScale(const Vector3& scaleXYZ) {
    GetTransform().SetLocalScale(::stage::ToVec3(scaleXYZ));
}

// Removes the whole owner object, so other components on it go too.
void Pointer3DHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
