/*
 * Checks where units stand around a centre, given an index and a count: the first is at +z, the
 * others follow at equal angles by way of +x, and a lone unit takes the centre itself.
 */
#include "core/placement/unit_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace core = varnholt::kestrane::core;

void ExpectNear(const core::Vector3& a, const core::Vector3& b) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4f) << "axis " << i;
}

TEST(UnitCircleTest, UnitsStandOnACircleFromPlusZ) {
    const core::Vector3 c{10, 2, -4};
    ExpectNear(core::UnitCirclePosition(c, 3, 0, 1), c);
    ExpectNear(core::UnitCirclePosition(c, 3, 0, 2), {10, 2, -1});
    ExpectNear(core::UnitCirclePosition(c, 3, 1, 2), {10, 2, -7});
    const float s = 3 * std::sin(120.0f * 3.14159265f / 180);
    // Index 1 of 3 is at 120 degrees: x = 10 + 2.598 and z = -4 + 3 * -0.5 = -5.5.
    ExpectNear(core::UnitCirclePosition(c, 3, 1, 3), {10 + s, 2, -5.5f});
    ExpectNear(core::UnitCirclePosition(c, 3, 2, 3), {10 - s, 2, -5.5f});
    ExpectNear(core::UnitCirclePosition(c, 3, 1, 4), {13, 2, -4});
}

}  // namespace
