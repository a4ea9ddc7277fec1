/*
 * Checks the vector, angle, clamp and random helpers on small inputs whose results can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/random.h"
#include "core/maths/math_helper.h"
#include "core/maths/transformation_helper.h"

namespace core = varnholt::kestrane::core;

namespace {

TEST(MathHelper, ClampKeepsBoundsAndValuesInside) {
    core::MathHelper math;
    struct Case {
        float value, min, max, expected;
    };
    for (Case c : {Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{0, 0, 10, 0}, Case{10, 0, 10, 10},
                   Case{4, 0, 10, 4}}) {
        EXPECT_EQ(math.Clamp(c.value, c.min, c.max), c.expected) << c.value;
        // The same bounds go through the int arguments too, so both forms must agree.
        EXPECT_EQ(math.Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
}

TEST(MathHelper, AngleOfParallelVectorsIsNeverNaN) {
    core::MathHelper math;
    // Rounding puts the cosine of these just outside [-1, 1] without the clamp.
    const core::Vector3 a{0.2f, 0.3f, 0.7f};
    // Parallel to a at three times its length, so the true angle is 0.
    const core::Vector3 twice{0.6f, 0.9f, 2.1f};
    const core::Vector3 opposite{-0.6f, -0.9f, -2.1f};
    EXPECT_FALSE(std::isnan(math.GetAngle(a, twice)));
    // The arccosine is steep near a cosine of 1: an error of 6e-8 already gives about 0.02
    // degrees. At 90 degrees it is not, so a far tighter tolerance holds there.
    EXPECT_NEAR(math.GetAngle(a, twice), 0.0f, 0.05f);
    EXPECT_NEAR(math.GetAngle(a, opposite), 180.0f, 0.05f);
    EXPECT_NEAR(math.GetAngle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
}

TEST(MathHelper, ReverseKeepsLengthAndZeroesTheRest) {
    core::MathHelper math;
    const float v[] = {1, -2, 3, 9, 9};
    // The first three components change sign; later ones become 0, and the result keeps all five
    // elements.
    EXPECT_EQ(math.Reverse(v), (std::vector<float>{-1, 2, -3, 0, 0}));
}

TEST(MathHelper, CrossProductIsLeftHandedRight) {
    core::MathHelper math;
    core::TransformationHelper t;
    // Operand order matters, as swapping the two would negate the result.
    EXPECT_EQ(math.CrossProduct(t.GetUp(), t.GetForward()), t.GetRight());
}

TEST(MathHelper, RandomNumbersFollowTheStageGenerator) {
    core::MathHelper math;
    // Equal seeds must give equal draws at every step, so the helper may use no randomness except
    // the generator passed in.
    base::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        double x = math.GetRandomNumber(a, 2.0, 5.0);
        EXPECT_EQ(x, math.GetRandomNumber(b, 2.0, 5.0));
        EXPECT_GE(x, 2.0);
        EXPECT_LT(x, 5.0);
    }
}

TEST(TransformationHelper, DistancesAndDirections) {
    core::TransformationHelper t;
    EXPECT_FLOAT_EQ(t.GetDistance({1, 2, 3}, {4, 6, 3}), 5.0f);
    // The direction runs from the second point to the first: 10 - 4 = 6 along z, normalised to 1.
    const core::Vector3 d = t.GetDirection({0, 0, 10}, {0, 0, 4});
    EXPECT_EQ(d, (core::Vector3{0, 0, 1}));
    EXPECT_EQ(t.SubstractVectors({5, 5, 5}, {1, 2, 3}), (core::Vector3{4, 3, 2}));
    EXPECT_EQ(t.ScaleVector3D(t.AddVectors({1, 0, 0}, {0, 1, 0}), 2), (core::Vector3{2, 2, 0}));
}

}  // namespace
