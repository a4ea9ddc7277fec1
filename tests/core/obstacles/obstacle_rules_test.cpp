#include "core/obstacles/obstacle_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnholt::kestrane::core {
namespace {

TEST(BoundingBoxFromSize, HalvesWidthAndHeightAndIgnoresDepth) {
    const BoundingBox box = BoundingBoxFromSize({0, 1, 0}, {4, 2, 6});
    EXPECT_TRUE(box.Valid);
    EXPECT_EQ(box.center, (Vector3{0, 1, 0}));
    EXPECT_EQ(box.left, (Vector3{-2, 0, 0}));
    EXPECT_EQ(box.right, (Vector3{2, 0, 0}));
    EXPECT_EQ(box.bottom, (Vector3{0, -1, 0}));
    EXPECT_EQ(box.top, (Vector3{0, 1, 0}));
    EXPECT_FALSE(BoundingBox{}.Valid);
}

TEST(BlastDamage, FallsOffWithTheSquareInsideTheRadiusAndStaysFiniteAtTheCentre) {
    struct Case {
        float base, distance, radius, minDistance, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{100, 5, 10, 1, 400},        // 100 * 100 / 25
             Case{100, 11, 10, 1, 0},         // beyond the radius
             Case{10, 10, 10, 1, 1},          // the radius itself counts
             Case{10, 0.5f, 10, 0.25f, 400},  // closer than the base distance hurts more
             Case{100, 0, 10, 1, 10000},      // at the centre: the largest, finite damage
             Case{100, 0.2f, 10, 1, 10000},   // anything inside the least distance counts as it
             Case{100, nan, 10, 1, 0},
         }) {
        const float damage = BlastDamage(c.base, c.distance, c.radius, c.minDistance);
        EXPECT_TRUE(std::isfinite(damage));
        EXPECT_FLOAT_EQ(damage, c.expected) << "at distance " << c.distance;
    }
}

}  // namespace
}  // namespace varnholt::kestrane::core
