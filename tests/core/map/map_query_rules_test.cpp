/*
 * Checks the map query defaults, the length of a path through its corners, and the lookup of team
 * material entries and atlas offsets.
 */
#include "core/map/map_query_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/pool/team_materials.h"

namespace varnholt::kestrane::core {
namespace {

TEST(MapQueryRules, DefaultsAndPathLength) {
    // Zero and negative settings both count as unset and select the default, while a positive
    // value passes through.
    EXPECT_FLOAT_EQ(MapQueryRules::GroundOffset(-1), 30);
    EXPECT_FLOAT_EQ(MapQueryRules::GroundOffset(0), 30);
    EXPECT_FLOAT_EQ(MapQueryRules::GroundOffset(5), 5);
    EXPECT_FLOAT_EQ(MapQueryRules::GroundDistance(-1), 100);
    EXPECT_FLOAT_EQ(MapQueryRules::NavMeshFallbackDistance(0), 30);
    EXPECT_FLOAT_EQ(MapQueryRules::NavMeshFallbackDistance(750), 750);

    // The legs are 5 (a 3-4-5 triangle) and 6, which add up to 11; fewer than two corners have no
    // leg and give 0.
    const std::vector<Vector3> corners{{0, 0, 0}, {3, 0, 4}, {3, 0, 10}};
    EXPECT_FLOAT_EQ(MapQueryRules::PathLength(corners), 11);
    EXPECT_FLOAT_EQ(MapQueryRules::PathLength(std::vector<Vector3>{{1, 1, 1}}), 0);
    EXPECT_FLOAT_EQ(MapQueryRules::PathLength({}), 0);
}

TEST(TeamMaterials, EntryPerTeamAndColourSetWithinTheTable) {
    EXPECT_EQ(TeamMaterials::Index(3, 0, 4), 3u);
    // Each colour set holds four team slots: 2 * 4 + 3 = 11, the last entry of a table of 12. With
    // 8 entries the same index is out of range.
    EXPECT_EQ(TeamMaterials::Index(3, 2, 12), 11u);
    EXPECT_EQ(TeamMaterials::Index(0, 1, 8), 4u);
    EXPECT_EQ(TeamMaterials::Index(3, 2, 8), std::nullopt) << "a set the scene does not fill";
    EXPECT_EQ(TeamMaterials::Index(-1, 0, 4), std::nullopt);
    EXPECT_EQ(TeamMaterials::Index(4, 0, 8), std::nullopt) << "not a team slot, though entry 4 exists";
    EXPECT_EQ(TeamMaterials::Index(0, -1, 8), std::nullopt);

    EXPECT_EQ(TeamMaterials::AtlasOffset(1), (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(TeamMaterials::AtlasOffset(7), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(TeamMaterials::BaseAtlasOffset(-1), (std::array<float, 2>{0, 0.175f}));
    EXPECT_EQ(TeamMaterials::BaseAtlasOffset(3), (std::array<float, 2>{0.25f, 0.4f}));
}

}  // namespace
}  // namespace varnholt::kestrane::core
