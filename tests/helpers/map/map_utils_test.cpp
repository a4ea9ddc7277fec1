#include "helpers/map/map_utils.h"

#include <gtest/gtest.h>

#include <limits>

#include "helpers/unit/unit_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;

class MapUtilsTest : public testing::Test {
protected:
    MapUtilsTest() {
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
    }
    ~MapUtilsTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << testing_support::ErrorsText(stage);
    }
    ::stage::Stage stage;
    std::size_t expectedErrors = 0;
};

TEST_F(MapUtilsTest, GroundPointsByLayerAndTheMissBelowAHole) {
    // 40 above the terrain: the ray starts 70 up and reaches 100 down, so it lands.
    EXPECT_NEAR(MapUtils::GetPointOnMap(stage, {5, 40, 5}, -1, -1).y, 0, 1e-4f);
    // On the wall, only the query that looks at obstacles stands on it.
    EXPECT_NEAR(MapUtils::GetPointOnMap(stage, {1, 0, 0}, -1, -1).y, 0, 1e-4f);
    EXPECT_NEAR(MapUtils::GetPointOnMapAndObstacle(stage, {1, 0, 0}, -1, -1).y, 2, 1e-4f);
    EXPECT_NEAR(glm::length(MapUtils::GetNormalOnMap(stage, {3, 0, 3}) - Vec3(0, 1, 0)), 0, 1e-4f);

    // Nothing below: the origin comes back, and the miss is logged.
    const Vec3 hole(60, 3, 0);
    EXPECT_EQ(MapUtils::GetPointOnMap(stage, hole, -1, -1), hole);
    EXPECT_EQ(MapUtils::GetNormalOnMap(stage, hole), Vec3(0, 1, 0));
    expectedErrors = 2;
    ASSERT_EQ(stage.Log().Errors().size(), 2u);
    EXPECT_NE(stage.Log().Errors()[0].find("Point on Map not found at: (60.00, 3.00, 0.00)"),
              std::string::npos)
        << stage.Log().Errors()[0];
}

TEST_F(MapUtilsTest, NavMeshPointsWithTheGroundFallback) {
    const Vector3 onMesh = MapUtils::GetPointOnNavMesh(stage, Vector3{5, 10, 5}, -1);
    EXPECT_NEAR(onMesh[1], 0, 0.3f);
    EXPECT_NEAR(onMesh[0], 5, 0.3f);
    // The uncovered ground lies beyond the mesh's 60 of search: the ground answers.
    const Vector3 far = MapUtils::GetPointOnNavMesh(stage, Vector3{100, 1, 0}, -1);
    EXPECT_EQ(far, (Vector3{100, 0, 0}));

    EXPECT_TRUE(MapUtils::TryGetPointOnNavMesh(stage, {5, 0.2f, 5}, -1).has_value());
    EXPECT_FALSE(MapUtils::TryGetPointOnNavMesh(stage, {100, 0, 0}, -1).has_value());
}

TEST_F(MapUtilsTest, PathsRoundTheWallAndNoPathFromOffTheMesh) {
    const float around = MapUtils::GetPathLength(stage, {0, 0, -5}, {0, 0, 5});
    EXPECT_GT(around, 10.5f) << "goes round the wall, not through it";
    EXPECT_LT(around, 20.0f);
    EXPECT_FLOAT_EQ(MapUtils::GetPathLength(stage, {100, 0, 0}, {0, 0, 5}),
                    std::numeric_limits<float>::max());
    EXPECT_FALSE(MapUtils::GetPath(stage, {100, 0, 0}, {0, 0, 5}).has_value());
}

TEST_F(MapUtilsTest, FurthestWalkablePointStopsAtTheWallOrGivesTheTargetBackAsPassed) {
    const Vector3 clearTo{-10, 7, -5};  // high above the mesh: handed back as it came
    EXPECT_EQ(MapUtils::GetFurthestWalkablePoint(stage, {10, 0, -5}, clearTo), clearTo);
    const Vector3 stopped = MapUtils::GetFurthestWalkablePoint(stage, {0, 0, -8}, {0, 0, 8});
    EXPECT_LT(stopped[2], 0.0f) << "stopped before the wall";
    EXPECT_GT(stopped[2], -2.0f);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
