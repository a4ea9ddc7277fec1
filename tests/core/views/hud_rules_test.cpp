// The HUD's engine-free rules: the counters' number formats, the minimap's sums and
// zoom limits, and when the camera reset button is live.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/views/camera_reset_view_controller.h"
#include "core/views/game_resource_view_controller.h"
#include "core/views/mini_map_geometry.h"
#include "core/views/player_experience_view_controller.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::MiniMapGeometry;

TEST(HudCounters, ResourcesShowThreeDigitsAndTiersTwo) {
    const std::pair<int, const char*> resources[] = {
        {0, "000"}, {7, "007"}, {120, "120"}, {1234, "1234"}, {-5, "-005"}};
    for (const auto& [value, text] : resources)
        EXPECT_EQ(core::GameResourceViewController::FormatValue(value), text) << value;
    const std::pair<int, const char*> tiers[] = {{0, "00"}, {3, "03"}, {12, "12"}, {123, "123"}};
    for (const auto& [tier, text] : tiers)
        EXPECT_EQ(core::PlayerExperienceViewController::FormatTier(tier), text) << tier;
}

TEST(MiniMapSums, TheCameraTargetSitsAtTheCentreWhenTheArenaIsTwiceTheMap) {
    MiniMapGeometry map{.mapWidth = 212, .mapHeight = 212, .arenaWidth = 424, .arenaDepth = 424};
    for (float scale : {1.0f, 2.0f, 7.5f, 15.0f}) {
        map.mapScale = scale;
        const std::array<float, 3> target{37, 8, -61};
        const auto origin = map.OriginFor(target);
        const auto centre =
            map.GetMapPosition({target[0] - origin[0], target[1] - origin[1], target[2] - origin[2]});
        EXPECT_NEAR(centre[0], 0, 1e-3f) << scale;
        EXPECT_NEAR(centre[1], 0, 1e-3f) << scale;
        // One world unit is half a map unit per step of zoom; north is up, east right.
        const auto east = map.GetMapPosition({target[0] + 10 - origin[0], 0, target[2] - origin[2]});
        EXPECT_NEAR(east[0], 10 * scale / 2, 1e-3f);
        const auto north = map.GetMapPosition({target[0] - origin[0], 0, target[2] + 10 - origin[2]});
        EXPECT_NEAR(north[1], 10 * scale / 2, 1e-3f);
    }
}

TEST(MiniMapSums, APointOnTheTurnedMapLeadsBackToItsWorldPoint) {
    MiniMapGeometry map{
        .mapWidth = 212, .mapHeight = 212, .arenaWidth = 424, .arenaDepth = 424, .mapScale = 3};
    const std::array<float, 3> origin = map.OriginFor({10, 8, 20});
    for (float angle : {0.0f, 90.0f, 137.0f, 270.0f}) {
        const std::array<float, 3> world{-25, 0, 44};
        const auto onMap =
            MiniMapGeometry::Turn(map.GetMapPosition({world[0] - origin[0], 0, world[2] - origin[2]}), angle);
        const auto back = map.MapToWorldPosition(onMap, angle, origin);
        EXPECT_NEAR(back[0], world[0], 1e-3f) << angle;
        EXPECT_NEAR(back[1], origin[1], 1e-3f) << angle;
        EXPECT_NEAR(back[2], world[2], 1e-3f) << angle;
    }
    // A camera turned a quarter to the east puts east at the top.
    const auto top = MiniMapGeometry::Turn({10, 0}, 90);
    EXPECT_NEAR(top[0], 0, 1e-4f);
    EXPECT_NEAR(top[1], 10, 1e-4f);
}

TEST(MiniMapSums, TheZoomStaysWithinOneAndFifteen) {
    EXPECT_FLOAT_EQ(MiniMapGeometry::ClampScale(14.8f + 0.5f), 15);
    EXPECT_FLOAT_EQ(MiniMapGeometry::ClampScale(1.2f - 0.5f), 1);
    float scale = 2;
    int taps = 0;
    while (scale < 15) {
        scale = MiniMapGeometry::ClampScale(scale + 0.5f);
        ++taps;
    }
    EXPECT_EQ(taps, 26);
}

}  // namespace
