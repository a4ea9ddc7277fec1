/*
 * Shapes one burst from the template, then tests points against the resulting cone. Init must run
 * before Burns, which reads the direction, range and cone angle stored there.
 */
#include "core/projectiles/flame_burst_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnholt::kestrane::core {

FlameShape FlameBurstController::Init(const Vector3& start, const Vector3& aimPoint, float attackerRange,
                                      float accuracy, float bonusRange) {
    direction = transformationHelper.GetDirection(aimPoint, start);
    maxRange = attackerRange;
    // With the default multiplier of 0.25, an accuracy of 0.4 widens a 60 degree cone to 66 and
    // cuts a size of 1 to 0.9.
    shape.coneAngle = templateShape.coneAngle * (1 + accuracyMultiplier * accuracy);
    shape.sizeMultiplier =
        templateShape.sizeMultiplier - templateShape.sizeMultiplier * accuracyMultiplier * accuracy;
    shape.startLifetime = templateShape.startLifetime + templateShape.startLifetime * bonusRange;
    return shape;
}

bool FlameBurstController::Burns(const Vector3& burstXYZ, const Vector3& holderXYZ) const {
    const Vector3 toHolder = transformationHelper.SubstractVectors(holderXYZ, burstXYZ);
    const float distance = transformationHelper.GetDistanceFromDiff(toHolder);
    if (distance >= maxRange) {
        return false;
    }
    const float aimLength = transformationHelper.GetDistanceFromDiff(direction);
    // Stays 0, the centre of the cone, when either length is zero and the division below would
    // fail.
    float angle = 0;
    if (distance > 0 && aimLength > 0) {
        const float cosine =
            (toHolder[0] * direction[0] + toHolder[1] * direction[1] + toHolder[2] * direction[2]) /
            (distance * aimLength);
        // Rounding can push the cosine just past 1, where acos gives no number and the test below
        // would fail.
        angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    }
    // The angle is measured from the axis, so 60 covers 60 degrees to either side.
    return angle < shape.coneAngle;
}

}  // namespace varnholt::kestrane::core
