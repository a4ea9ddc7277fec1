/*
 * Checks the arithmetic of unit movement with plain numbers: range, water penalty, one step of
 * flight and the arrival rules. These are static functions that take their whole state as
 * arguments, so most tests need no unit. Only the last test makes a controller, to see that it
 * passes completion on to its helper.
 */
#include "core/unit/unit_move_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/unit/unit_mocks.h"

namespace varnholt::kestrane::core {
namespace {

using testing_support::MockMove;

// The bonus is a fraction of the base range: 10 * (1 + 0.5) = 15.
TEST(UnitMoveController, RangeWithBonus) {
    EXPECT_FLOAT_EQ(UnitMoveController::GetRange(10, 0.5f), 15);
    EXPECT_FLOAT_EQ(UnitMoveController::GetRange(10, 0), 10);
}

TEST(UnitMoveController, WaterTakesTenPerDepthButLeavesTwoAndNeverAdds) {
    struct Case {
        float depth;
        float range;
        float penalty;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Depth 1.2 would take 12, but only 8 can go from a range of 10 if 2 must remain. A range of
    // 1.5 is already below 2 and loses nothing, and a negative or NaN depth costs nothing.
    for (const Case& c : {Case{0.3f, 10, 3}, Case{1.2f, 10, 8}, Case{0.1f, 10, 1}, Case{1, 1.5f, 0},
                          Case{0, 10, 0}, Case{-0.5f, 10, 0}, Case{nan, 10, 0}, Case{0.5f, 2, 0}}) {
        const float penalty = UnitMoveController::WaterPenalty(c.depth, c.range);
        EXPECT_NEAR(penalty, c.penalty, 1e-5f) << "depth " << c.depth << ", range " << c.range;
        // Catches a tiny negative penalty, which the tolerance above would let through.
        EXPECT_GE(penalty, 0.0f) << "depth " << c.depth << ", range " << c.range;
    }
}

TEST(UnitMoveController, FlightStepsTowardsTheDestinationAndNeverPastIt) {
    // An ordinary frame: 2 a second for half a second along x, turning half way.
    auto step = UnitMoveController::StepFlight({0, 0, 0}, {0, 0, 1}, {10, 0, 0}, 2, 0.5f);
    EXPECT_FLOAT_EQ(step.position[0], 1);
    EXPECT_FLOAT_EQ(step.forward[0], 0.5f);
    // The facing is blended in a straight line and not brought back to length one: half of z and
    // half of x.
    EXPECT_FLOAT_EQ(step.forward[2], 0.5f);

    // A fast unit near its destination lands on it, not beyond.
    step = UnitMoveController::StepFlight({0, 5, 0}, {1, 0, 0}, {0.3f, 5, 0.4f}, 100, 1.0f / 60);
    EXPECT_EQ(step.position, (Vector3{0.3f, 5, 0.4f}));

    // A frame longer than a second turns the whole way and no further.
    step = UnitMoveController::StepFlight({0, 0, 0}, {0, 0, 1}, {0, 0, -50}, 1, 3);
    EXPECT_EQ(step.forward, (Vector3{0, 0, -1}));

    // Standing on the destination, nothing moves.
    step = UnitMoveController::StepFlight({1, 2, 3}, {0, 0, 1}, {1, 2, 3}, 5, 0.1f);
    EXPECT_EQ(step.position, (Vector3{1, 2, 3}));
    EXPECT_TRUE(UnitMoveController::FlightArrived({1, 2, 3}, {1, 2, 3.05f}, 0.1f));
    EXPECT_FALSE(UnitMoveController::FlightArrived({1, 2, 3}, {1, 2, 3.2f}, 0.1f));
}

TEST(UnitMoveController, WalkArrivesOnlyWhenTheAgentIsGoingAndHasNothingLeft) {
    // A state that counts as arrived; each case below changes a copy of it, so a false result
    // comes from that change alone.
    UnitMoveController::AgentState standing;
    standing.enabled = true;
    standing.hasPath = true;
    standing.velocityZero = true;
    standing.remainingDistance = 0.1f;
    standing.stoppingDistance = 0.2f;
    EXPECT_TRUE(UnitMoveController::WalkArrived(standing));

    auto with = [standing](auto change) {
        UnitMoveController::AgentState s = standing;
        change(s);
        return UnitMoveController::WalkArrived(s);
    };
    EXPECT_FALSE(with([](auto& s) { s.enabled = false; }));
    EXPECT_FALSE(with([](auto& s) { s.stopped = true; }));
    EXPECT_FALSE(with([](auto& s) { s.pathPending = true; }));
    EXPECT_FALSE(with([](auto& s) { s.remainingDistance = 3; }));
    EXPECT_FALSE(with([](auto& s) { s.velocityZero = false; }));  // still braking
    // Without a path, leftover velocity no longer holds up the arrival.
    EXPECT_TRUE(with([](auto& s) {
        s.velocityZero = false;
        s.hasPath = false;
    }));
}

TEST(UnitMoveController, CompletesThroughItsHelper) {
    UnitMoveController controller;
    controller.AutoNavigateComplete();  // no helper yet: nothing to tell
    // A strict mock fails on any call that isn't expected, so completion must reach the helper as
    // this one call and nothing else.
    testing::StrictMock<MockMove> move;
    controller.SetUnitMoveHelper(base::Ref<IUnitMoveHelper>(&move));
    EXPECT_CALL(move, HandleMoveComplete()).Times(1);
    controller.AutoNavigateComplete();
}

}  // namespace
}  // namespace varnholt::kestrane::core
