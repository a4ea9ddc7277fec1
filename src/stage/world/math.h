#pragma once
/// Space on the stage: left-handed, y up, z forward, 32-bit floats.
/// Euler angles are in degrees and apply z, then x, then y; positive pitch looks down.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stage {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Vectors of length 1e-5 or less normalise to zero.
Vec3 Normalized(Vec3 v);

/// The rotation of Euler angles (degrees), applied z, x, y.
Quat FromEuler(Vec3 degrees);
/// Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(Quat rotation);

/// The rotation that turns +z to `forward` with +y as near to `up` as it can.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

inline Vec3 ToVec3(const std::array<float, 3>& a) {
    return {a[0], a[1], a[2]};
}
inline std::array<float, 3> ToArray(Vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace stage
