/*
 * Drives ground units, aircraft and route followers across a stage and checks where they end, how
 * often their move events fire and when the completion callback runs. Each test records a
 * destination with InitMove, starts it with HandleStartAutoNavigate and, where the move takes
 * time, ticks the stage to carry the unit along. The fixture owns the stage and, as a test closes,
 * compares the logged errors with expectedErrors, so a test that provokes an error must also raise
 * that number.
 */
#include "helpers/unit/unit_move_helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "helpers/unit/unit_arena.h"
#include "stage/animation/animator.h"
#include "stage/navigation/nav_mesh_agent.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;
using testing_support::kFrame;

class UnitMoveTest : public testing::Test {
protected:
    UnitMoveTest() {
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
    }
    // The members outlive this body, so the log can still be read here. It also runs after a
    // failed ASSERT, when the test may have left before setting expectedErrors.
    ~UnitMoveTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << testing_support::ErrorsText(stage);
    }
    // One position serves as both centre and place, so the pair gives no facing direction. The
    // unit belongs to no team: a null team and the id -1.
    UnitHelper& Make(Vec3 position, const std::string& kind = "Rifleman") {
        UnitHelper& source = testing_support::MakeTemplate(stage, kind);
        return UnitHelper::CreateUnit(source, nullptr, -1, 0, position, position, kind);
    }
    template <class T = UnitMoveHelper>
    static T& Move(UnitHelper& unit) {
        return *unit.Owner().GetComponent<T>();
    }
    /// Ticks until `done`; the number of frames, or -1 after `limit`.
    int TickUntil(const bool& done, int limit = 1200) {
        // The flag is taken by reference because a callback sets it during Tick; a copy would
        // never change. It is tested after the tick, so a flag that is already set yields 1, not
        // 0. The default limit is 20 seconds at 60 frames a second.
        for (int frame = 1; frame <= limit; ++frame) {
            stage.Tick(kFrame);
            if (done)
                return frame;
        }
        return -1;
    }

    ::stage::Stage stage;
    std::size_t expectedErrors = 0;
};

TEST_F(UnitMoveTest, AUnitWalksRoundTheWallToAPointWithinItsRange) {
    UnitHelper& unit = Make({0, 0, -5});
    UnitMoveHelper& move = Move(unit);
    int initiated = 0, completed = 0;
    move.OnMoveInitiated().Add([&] { ++initiated; });
    move.OnMoveComplete().Add([&] { ++completed; });
    // The bonus is a fraction of the base range, not a distance: a Rifleman's 12 becomes 12 + 0.5
    // * 12 = 18.
    move.ApplyMoveRangeBonus(0.5f);
    EXPECT_FLOAT_EQ(unit.GetMoveRange(), 18);

    const Vector3 target{1, 0, 5};
    const std::optional<float> length = move.GetPathLength(target);
    ASSERT_TRUE(length.has_value());
    EXPECT_GT(*length, 10.0f);
    EXPECT_LE(*length, unit.GetMoveRange());

    move.InitMove(target);
    EXPECT_EQ(initiated, 1);
    EXPECT_EQ(move.GetDestination(), target);
    bool done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    EXPECT_FALSE(move.IsFinishedMove());
    auto* animator = unit.Owner().GetComponent<::stage::Animator>();
    EXPECT_TRUE(animator->GetBool("Start Move"));
    for (int frame = 0; frame < 1200 && !done; ++frame) {
        stage.Tick(kFrame);
        const Vector3 p = unit.GetPosition();
        // The wall is taken as the box within 4 of the origin in x and 0.5 in z. The straight line
        // from (0, -5) to (1, 5) crosses z = 0 at x = 0.5, inside that box, so a unit that ignores
        // the wall stops the test here.
        ASSERT_FALSE(std::abs(p[0]) < 4.0f && std::abs(p[2]) < 0.5f) << "walked through the wall at " << p[0];
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(glm::distance(::stage::ToVec3(unit.GetPosition()), ::stage::ToVec3(target)), 0, 0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(move.IsFinishedMove());
    EXPECT_FALSE(animator->GetBool("Start Move"));
    const Vec3 velocity = unit.GetNavMeshAgent()->Velocity();
    EXPECT_EQ(velocity, Vec3(0));
    stage.Tick(kFrame);
    EXPECT_EQ(completed, 1) << "an arrived agent is stopped and not reported again";
}

TEST_F(UnitMoveTest, AMoveThatCannotArriveEndsWhereTheUnitStands) {
    // Off the mesh on the uncovered ground: no path can be planned from there.
    UnitHelper& unit = Make({100, 0, 0});
    UnitMoveHelper& move = Move(unit);
    int completed = 0;
    move.OnMoveComplete().Add([&] { ++completed; });
    move.InitMove({0, 0, 5});
    bool done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    // No tick has run yet: the failed move completes inside HandleStartAutoNavigate, so a caller
    // must have its state ready before that call.
    EXPECT_TRUE(done);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(move.IsFinishedMove());
    EXPECT_EQ(unit.GetPosition(), (Vector3{100, 0, 0}));
    expectedErrors = 1;
    EXPECT_NE(stage.Log().Errors().front().find("Rifleman not on NavMesh."), std::string::npos);

    // A disabled agent (the scenario editor's units) reports the move done at once.
    UnitHelper& still = Make({5, 0, -5});
    // Switched off before the move is recorded. This second unit adds no error, so the count stays
    // at the one expected from the first.
    still.GetNavMeshAgent()->SetEnabled(false);
    bool stillDone = false;
    Move(still).InitMove({5, 0, -8});
    Move(still).HandleStartAutoNavigate([&stillDone] { stillDone = true; });
    EXPECT_TRUE(stillDone);
}

/// Holds its object where it stood, whatever moves it: a unit pressed against a body.
class Tether : public ::stage::Component {
public:
    static void Describe(::stage::Schema<Tether>& /*schema*/) {}
    void LateUpdate() override { GetTransform().SetPosition(at); }
    // Set this right after AddComponent; until then the object is held at the origin.
    Vec3 at{0, 0, 0};
};
// The initializer runs ahead of the tests, so the type is registered before a stage uses it.
const bool tetherRegistered = ::stage::RegisterComponent<Tether>("UnitMoveTestTether");

TEST_F(UnitMoveTest, AWalkThatKeepsItsSpeedButGetsNoNearerEndsWhereTheUnitStands) {
    UnitHelper& unit = Make({-10, 0, -10});
    unit.Owner().AddComponent<Tether>().at = Vec3(-10, 0, -10);
    UnitMoveHelper& move = Move(unit);
    move.InitMove({-10, 0, -2});
    bool done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    // Three seconds without progress are 180 frames, and the lower bound of 170 leaves ten to
    // spare. The limit of 600 is ten seconds.
    const int frames = TickUntil(done, 600);
    ASSERT_GT(frames, 0) << "the turn would stay open";
    EXPECT_GT(frames, 170) << "not before it has made no progress for three seconds";
    EXPECT_TRUE(move.IsFinishedMove());
}

TEST_F(UnitMoveTest, AircraftFlyStraightWithoutOvershootingAndCompleteTheFrameAfterArriving) {
    UnitHelper& plane = Make({0, 5, -10}, "Plane");
    auto& move = Move<AirUnitMoveHelper>(plane);
    EXPECT_FLOAT_EQ(plane.GetMoveSpeed(), 6);
    move.SetMoveSpeed(600);  // ten units a frame: a step would pass the destination
    // The flight is 25 long, no multiple of the ten-unit step: from z = -10 it would pass 0 and
    // 10, and a third full step would end at 20 instead of 15.
    move.InitMove({0, 5, 15});
    bool done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    EXPECT_GT(TickUntil(done), 0);
    EXPECT_EQ(plane.GetPosition(), (Vector3{0, 5, 15}));
    EXPECT_NEAR(glm::length(::stage::ToVec3(plane.GetForward()) - Vec3(0, 0, 1)), 0, 1e-3f);

    // 0.05 away is there already: done on the next frame, without moving.
    move.InitMove({0, 5, 15.05f});
    // The first flight left the flag set, so it is cleared before the next callback is handed
    // over. Unlike a ground move that fails, this one may not complete inside the start call.
    done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(TickUntil(done), 1);
    EXPECT_EQ(plane.GetPosition(), (Vector3{0, 5, 15}));
}

TEST_F(UnitMoveTest, ARouteVisitsItsPointsCompletesOnceAndStartsOver) {
    UnitHelper& boat = Make({0, 0, -15}, "Boat");
    auto& move = Move<PathUnitMoveHelper>(boat);
    std::vector<base::Ref<::stage::Object>> points;
    for (Vec3 p : {Vec3(0, 0, -12), Vec3(6, 0, -12), Vec3(6, 0, -6)}) {
        ::stage::Object& point = stage.CreateObject("Point");
        point.GetTransform().SetPosition(p);
        points.emplace_back(point);
    }
    move.SetPathPoints(points);
    int completed = 0;
    std::vector<Vector3> destinations;
    move.OnMoveComplete().Add([&] { ++completed; });
    // Each leg raises the initiated event and is recorded here, three in all, while the complete
    // event comes once, after the last point.
    move.OnMoveInitiated().Add([&] { destinations.push_back(move.GetDestination()); });

    move.InitMove({99, 99, 99});  // ignored: the route decides
    bool done = false;
    move.HandleStartAutoNavigate([&done] { done = true; });
    EXPECT_GT(TickUntil(done), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(destinations, (std::vector<Vector3>{{0, 0, -12}, {6, 0, -12}, {6, 0, -6}}));
    EXPECT_NEAR(glm::distance(::stage::ToVec3(boat.GetPosition()), Vec3(6, 0, -6)), 0, 1e-4f);
    EXPECT_EQ(move.GetCurrentPathPoint(), 0);

    move.InitMove({});
    EXPECT_EQ(move.GetDestination(), (Vector3{0, 0, -12})) << "the next move starts over";

    // With an empty route, InitMove logs an error instead of choosing a destination.
    move.SetPathPoints({});
    move.InitMove({});
    expectedErrors = 1;
    EXPECT_NE(stage.Log().Errors().front().find("No path points remaining for unit."), std::string::npos);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
