#include "stage/world/math.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>

namespace stage {

namespace {

constexpr float kTinyLength = 1e-5f;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    if (wrapped >= 360.0f)
        wrapped = 0;
    return wrapped;
}

}  // namespace

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    if (!(length > kTinyLength))
        return Vec3(0);
    return v / length;
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat x = glm::angleAxis(r.x, kRight);
    const Quat y = glm::angleAxis(r.y, kUp);
    const Quat z = glm::angleAxis(r.z, kForward);
    // Applied to a vector right to left: z first, then x, then y.
    return y * x * z;
}

Vec3 ToEuler(Quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; roll is 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0))
        return Quat(1, 0, 0, 0);
    Vec3 right = Normalized(glm::cross(up, f));
    if (right == Vec3(0)) {
        // Up is along forward: use the up a pure pitch would give.
        right = Normalized(glm::cross(Vec3(0, 0, f.y > 0 ? -1.0f : 1.0f), f));
        if (right == Vec3(0))
            right = Normalized(glm::cross(kUp, f));
        if (right == Vec3(0))
            right = kRight;
    }
    const Vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace stage
