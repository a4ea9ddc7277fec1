/*
 * Works out where an aircraft heads, which way it faces and how fast it flies, from the given
 * points alone and without keeping state.
 */
#include "core/non_player_actions/fly_over_route.h"

namespace varnholt::kestrane::core {

namespace {
constexpr float kZeroLength = 0.00001f;
}

Vector3 FlyOverPoint(const Vector3& groundXYZ, const Vector3& spawnXYZ) {
    return {groundXYZ[0], spawnXYZ[1], groundXYZ[2]};
}

Vector3 FacingDirection(const Vector3& fromXYZ, const Vector3& toXYZ) {
    const TransformationHelper maths;
    const Vector3 offset = maths.SubstractVectors(toXYZ, fromXYZ);
    const float length = maths.GetDistanceFromDiff(offset);
    // The negated test also catches a NaN length, which a plain "less or equal" would let through
    // to the division.
    if (!(length > kZeroLength))
        return {0, 0, 0};
    return maths.ScaleVector3D(offset, 1.0f / length);
}

float SpeedToCover(const Vector3& fromXYZ, const Vector3& toXYZ, float seconds) {
    if (!(seconds > 0))
        return 0;
    // From (0, 0, 0) to (30, 0, 40) in 5 seconds is 50 / 5 = 10.
    return TransformationHelper().GetDistance(fromXYZ, toXYZ) / seconds;
}

}  // namespace varnholt::kestrane::core
