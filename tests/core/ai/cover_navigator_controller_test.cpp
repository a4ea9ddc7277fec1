// The cover geometry: which obstacles lie between a unit and where it goes, which of
// them to use next, the grid of cells over an outline, and where to stand behind one.

#include "core/ai/cover_navigator_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/obstacles/i_obstacle_helper.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::Vector3;

/// An obstacle whose collider is a sphere around its position.
class Rock : public base::Trackable, public core::IObstacleHelper {
public:
    explicit Rock(Vector3 at, float r = 1) : position(at), radius(r) {}
    core::ImpactMaterialId GetImpactMaterialId() override { return core::ImpactMaterialId::Unknown; }
    bool IsPenetrable() override { return false; }
    Vector3 GetPosition() override { return position; }
    std::string GetName() override { return "Rock"; }
    core::BoundingBox GetBoundingBox() override { return box; }
    std::vector<core::CoverCell> GetCoverCells() override { return {}; }
    Vector3 GetNearestPoint(const Vector3& xyz) override {
        core::TransformationHelper trans;
        const float d = trans.GetDistance(position, xyz);
        if (d <= radius)
            return xyz;
        return trans.AddVectors(position, trans.ScaleVector3D(trans.GetDirection(xyz, position), radius));
    }
    Vector3 position;
    float radius;
    core::BoundingBox box;
};

std::vector<base::Ref<core::IObstacleHelper>> Refs(std::vector<std::unique_ptr<Rock>>& rocks) {
    std::vector<base::Ref<core::IObstacleHelper>> refs;
    for (auto& rock : rocks)
        refs.push_back(rock.get());
    return refs;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "coordinate " << i;
}

TEST(CoverNavigatorController, TheConeIsBoundedByHalfTheFieldOfViewInclusive) {
    core::CoverNavigatorController cover;
    std::vector<std::unique_ptr<Rock>> rocks;
    auto at = [](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        return Vector3{std::sin(radians) * 10, 0, std::cos(radians) * 10};
    };
    rocks.push_back(std::make_unique<Rock>(at(29.9f)));
    rocks.push_back(std::make_unique<Rock>(at(-30.1f)));
    rocks.push_back(std::make_unique<Rock>(Vector3{0, 0, 30}));  // on the line, beyond the target
    rocks.push_back(std::make_unique<Rock>(Vector3{0, 0, 0}));   // where the unit stands: no direction
    const auto inCone = cover.GetObstaclesInFoV(Refs(rocks), {0, 0, 0}, {0, 0, 20}, 60);
    ASSERT_EQ(inCone.size(), 2u);
    EXPECT_EQ(inCone[0].Get(), rocks[0].get());
    EXPECT_EQ(inCone[1].Get(), rocks[2].get());
    // A cone of no width still holds what lies exactly on the line: the bound is inclusive.
    const auto onLine = cover.GetObstaclesInFoV(Refs(rocks), {0, 0, 0}, {0, 0, 20}, 0);
    ASSERT_EQ(onLine.size(), 1u);
    EXPECT_EQ(onLine[0].Get(), rocks[2].get());
    EXPECT_TRUE(cover.GetObstaclesInFoV(Refs(rocks), {0, 0, 0}, {0, 0, 0}, 360).empty());
}

TEST(CoverNavigatorController, TheNextObstacleIsTheSecondNearestOnTheWay) {
    core::CoverNavigatorController cover;
    std::vector<std::unique_ptr<Rock>> rocks;
    for (float z : {15.0f, 5.0f, 25.0f, 10.0f})  // 25 lies behind the target
        rocks.push_back(std::make_unique<Rock>(Vector3{0, 0, z}));
    const auto next = cover.GetNextClosestObstacleInFoV(Refs(rocks), {0, 0, 0}, {0, 0, 20}, 45, 10, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->obstacle.Get(), rocks[3].get());
    EXPECT_FALSE(next->last);

    std::vector<std::unique_ptr<Rock>> one;
    one.push_back(std::make_unique<Rock>(Vector3{0, 0, 12}));
    one.push_back(std::make_unique<Rock>(Vector3{0, 0, 30}));
    one.push_back(std::make_unique<Rock>(Vector3{0, 0, -5}));  // behind the unit: farther from the target
    const auto only = cover.GetNextClosestObstacleInFoV(Refs(one), {0, 0, 0}, {0, 0, 20}, 360, 10, false);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->obstacle.Get(), one[0].get());
    EXPECT_TRUE(only->last);

    one.erase(one.begin());
    EXPECT_FALSE(cover.GetNextClosestObstacleInFoV(Refs(one), {0, 0, 0}, {0, 0, 20}, 360, 10, false));
}

TEST(CoverNavigatorController, CellsTileTheBoxRowByRow) {
    core::CoverNavigatorController cover;
    Rock wall({5, 0, 5});
    // A box 6 wide and 3 high, centred at (1, 2) of the obstacle's own space.
    wall.box = core::BoundingBox({1, 2, 0}, {1, 3.5f, 0}, {1, 0.5f, 0}, {-2, 2, 0}, {4, 2, 0});

    const auto single = cover.GetObstacleCoverCells(&wall, 1, 1);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->size(), 1u);
    EXPECT_EQ((*single)[0].id, "0_0");
    ExpectNear((*single)[0].cell.center, {1, 2, 0});
    ExpectNear((*single)[0].cell.left, {-2, 2, 0});
    ExpectNear((*single)[0].cell.top, {1, 3.5f, 0});
    EXPECT_TRUE((*single)[0].cell.Valid);

    const auto grid = cover.GetObstacleCoverCells(&wall, 3, 2);
    ASSERT_TRUE(grid);
    std::vector<std::string> ids;
    for (const auto& cell : *grid)
        ids.push_back(cell.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0_0", "0_1", "1_0", "1_1", "2_0", "2_1"}));
    // Row 2, column 1: the top right cell, 3 wide and 1 high.
    ExpectNear((*grid)[5].cell.center, {2.5f, 3, 0});
    ExpectNear((*grid)[5].cell.right, {4, 3, 0});
    ExpectNear((*grid)[5].cell.bottom, {2.5f, 2.5f, 0});

    wall.box = core::BoundingBox();
    EXPECT_FALSE(cover.GetObstacleCoverCells(&wall, 3, 3));
}

TEST(CoverNavigatorController, TheStandingPointIsBehindTheObstacleAwayFromTheTarget) {
    core::CoverNavigatorController cover;
    Rock rock({0, 0, 10}, 2);
    // The enemy stands at z = 30: cover is on the near side of the rock, 3 past its surface.
    ExpectNear(cover.GetObstacleCoverPosition(&rock, {0, 0, 30}, 3), {0, 0, 5});
    core::CoverCell cell("0_0", core::BoundingBox({3, 0, 0}, {}, {}, {}, {}));
    // The cell's centre lies 3 to the side; its surface point is that of the rock nearest
    // to half a unit in front of it, and the unit stands half a unit nearer still.
    Vector3 expected = rock.GetNearestPoint({3, 0, 9.5f});
    expected[2] -= 0.5f;
    ExpectNear(cover.GetObstacleCoverCellPosition(&rock, cell, {3, 0, 30}, 0.5f), expected);
    // A target on the obstacle itself gives no direction: the point stays finite.
    const Vector3 same = cover.GetObstacleCoverPosition(&rock, {0, 0, 10}, 1);
    for (float c : same)
        EXPECT_TRUE(std::isfinite(c));
}

}  // namespace
