/*
 * Works out, applies and restores the pose of the point the camera orbits. StartRotation does the
 * aiming both for InitCameraTarget, which moves the object, and for GetStartPositionAndRotation,
 * which only reports a pose. Reset relies on an earlier Init: before one it would put the object
 * at the origin, unrotated.
 */
#include "helpers/camera/camera_target_helper.h"

#include <algorithm>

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
    const ::stage::Vec3 position = ::stage::ToVec3(teamPosition) + startPositionOffset_;
    if (const std::optional<::stage::Quat> rotation = StartRotation(position))
        GetTransform().SetPositionAndRotation(position, *rotation);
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
    const ::stage::Quat rotation = StartRotation(position).value_or(GetTransform().Rotation());
    // The array has w last, while Quat's own braces take w first.
    return {::stage::ToArray(position), {rotation.x, rotation.y, rotation.z, rotation.w}};
}

std::optional<::stage::Quat> CameraTargetHelper::StartRotation(const ::stage::Vec3& position) {
    ::stage::Object* centre = GetStage().FindWithTag(kArenaCenterTag);
    if (!centre)
        return std::nullopt;
    const ::stage::Vec3 look = ::stage::Normalized(centre->GetTransform().Position() - position);
    // A camera target standing on the centre has no direction to look in, so it keeps its rotation
    // and startPitch is not applied.
    if (look == ::stage::Vec3(0))
        return GetTransform().Rotation();
    ::stage::Vec3 angles = ::stage::ToEuler(::stage::LookRotation(look));
    // Pitch reads back in [0, 360): looking up is 270..360.
    const float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
    // Larger pitch looks further down, so max sets the floor: with startPitch 30, a pitch read as
    // 350 becomes -10 and is raised to 30, while 45 stays.
    angles.x = std::max(pitch, startPitch_);
    return ::stage::FromEuler(angles);
}

}  // namespace varnholt::core::stage
