/*
 * Runs the burn and flame burst controllers with hand-fed frame times and points. A burn is
 * started on a fake obstacle and updated in 1/60 s steps until Update returns false; the
 * obstacle's log of hits is read afterwards. A flame burst gets its template shape first, then
 * Init, and after that answers which holder positions burn.
 */
#include <gtest/gtest.h>

#include "core/projectiles/burn_controller.h"
#include "core/projectiles/flame_burst_controller.h"
#include "projectile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using namespace projectile_fakes;

TEST(Burn, TicksEveryThreeQuartersOfASecondThroughResistivityUntilItRunsOut) {
    FakeObstacle holder;
    holder.resistivity = 0.5f;
    core::BurnController burn;
    burn.Start(holder, true);
    int frames = 0;
    while (burn.Update(1 / 60.f)) {
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1);
    // At 0.75, 1.5, 2.25 and (as the frame times fall) 3 s.
    EXPECT_GE(holder.taken.size(), 3u);
    EXPECT_LE(holder.taken.size(), 4u);
    // A tick applies 3.5, of which a resistivity of 0.5 lets 1.75 through, so the expected health
    // holds for three ticks as well as four.
    EXPECT_NEAR(holder.health, 100 - holder.taken.size() * 1.75f, 1e-4f);
}

TEST(Burn, AMirroredCopyOnlyShows) {
    FakeObstacle holder;
    core::BurnController burn;
    burn.Start(holder, false);
    while (burn.Update(1 / 60.f)) {
    }
    EXPECT_TRUE(holder.taken.empty());
}

TEST(FlameBurst, ConeAndFlameFollowAccuracyAndRangeFromTheTemplateEachTime) {
    core::FlameBurstController flame;
    flame.SetTemplateShape({60, 1, 2});
    for (int use = 0; use < 3; ++use) {  // a pooled burst fired again does not keep widening
        const core::FlameShape shape = flame.Init({0, 0, 0}, {0, 0, 10}, 12, 4, 0.5f);
        EXPECT_FLOAT_EQ(shape.coneAngle, 120);
        EXPECT_FLOAT_EQ(shape.sizeMultiplier, 0);
        EXPECT_FLOAT_EQ(shape.startLifetime, 3);
    }
}

struct ConeCase {
    const char* name;
    core::Vector3 holder;
    bool burns;
};

class FlameCone : public testing::TestWithParam<ConeCase> {};

TEST_P(FlameCone, BurnsInsideTheConeAndCloserThanTheRange) {
    core::FlameBurstController flame;
    flame.SetTemplateShape({30, 1, 1});
    flame.Init({0, 0, 0}, {0, 0, 10}, 10, 0, 0);
    EXPECT_EQ(flame.Burns({0, 0, 0}, GetParam().holder), GetParam().burns);
}

const float kRad = 3.14159265f / 180;

// The off-axis holders stand 5 away at 29 and 31 degrees, so the template's 30 is measured from
// the axis to the edge. The range is exclusive: at exactly 10 nothing burns. A holder on the burst
// itself has no direction and still burns.
INSTANTIATE_TEST_SUITE_P(
    Table, FlameCone,
    testing::Values(ConeCase{"ahead", {0, 0, 5}, true},
                    ConeCase{"inside_edge", {5 * std::sin(29 * kRad), 0, 5 * std::cos(29 * kRad)}, true},
                    ConeCase{"one_degree_out", {5 * std::sin(31 * kRad), 0, 5 * std::cos(31 * kRad)}, false},
                    ConeCase{"at_range", {0, 0, 10}, false}, ConeCase{"behind", {0, 0, -5}, false},
                    ConeCase{"on_the_burst", {0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlameBurst, WithoutARangeNothingBurns) {
    core::FlameBurstController flame;  // a copy that was never given the attacker's range
    EXPECT_FALSE(flame.Burns({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
