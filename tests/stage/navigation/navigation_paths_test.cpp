/*
 * Checks that Navigation serves a repeated query consistently, yet plans anew once an area's cost
 * or the mesh has changed. One test takes a single Navigation through bake, repeated query, cost
 * change, second bake and clear, so each step starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "stage/navigation/navigation.h"
#include "stage/world/stage.h"

namespace stage {
namespace {

/// A corridor along x with a costly strip across its middle, and a long way round it.
NavGeometry CorridorWithMud(NavAreas& areas, int& mud) {
    // Floors are centred on their position and given full sizes, so the three 4 by 2 pieces join
    // up from x = -6 to 6. If plain ground costs 1 a unit, going straight from -5 to 5 costs 6 + 4
    // * 10 = 46, against roughly 15 for the way round.
    mud = areas.Define("Mud", 10);
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {4, 2});
    geometry.AddFloor({-4, 0, 0}, {4, 2});
    geometry.AddFloor({4, 0, 0}, {4, 2});
    geometry.AddFloor({0, 0, 0}, {4, 2}, mud);
    geometry.AddFloor({0, 0, 4}, {12, 2});
    geometry.AddFloor({-5, 0, 2}, {2, 2});
    geometry.AddFloor({5, 0, 2}, {2, 2});
    return geometry;
}

TEST(NavigationPaths, AKeptPathIsServedOnlyWhileTheMeshAndItsCostsStay) {
    Stage stage;
    stage.Log().ClearSinks();
    Navigation& navigation = stage.Get<Navigation>();
    NavAreas areas;
    int mud = 0;
    const NavGeometry geometry = CorridorWithMud(areas, mud);
    NavBakeSettings settings;
    settings.agentRadius = 0.3f;
    navigation.Bake(geometry, settings, areas);

    const Vec3 from{-5, 0, 0}, to{5, 0, 0};
    const NavPath round = navigation.CalculatePath(from, to);
    ASSERT_EQ(round.status, NavPathStatus::Complete);
    EXPECT_GT(round.Length(), 12.0f) << "the mud sends the path round";
    const NavPath again = navigation.CalculatePath(from, to);
    EXPECT_EQ(again.status, round.status);
    EXPECT_EQ(again.corners, round.corners);
    const NavPath back = navigation.CalculatePath(to, from);
    EXPECT_EQ(back.corners.front(), round.corners.back()) << "a path is kept for its own ends only";

    // Nothing is baked again here, so a path kept from before the change would still measure over
    // 12.
    navigation.SetAreaCost(mud, 1);
    EXPECT_NEAR(navigation.CalculatePath(from, to).Length(), 10.0f, 0.1f) << "the new cost counts";

    NavGeometry plain;
    plain.AddFloor({0, 0, 0}, {12, 2});
    navigation.Bake(plain, settings);
    EXPECT_NEAR(navigation.CalculatePath(from, to).Length(), 10.0f, 0.1f) << "planned on the new mesh";

    navigation.Clear();
    EXPECT_EQ(navigation.CalculatePath(from, to).status, NavPathStatus::Invalid) << "no mesh, no path";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace stage
