/*
 * Converts between float arrays and the stage's vectors and rotations, with no state of its own.
 * Arrays hold x, y, z and, for rotations, w last; the methods here keep to that order in both
 * directions.
 */
#include "helpers/maths/stage_transformation_helper.h"

#include <glm/gtc/quaternion.hpp>

#include "core/kestrane_exception.h"

namespace varnholt::core::stage {

::stage::Vec3 StageTransformationHelper::GetVector3(std::span<const float> xyz) const {
    // Extra elements are ignored, so an array of four is read as its first three.
    if (xyz.size() < 3)
        throw kestrane::core::KestraneException("Invalid array");
    return {xyz[0], xyz[1], xyz[2]};
}

::stage::Vec3 StageTransformationHelper::GetVector3(std::span<const float> xyz, ::stage::Vec3) const {
    // The second vector plays no part, not even as a fallback: a short array still throws.
    return GetVector3(xyz);
}

std::array<float, 3> StageTransformationHelper::GetXYZ(::stage::Vec3 position) const {
    return {position.x, position.y, position.z};
}

std::array<float, 3>& StageTransformationHelper::GetXYZ(::stage::Vec3 position,
                                                        std::array<float, 3>& result) const {
    // Filling the caller's array avoids making a new one; the returned reference is that same
    // array and lives as long as it does.
    result = {position.x, position.y, position.z};
    return result;
}

std::array<float, 4> StageTransformationHelper::GetXYZW(::stage::Quat rotation) const {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

::stage::Quat StageTransformationHelper::GetQuaternion(const std::array<float, 4>& xyzw) const {
    // The constructor takes w first while the array has it last: {0, 0, 0, 1} becomes Quat(1, 0,
    // 0, 0), which is no rotation.
    return ::stage::Quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}

::stage::Vec3 StageTransformationHelper::GetDirection(::stage::Vec3 end, ::stage::Vec3 start) const {
    return ::stage::Normalized(end - start);
}

std::array<float, 3> StageTransformationHelper::RotateXYX(const std::array<float, 3>& direction,
                                                          ::stage::Vec3 rotateAroundAxis,
                                                          float angleDegrees) const {
    // `angleAxis` expects radians and an axis of length one, hence both conversions. Turning (1,
    // 0, 0) by 90 degrees about (0, 1, 0) gives about (0, 0, -1).
    const ::stage::Quat rotation =
        glm::angleAxis(glm::radians(angleDegrees), ::stage::Normalized(rotateAroundAxis));
    return GetXYZ(rotation * ::stage::Vec3(direction[0], direction[1], direction[2]));
}

}  // namespace varnholt::core::stage
