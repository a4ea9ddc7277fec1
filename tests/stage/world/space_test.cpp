/*
 * Pins down the angle, axis and direction conventions of the stage's math, and how transforms
 * carry poses through parents. The plain tests convert between Euler degrees, quaternions and
 * vectors without a stage. The Pose tests build small object trees on the fixture's stage and
 * check world and local values after moves, turns and reparenting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

// A tolerance of 0 demands exact values, as the zero-vector cases do.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A unit quaternion and its negation are the same rotation, with a dot product of 1 or -1, hence
// the absolute value.
void ExpectSameRotation(Quat a, Quat b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

TEST(Space, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Negative angles wrap (-10 becomes 350) and whole turns drop out (370 becomes 10). The last
    // case is a trap: -1e-6 + 360 rounds to exactly 360 in a float, which is outside the range, so
    // the result must be 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},      {{30, 45, 60}, {30, 45, 60}},   {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},   {{80, 200, 10}, {80, 200, 10}}, {{300, 10, 359}, {300, 10, 359}},
        {{0, -1e-6f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vec3 back = ToEuler(FromEuler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectNear(back, c.out, 2e-3f);
        // Compares the rotations too, since matching angles alone would not show that the wrapped
        // form turns the same way.
        ExpectSameRotation(FromEuler(back), FromEuler(c.in));
    }
    // Straight down: yaw and roll are one turn; the rotation survives.
    ExpectSameRotation(FromEuler(ToEuler(FromEuler({90, 30, 20}))), FromEuler({90, 30, 20}));
}

TEST(Space, AxesAndOrderOfEulerAngles) {
    // Positive pitch looks down; positive yaw turns forward to the right.
    ExpectNear(FromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    ExpectNear(FromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    // z applies first, then x, then y.
    const Quat combined = FromEuler({30, 40, 50});
    ExpectSameRotation(combined, FromEuler({0, 40, 0}) * FromEuler({30, 0, 0}) * FromEuler({0, 0, 50}));
}

TEST(Space, NormalizedAndLookRotation) {
    // Lengths of 1e-5 or less give an exact zero vector instead of a division by almost nothing;
    // 2e-5 is already long enough to normalize.
    ExpectNear(Normalized({1e-5f, 0, 0}), {0, 0, 0}, 0);
    ExpectNear(Normalized({0, 0, 0}), {0, 0, 0}, 0);
    ExpectNear(Normalized({2e-5f, 0, 0}), {1, 0, 0});
    ExpectNear(Normalized({3, 0, 4}), {0.6f, 0, 0.8f});

    ExpectNear(LookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    ExpectNear(LookRotation({1, 0, 0}) * kUp, {0, 1, 0});
    // Straight down is parallel to the default up, so up cannot settle the roll; the result must
    // still be a valid rotation, with pitch 90 and no yaw or roll.
    ExpectNear(LookRotation({0, -1, 0}) * kForward, {0, -1, 0});
    ExpectNear(ToEuler(LookRotation({0, -1, 0})), {90, 0, 0}, 1e-2f);
    // A zero direction gives the identity rotation.
    ExpectNear(ToEuler(LookRotation({0, 0, 0})), {0, 0, 0});
    const Vec3 slanted = Normalized({1, 2, 3});
    ExpectNear(LookRotation(slanted, {0, 0, 1}) * kForward, slanted);
}

class Pose : public WorldTest {};

TEST_F(Pose, ReparentingKeepsTheWorldPoseUnlessAsked) {
    Object& parent = stage.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Object& child = stage.CreateObject("child");
    child.GetTransform().SetPosition({10, 0, 5});
    child.GetTransform().SetEulerAngles({0, 45, 0});

    child.SetParent(&parent);
    ExpectNear(child.GetTransform().Position(), {10, 0, 5});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 45, 0}, 1e-3f);
    // The child's local scale must have become 0.5, because 2 * 0.5 gives the old world scale of
    // 1.
    ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
    // 5 ahead in the world is 2.5 to the parent's left in its scaled, turned frame.
    ExpectNear(child.GetTransform().LocalPosition(), {-2.5f, 0, 0});

    parent.GetTransform().Translate({0, 1, 0}, true);
    ExpectNear(child.GetTransform().Position(), {10, 1, 5});

    // With false the local values are kept instead, so the local (-2.5, 0, 0) becomes the world
    // position and the child jumps.
    child.SetParent(nullptr, false);
    ExpectNear(child.GetTransform().Position(), {-2.5f, 0, 0});
    // An object may be placed neither under itself nor under its own descendant; either would
    // close a loop in the tree.
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
    child.SetParent(&parent);
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(Pose, VersionRisesOnEveryChangeOfThePoseOrAParents) {
    Object& a = stage.CreateObject("a");
    Object& b = stage.CreateObject("b", a);
    Object& c = stage.CreateObject("c", b);
    // Fifty moves push this object's counter far above the others, so leaving it later would lower
    // any version that merely added up the parents' counters.
    Object& heavy = stage.CreateObject("heavy");
    for (int i = 0; i < 50; ++i)
        heavy.GetTransform().SetLocalPosition({float(i), 0, 0});
    std::vector<unsigned> seen{c.GetTransform().Version()};
    auto changed = [&] {
        const unsigned now = c.GetTransform().Version();
        // The version must be new and also higher than the last one seen, so a cached value can
        // never match again by chance.
        const bool fresh = std::find(seen.begin(), seen.end(), now) == seen.end() && now > seen.back();
        seen.push_back(now);
        return fresh;
    };
    // Reading the version does not change it.
    EXPECT_FALSE(changed());
    a.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    ExpectNear(c.GetTransform().Position(), {1, 0, 0});
    b.GetTransform().Rotate({0, 10, 0});
    EXPECT_TRUE(changed());
    c.SetParent(&heavy);
    EXPECT_TRUE(changed());
    c.SetParent(&a);  // back to parents with lower counters
    EXPECT_TRUE(changed());
    ExpectNear(c.GetTransform().Position(), {1, 0, 0});
}

TEST_F(Pose, DirectionsAndLookAt) {
    Object& a = stage.CreateObject("a");
    Transform& t = a.GetTransform();
    t.SetPosition({1, 2, 3});
    t.LookAt({1, 2, 10});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt({5, 2, 3});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    ExpectNear(t.TransformPoint({0, 0, 1}), {2, 2, 3});
    ExpectNear(t.InverseTransformPoint({2, 2, 3}), {0, 0, 1});
    // The offset from the pivot is (1, 0, 0). A quarter turn about up takes it to (0, 0, -1),
    // giving (0, 2, 2), and the facing turns along with it.
    t.RotateAround({0, 2, 3}, kUp, 90);
    ExpectNear(t.Position(), {0, 2, 2});
    ExpectNear(t.Forward(), {0, 0, -1});
}

}  // namespace
}  // namespace stage::testing
