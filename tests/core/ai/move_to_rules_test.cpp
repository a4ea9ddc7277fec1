#include "core/ai/move_to_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnholt::kestrane::core {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", coordinate " << i;
}

TEST(MoveToRules, MaxMoveToCutsThePathAlongItsCornersNotInAStraightLine) {
    // An L-shaped path of 4 + 6: the cut at 7 lies 3 along the second leg, though the
    // straight distance to it from the start is 5.
    const std::vector<Vector3> path{{0, 0, 0}, {4, 0, 0}, {4, 0, 6}};
    const Vector3 from{0, 0, 0};
    ExpectNear(MoveToRules::GetMaxMoveTo(path, from, 7), {4, 0, 3}, "beyond the range");
    ExpectNear(MoveToRules::GetMaxMoveTo(path, from, 2), {2, 0, 0}, "inside the first leg");
    ExpectNear(MoveToRules::GetMaxMoveTo(path, from, 10), {4, 0, 6}, "exactly the length");
    ExpectNear(MoveToRules::GetMaxMoveTo(path, from, 50), {4, 0, 6}, "within the range");
    ExpectNear(MoveToRules::GetMaxMoveTo(std::vector<Vector3>{{9, 0, 9}}, from, 5), from, "one corner");
    ExpectNear(MoveToRules::GetMaxMoveTo({}, from, 5), from, "no corners");
}

TEST(MoveToRules, CreepOutStopsAtTheFirstClearProbeWithinReach) {
    // A straight path along x; the target stands at x = 15, the move range is 10 (steps
    // of 1), reach 8. Probes lie one step ahead of the walk, 1.5 higher.
    const std::vector<Vector3> path{{0, 0, 0}, {30, 0, 0}};
    const Vector3 target{15, 0, 0};
    std::vector<float> probed;
    auto blockedBefore = [&](float clearFromX) {
        return [&probed, clearFromX](const Vector3& probe) {
            probed.push_back(probe[0]);
            EXPECT_FLOAT_EQ(probe[1], 1.5f);
            return probe[0] < clearFromX;
        };
    };

    // Clear everywhere: the first probe closer than 8 to the target is at x = 8 (the one
    // at 7 is 8 away).
    Vector3 result = MoveToRules::GetPathToDistance(path, {0, 0, 0}, 10, 1.5f, target, 8, blockedBefore(0));
    ExpectNear(result, {8, 1.5f, 0}, "clear line of fire");

    // Blocked before x = 10: the walk goes on to the first clear probe.
    result = MoveToRules::GetPathToDistance(path, {0, 0, 0}, 10, 1.5f, target, 8, blockedBefore(10));
    ExpectNear(result, {10, 1.5f, 0}, "blocked at first");

    // Never clear: the walk ends at the move range, ten steps, however far the path goes.
    probed.clear();
    result = MoveToRules::GetPathToDistance(path, {0, 0, 0}, 10, 1.5f, target, 8, blockedBefore(100));
    ExpectNear(result, {11, 1.5f, 0}, "the probe at the range");
    EXPECT_EQ(probed.size(), 9u) << "the tenth step ends the walk without a line-of-fire test";
}

TEST(MoveToRules, CreepOutOnShortOrOddPaths) {
    auto clear = [](const Vector3&) { return false; };
    const Vector3 far{100, 0, 0};
    // The path ends before the range: the last walk point, not a probe.
    const std::vector<Vector3> shortPath{{0, 0, 0}, {3.5f, 0, 0}};
    ExpectNear(MoveToRules::GetPathToDistance(shortPath, {0, 0, 0}, 10, 1, far, 8, clear), {3, 0, 0},
               "path ends first");
    // Segments shorter than a step are passed over; the leftover of a segment is dropped.
    const std::vector<Vector3> bent{{0, 0, 0}, {0.5f, 0, 0}, {2.5f, 0, 0}, {2.5f, 0, 2.5f}};
    ExpectNear(MoveToRules::GetPathToDistance(bent, {0, 0, 0}, 10, 1, far, 8, clear), {2, 0, 2},
               "two steps along x, two along z");
    // No range: the unit stays, whatever the path.
    ExpectNear(MoveToRules::GetPathToDistance(bent, {7, 0, 7}, 0, 1, far, 8, clear), {7, 0, 7}, "no range");
}

TEST(MoveToRules, TooCloseToAttackWithinATenthOfTheRange) {
    const struct {
        Vector3 enemy;
        bool tooClose;
    } cases[] = {{{0, 0, 0}, true}, {{1, 0, 1}, true},      {{0, 2, 0}, true},
                 {{2, 0, 0}, true}, {{2.01f, 0, 0}, false}, {{10, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MoveToRules::TooCloseToAttack({0, 0, 0}, c.enemy, 20), c.tooClose)
            << c.enemy[0] << "," << c.enemy[1] << "," << c.enemy[2];
}

TEST(MoveToRules, StandingPoints) {
    const Vector3 unit{0, 0, 10};
    const Vector3 enemy{0, 0, 0};
    ExpectNear(MoveToRules::GetMoveToPosition(unit, enemy, 10), {0, 0, 8}, "attack position");
    ExpectNear(MoveToRules::GetEnemyMoveToXYZ(unit, enemy, 7.5f), {0, 0, 7.5f}, "patrol point");
    ExpectNear(MoveToRules::GetBaseCapturePoint({10, 0, 0}, {0, 0, 0}, 4), {2.6f, 0, 0}, "capture point");
    ExpectNear(MoveToRules::GetMoveToPosition(enemy, enemy, 10), enemy, "no direction: stays");

    // Cover on the way to (0, 0, 20) for a unit at the origin with a move range of 10.
    const Vector3 at{0, 0, 0};
    const Vector3 to{0, 0, 20};
    EXPECT_TRUE(MoveToRules::CoverAdvances(at, {3, 0, 8}, to, 10));
    EXPECT_TRUE(MoveToRules::CoverAdvances(at, {0, 5, 1.5f}, to, 10)) << "height does not count";
    EXPECT_FALSE(MoveToRules::CoverAdvances(at, {0.4f, 0, 0.3f}, to, 10)) << "where it stands already";
    EXPECT_FALSE(MoveToRules::CoverAdvances(at, {0, 0, 0.9f}, to, 10)) << "less than a tenth of a move";
    EXPECT_FALSE(MoveToRules::CoverAdvances({0, 0, 8}, {6, 0, 4}, to, 10))
        << "back, away from the destination";
}

}  // namespace
}  // namespace varnholt::kestrane::core
