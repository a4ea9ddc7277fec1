/*
 * Derives box extents and blast damage from plain numbers, without state.
 */
#include "core/obstacles/obstacle_rules.h"

#include <algorithm>
#include <cmath>

namespace varnholt::kestrane::core {

BoundingBox BoundingBoxFromSize(const Vector3& center, const Vector3& size) {
    const float halfX = size[0] / 2;
    const float halfY = size[1] / 2;
    // A size of (4, 6, 2) puts top and bottom at y 3 and -3, left and right at x -2 and 2.
    return BoundingBox(center, {0, halfY, 0}, {0, -halfY, 0}, {-halfX, 0, 0}, {halfX, 0, 0});
}

float BlastDamage(float baseDamage, float distance, float radius, float minDistance) {
    if (!(distance <= radius))  // also refuses NaN
        return 0;
    const double d = std::max(static_cast<double>(distance), static_cast<double>(minDistance));
    // Stops a division by zero when neither the distance nor the minimum is positive.
    if (!(d > 0))
        return 0;
    const double base = baseDamage;
    // Base 20 at distance 4 gives 400 / 16 = 25.
    return static_cast<float>(base * base / (d * d));
}

}  // namespace varnholt::kestrane::core
