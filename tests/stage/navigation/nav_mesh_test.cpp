/*
 * Asks baked meshes directly, without a stage or agents, for paths, nearest points, ray hits and
 * edges, and checks areas, bake errors and the byte form. The fixture's tests share one mesh,
 * baked before the first of them and reached through a const accessor, so none of them can change
 * it for the others. The remaining tests bake small geometries of their own. Expected positions
 * follow from the shapes less the agent radius that baking takes off along their borders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "stage/navigation/nav_mesh.h"

namespace stage {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A 20 by 20 floor around the origin, split at z = 0 by a wall from x = -10 to x = 6;
/// a 4 by 4 island at x = 30 that nothing joins to the floor.
NavGeometry FloorWithWallAndIsland() {
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {20, 20});
    // Centred at y = 1 and 2 high, the box stands on the floor. It leaves an opening between x = 6
    // and the floor's end at x = 10.
    geometry.AddBox(glm::translate(Mat4(1.0f), Vec3(-2, 1, 0)), {16, 2, 1});
    geometry.AddFloor({30, 0, 0}, {4, 4});
    return geometry;
}

class NavMeshTest : public testing::Test {
protected:
    // One bake serves the suite's read-only queries.
    static void SetUpTestSuite() {
        // Held by pointer because the mesh comes into being here, when the suite starts, and not
        // with the static variables. Mesh() may be used only between this and the teardown.
        mesh_ = std::make_unique<NavMesh>(NavMesh::Bake(FloorWithWallAndIsland()));
    }
    static void TearDownTestSuite() { mesh_.reset(); }
    const NavMesh& Mesh() const { return *mesh_; }
    inline static std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavMeshTest, PathGoesRoundTheWall) {
    const NavPath path = Mesh().CalculatePath({0, 0, -5}, {0, 0, 5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, end and at least one turn. A straight path would have two corners.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 0, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.05f);
    // Round the wall's open end at x = 6, kept a radius away from it.
    bool passedTheEnd = false;
    // The wall's end at 6 plus the radius of 0.5 makes 6.5; the bound of 6.3 leaves room for
    // rounding.
    for (const Vec3& corner : path.corners)
        passedTheEnd = passedTheEnd || corner.x > 6.3f;
    EXPECT_TRUE(passedTheEnd);
    // A turn at 6.5 makes each half hypot(6.5, 5), about 8.2, so the whole is about 16.4, less 0.5
    // of tolerance.
    EXPECT_GT(path.Length(), 2 * std::hypot(6.5f, 5.0f) - 0.5f);
}

TEST_F(NavMeshTest, UnreachableIslandGivesPartialPathToTheNearestReachablePoint) {
    const NavPath path = Mesh().CalculatePath({0, 0, -5}, {30, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The end of the main floor (x = 10, less the radius) nearest the island.
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.3f);
    EXPECT_LT(path.corners.back().z, 0.5f);
}

TEST_F(NavMeshTest, StartOffTheMeshOrNotFiniteIsInvalid) {
    // The start is 40 beyond the floor's edge, too far to be drawn onto the mesh.
    EXPECT_EQ(Mesh().CalculatePath({0, 0, -50}, {0, 0, 5}).status, NavPathStatus::Invalid);
    EXPECT_EQ(Mesh().CalculatePath({kNaN, 0, 0}, {0, 0, 5}).status, NavPathStatus::Invalid);
    // A NaN in the goal is treated unlike a goal out of reach: the result is Invalid with no
    // corners, not Partial.
    const NavPath toNaN = Mesh().CalculatePath({0, 0, -5}, {0, kNaN, 5});
    EXPECT_EQ(toNaN.status, NavPathStatus::Invalid);
    EXPECT_TRUE(toNaN.corners.empty());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
    // Above the floor: straight down.
    auto above = Mesh().SamplePosition({2, 1.5f, -4}, 2);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->position.x, 2, 0.01f);
    EXPECT_NEAR(above->position.y, 0, 0.1f);
    EXPECT_NEAR(above->position.z, -4, 0.01f);
    EXPECT_EQ(above->area, NavAreas::kWalkable);
    // Beyond the floor's edge: found within 3, not within 1.
    auto beside = Mesh().SamplePosition({12, 0, -4}, 3);
    ASSERT_TRUE(beside);
    // The mesh ends at 10 - 0.5 = 9.5, which is 2.5 from x = 12: inside a reach of 3, outside a
    // reach of 1.
    EXPECT_NEAR(beside->position.x, 9.5f, 0.2f);
    EXPECT_NEAR(beside->distance, 2.5f, 0.2f);
    EXPECT_FALSE(Mesh().SamplePosition({12, 0, -4}, 1));
    // Inside the wall, the mesh stops a radius short of either face.
    auto inWall = Mesh().SamplePosition({0, 0, 0}, 2);
    ASSERT_TRUE(inWall);
    // Half the wall's thickness plus the radius is 0.5 + 0.5 = 1, checked as 0.9 to allow for
    // rounding.
    EXPECT_GT(std::abs(inWall->position.z), 0.9f);
    EXPECT_FALSE(Mesh().SamplePosition({0, kNaN, 0}, 2));
    // A reach of NaN finds nothing, just like a NaN position.
    EXPECT_FALSE(Mesh().SamplePosition({0, 0, 0}, kNaN));
}

TEST_F(NavMeshTest, RaycastStopsAtTheWallAndPassesOpenGround) {
    const NavRaycastHit blocked = Mesh().Raycast({0, 0, -5}, {0, 0, 5});
    EXPECT_TRUE(blocked.hit);
    EXPECT_NEAR(blocked.position.z, -1.0f, 0.2f);  // the wall's face at -0.5, less the radius
    EXPECT_NEAR(blocked.distance, 4.0f, 0.2f);
    // The normal points back towards the start of the ray.
    EXPECT_NEAR(blocked.normal.z, -1.0f, 0.01f);

    const Vec3 to{8, 0, 5};
    const NavRaycastHit open = Mesh().Raycast({8, 0, -5}, to);
    EXPECT_FALSE(open.hit);
    // Compared exactly: a ray that meets nothing returns the very end point it was given.
    EXPECT_EQ(open.position, to);

    // A ray that cannot be cast counts as a hit, so a caller may read a false hit as a clear way.
    EXPECT_TRUE(Mesh().Raycast({0, 0, -50}, {0, 0, -40}).hit);  // the start is off the mesh
    EXPECT_TRUE(Mesh().Raycast({0, 0, -5}, {kNaN, 0, 0}).hit);
}

TEST_F(NavMeshTest, ClosestEdgeIsTheWallFace) {
    auto edge = Mesh().FindClosestEdge({0, 0, -2});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->position.z, -1.0f, 0.2f);
    EXPECT_NEAR(edge->distance, 1.0f, 0.2f);
    // The nearest edge is 1 away, so a reach of 0.5 gives an empty result.
    EXPECT_FALSE(Mesh().FindClosestEdge({0, 0, -2}, 0.5f));
}

TEST(NavMesh, AreasSteerPathsAndMasksExcludeThem) {
    // A corridor along x with a costly strip across its middle, and a detour round it.
    NavAreas areas;
    const int mud = areas.Define("Mud", 10);
    NavGeometry geometry;
    // Three floors of 4 by 2 form the corridor from x = -6 to 6. The long strip at z = 4 is joined
    // to it by the two squares at x = -5 and 5.
    geometry.AddFloor({0, 0, 0}, {4, 2});
    geometry.AddFloor({-4, 0, 0}, {4, 2});
    geometry.AddFloor({4, 0, 0}, {4, 2});
    geometry.AddFloor({0, 0, 0}, {4, 2}, mud);  // overlaps the middle; the higher area id wins the cell
    geometry.AddFloor({0, 0, 4}, {12, 2});      // the long way round
    geometry.AddFloor({-5, 0, 2}, {2, 2});
    geometry.AddFloor({5, 0, 2}, {2, 2});
    NavBakeSettings settings;
    // With 0.3 taken off either side, the strips of width 2 keep 1.4 to walk on.
    settings.agentRadius = 0.3f;
    NavMesh mesh = NavMesh::Bake(geometry, settings, areas);

    auto onMud = mesh.SamplePosition({0, 0, 0}, 0.5f);
    ASSERT_TRUE(onMud);
    EXPECT_EQ(onMud->area, mud);

    // Straight on costs about 6 + 4 * 10 = 46, since 4 of the 10 units are mud. The detour is
    // under 20 at a cost of 1 each.
    const NavPath straight = mesh.CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(straight.status, NavPathStatus::Complete);
    float maxZ = 0;
    for (const Vec3& c : straight.corners)
        maxZ = std::max(maxZ, c.z);
    EXPECT_GT(maxZ, 3.0f) << "a cost of 10 should send the path round";

    // Costs are applied when a path is searched, so a change needs no new bake.
    mesh.SetAreaCost(mud, 1);
    const NavPath cheap = mesh.CalculatePath({-5, 0, 0}, {5, 0, 0});
    EXPECT_NEAR(cheap.Length(), 10.0f, 0.1f);

    const std::uint32_t walkOnly = mesh.Areas().AreaMask({"Walkable"});
    // The middle is all mud for 2 units along x, so leaving that area out of the mask finds
    // nothing within 0.5.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.5f, walkOnly));
    const NavRaycastHit ray = mesh.Raycast({-5, 0, 0}, {5, 0, 0}, walkOnly);
    EXPECT_TRUE(ray.hit);
    // The ray ends at the border of the mud itself, x = -2. No radius is taken off where two areas
    // meet.
    EXPECT_NEAR(ray.position.x, -2.0f, 0.2f);
}

TEST(NavMesh, NotWalkableTrianglesAndBadInputAreLeftOut) {
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {10, 10}, NavAreas::kNotWalkable);
    // A bake that leaves nothing to walk on throws and does not return an empty mesh. The same
    // goes for geometry with no triangles at all.
    EXPECT_THROW(NavMesh::Bake(geometry), NavMeshError);
    EXPECT_THROW(NavMesh::Bake(NavGeometry{}), NavMeshError);

    NavGeometry badArea;
    badArea.AddFloor({0, 0, 0}, {10, 10}, 7);
    // Caught by hand to read the message, which must name the area that was not defined.
    try {
        NavMesh::Bake(badArea);
        FAIL() << "an undefined area baked";
    } catch (const NavMeshError& e) {
        EXPECT_NE(std::string(e.what()).find("area 7"), std::string::npos) << e.what();
    }

    NavGeometry notFinite;
    notFinite.AddFloor({0, 0, 0}, {10, 10});
    notFinite.vertices[1].x = kNaN;
    EXPECT_THROW(NavMesh::Bake(notFinite), NavMeshError);

    NavGeometry ceiling;  // wound the wrong way: faces down
    // The cross product of the two edges, (10, 0, 0) and (0, 0, 10), is (0, -100, 0), which points
    // down.
    ceiling.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10});
    EXPECT_THROW(NavMesh::Bake(ceiling), NavMeshError);
}

TEST(NavMesh, BytesRoundTripAndDamageIsRefused) {
    NavAreas areas;
    areas.Define("Road", 1.5f);
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {10, 10});
    const NavMesh mesh = NavMesh::Bake(geometry, {}, areas);
    const std::string bytes = mesh.ToBytes();

    const NavMesh back = NavMesh::FromBytes(bytes);
    EXPECT_EQ(back.Areas(), mesh.Areas());
    EXPECT_EQ(back.Areas().GetAreaFromName("Road"), 3);
    // Writing the loaded mesh again gives the same bytes, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(back.ToBytes(), bytes);
    const NavPath a = mesh.CalculatePath({-3, 0, -3}, {3, 0, 3});
    const NavPath b = back.CalculatePath({-3, 0, -3}, {3, 0, 3});
    EXPECT_EQ(a.corners, b.corners);

    EXPECT_THROW(NavMesh::FromBytes(""), NavMeshError);
    EXPECT_THROW(NavMesh::FromBytes(bytes.substr(0, bytes.size() / 2)), NavMeshError);
    std::string flipped = bytes;
    // One bit changes and the length stays the same, so a check of the size alone would not notice
    // it.
    flipped[flipped.size() / 2] ^= 0x10;
    EXPECT_THROW(NavMesh::FromBytes(flipped), NavMeshError);
}

}  // namespace
}  // namespace stage
