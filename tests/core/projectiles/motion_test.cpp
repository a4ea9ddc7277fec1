/*
 * Checks how projectiles are launched and when a fuse goes off. A launch model needs
 * SetProjectileHelper before Init, because Init hands velocity and scatter to that projectile,
 * where the tests read them back. The straight model takes its speed from the caller, while the
 * lob derives it from the target point and the attacker's weapon range. The fuse is stepped by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/projectiles/i_timer_helper.h"
#include "core/projectiles/projectile_controller.h"
#include "core/projectiles/timer_controller.h"
#include "projectile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using namespace projectile_fakes;

TEST(StraightLaunch, AlongTheFacingWithoutFurtherScatter) {
    FakeProjectile projectile;
    core::LinearProjectileController model;
    model.SetProjectileHelper(projectile);
    PlacedUnit attacker, target;
    model.Init(target, attacker, {0, 1, 0}, 30, 5);
    ASSERT_TRUE(projectile.velocity);
    EXPECT_EQ(*projectile.velocity, (core::Vector3{0, 0, 30}));
    // The fake starts at -1, so 0 shows that a scatter was set and that the accuracy of 5 given to
    // Init was not passed on.
    EXPECT_FLOAT_EQ(projectile.scatter, 0);
    EXPECT_EQ(model.GetAttacker().Get(), &attacker);
    model.ClearTarget();
    EXPECT_FALSE(model.GetTarget());
    EXPECT_EQ(model.GetNextPosition({1, 0, 0}, {0, 0, 1}, 30, 0.5f), (core::Vector3{1, 0, 15}));
}

struct LobCase {
    const char* name;
    core::Vector3 targetPoint;
    float attackRange;
    float expectedSpeed;
    float expectedElevationDegrees;
};

class Lob : public testing::TestWithParam<LobCase> {};

TEST_P(Lob, LandsOnTheTargetOrAtTheRangeAlongItsBearing) {
    const LobCase& c = GetParam();
    FakeProjectile projectile;
    PlacedUnit attacker, target;
    attacker.combat.emplace(c.attackRange);
    target.targetPoint = c.targetPoint;
    core::ParabolicProjectileController model;
    model.SetProjectileHelper(projectile);
    model.Init(target, attacker, {0, 0, 0}, 0, 3);
    ASSERT_TRUE(projectile.velocity);
    const core::Vector3 v = *projectile.velocity;
    EXPECT_FLOAT_EQ(projectile.scatter, 3);  // the lob is scattered by the projectile
    const float horizontal = std::hypot(v[0], v[2]);
    EXPECT_NEAR(std::hypot(horizontal, v[1]), c.expectedSpeed, 1e-3f);
    EXPECT_NEAR(std::atan2(v[1], horizontal) * 180 / 3.14159265f, c.expectedElevationDegrees, 0.05f);
    // Toward the target's bearing.
    EXPECT_NEAR(std::atan2(v[0], v[2]), std::atan2(c.targetPoint[0], c.targetPoint[2]), 1e-5f);
}

const float kSin50 = std::sin(50 * 3.14159265f / 180);
const float kTan25 = std::tan(25 * 3.14159265f / 180);

// At 25 degrees the squared speed is distance times gravity over sin 50, so 10 away on the level
// takes about 11.3. A target 50 away with a range of 20 gets the speed for 20, about 16, at a
// flatter 10.6 degrees. A height of 2 counts as 2 / tan 25, about 4.3, of extra distance.
INSTANTIATE_TEST_SUITE_P(
    Table, Lob,
    testing::Values(LobCase{"level", {0, 0, 10}, 40, std::sqrt(10 * 9.81f / kSin50), 25},
                    LobCase{"beyond range",
                            {30, 0, 40},
                            20,
                            std::sqrt(20 * 9.81f / kSin50),
                            std::atan(20 * kTan25 / 50) * 180 / 3.14159265f},
                    LobCase{"above", {0, 2, 10}, 40, std::sqrt((10 + 2 / kTan25) * 9.81f / kSin50), 25}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Straight up or down there is no horizontal distance and so no bearing. For the third point 2 -
// 50 / tan 25 is about -105, which would put a negative number under the root.
TEST(Lob, WithoutASolutionTheProjectileIsDroppedNotFlungWithNaN) {
    for (core::Vector3 point : {core::Vector3{0, 5, 0}, core::Vector3{0, -5, 0}, core::Vector3{0, -50, 2}}) {
        FakeProjectile projectile;
        PlacedUnit attacker, target;
        attacker.combat.emplace(40);
        target.targetPoint = point;
        core::ParabolicProjectileController model;
        model.SetProjectileHelper(projectile);
        model.Init(target, attacker, {0, 0, 0}, 0, 0);
        EXPECT_FALSE(model.GetLaunchVelocity());
        ASSERT_TRUE(projectile.velocity);
        EXPECT_EQ(*projectile.velocity, (core::Vector3{0, 0, 0}));
    }
}

class CountingTimer : public base::Trackable, public core::ITimerHelper {
public:
    void HandleTimerComplete() override { ++completions; }
    int completions = 0;
};

TEST(Fuse, FiresOnTheFirstUpdateAtWhichTheTimeHasPassedAndKeepsFiring) {
    CountingTimer owner;
    core::TimerController fuse;
    fuse.SetTimerHelper(owner);
    fuse.Init(1.5f);
    int frames = 0;
    while (owner.completions == 0) {
        fuse.Update(0.25f);
        ++frames;
    }
    // Steps of 0.25 add up exactly, so the sixth lands on 1.5 itself: reaching the time is enough.
    // The seventh completes again, so an owner that wants one completion has to stop updating.
    EXPECT_EQ(frames, 6);
    fuse.Update(0.25f);
    EXPECT_EQ(owner.completions, 2);
}

}  // namespace
