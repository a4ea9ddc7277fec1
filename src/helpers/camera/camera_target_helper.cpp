#include "helpers/camera/camera_target_helper.h"

#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraTargetHelper>("CameraTargetHelper") &&
                        ::stage::RegisterComponent<CircleCameraTargetHelper>("CircleCameraTargetHelper");

constexpr const char* kArenaCenterTag = "Arena Center";
}  // namespace

void CameraTargetHelper::InitCameraTarget(const std::array<float, 3>& teamPosition) {
    if (::stage::Object* centre = GetStage().FindWithTag(kArenaCenterTag)) {
        ::stage::Transform& transform = GetTransform();
        transform.SetPosition(::stage::ToVec3(teamPosition) + startPositionOffset_);
        transform.LookAt(centre->GetTransform().Position());
    }
    Init();
}

void CameraTargetHelper::Init() {
    startPosition_ = GetTransform().Position();
    startRotation_ = GetTransform().Rotation();
}

void CameraTargetHelper::Reset() {
    GetTransform().SetPositionAndRotation(startPosition_, startRotation_);
}

std::array<float, 3> CameraTargetHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

std::pair<std::array<float, 3>, std::array<float, 4>> CameraTargetHelper::GetStartPositionAndRotation(
    const std::array<float, 3>& teamPosition) {
    const ::stage::Vec3 position = ::stage::ToVec3(teamPosition) + startPositionOffset_;
    ::stage::Quat rotation = GetTransform().Rotation();
    if (::stage::Object* centre = GetStage().FindWithTag(kArenaCenterTag)) {
        const ::stage::Vec3 look = ::stage::Normalized(centre->GetTransform().Position() - position);
        if (look != ::stage::Vec3(0))
            rotation = ::stage::LookRotation(look);
    }
    return {::stage::ToArray(position), {rotation.x, rotation.y, rotation.z, rotation.w}};
}

}  // namespace varnholt::core::stage
