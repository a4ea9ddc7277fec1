/*
 * Checks whether a shot counts as blocked by sweeping it along several side-by-side lanes of one
 * arena. The fixture registers three obstacle templates and keeps the target unit of each lane,
 * keyed by the lane's x. The single test sets up every lane first, ticks the stage once, and only
 * then asks about each lane. The destructor fails the test if the stage logged an error on the
 * way.
 */
#include "helpers/ai/line_of_fire.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helpers/unit/unit_arena.h"
#include "stage/physics/collider.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;

/// Lanes running north across the unit arena, each with a target unit at z = 10 and
/// whatever stands in its way at z = 0; shots start at z = -10, a metre up.
class LineOfFireTest : public testing::Test {
protected:
    LineOfFireTest() {
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
        auto& content = stage.GetContent();
        // The box spans y 0 to 2 and z -0.25 to 0.25 round its position, so a shot a metre up
        // meets it halfway up.
        content.AddText("templates/test/Sandbags.json",
                        R"({"object": {"name": "Sandbags", "layer": "Obstacle",
            "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 0.5], "centre": [0, 1, 0]}},
                           {"type": "ObstacleHelper"}]}})");
        content.AddText("templates/test/Fence.json", R"({"object": {"name": "Fence", "layer": "Obstacle",
            "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 0.5], "centre": [0, 1, 0]}},
                           {"type": "ObstacleHelper", "fields": {"penetrable": true}}]}})");
        // On the Map layer and without an ObstacleHelper, so it must block as ground and not as an
        // obstacle.
        content.AddText("templates/test/Hill.json", R"({"object": {"name": "Hill", "layer": "Map",
            "components": [{"type": "BoxCollider", "fields": {"size": [2, 3, 2], "centre": [0, 1.5, 0]}}]}})");
    }
    ~LineOfFireTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
    }

    UnitHelper& MakeUnit(Vec3 position) {
        UnitHelper& source = testing_support::MakeTemplate(stage, "Rifleman");
        UnitHelper& unit = UnitHelper::CreateUnit(source, nullptr, -1, 0, position, position, "Rifleman");
        unit.Owner().AddComponent<::stage::CapsuleCollider>().SetRadiusAndHeight(0.4f, 4);
        return unit;
    }
    void Place(const std::string& templateName, Vec3 position) {
        stage.Instantiate("test/" + templateName).GetTransform().SetPosition(position);
    }
    // The lane must have been added first: at() throws for an x that has no target.
    bool Blocked(float laneX, std::optional<float> maxDistance = std::nullopt) {
        return LineOfFireIsBlocked(stage, {laneX, 1, -10}, targets_.at(laneX), 0.1f, maxDistance);
    }
    void AddLane(float laneX) { targets_[laneX] = &MakeUnit({laneX, 0, 10}); }

    ::stage::Stage stage;
    std::map<float, base::Ref<IUnitHelper>> targets_;
};

TEST_F(LineOfFireTest, WhatStandsInTheWayDecides) {
    // Lanes stand at least 3 m apart and the boxes reach 1 m to either side, so nothing placed in
    // one lane touches its neighbour.
    for (float lane : {8.f, 11.f, 14.f, 17.f, 20.f, -8.f, -12.f})
        AddLane(lane);
    Place("Sandbags", {11, 0, 0});
    Place("Fence", {14, 0, 0});
    // Not entered in targets_, so the sweep meets a unit that is not the one aimed at.
    MakeUnit({17, 0, 0});
    Place("Sandbags", {20, 0, -2});  // 8 m out: across the join of two pieces of a long sweep
    Place("Hill", {-8, 0, 0});
    Place("Fence", {-12, 0, -2});
    Place("Sandbags", {-12, 0, 3});
    stage.Tick(testing_support::kFrame);

    EXPECT_FALSE(Blocked(8)) << "open ground: the sweep reaches the target itself";
    EXPECT_TRUE(Blocked(11)) << "an obstacle shots do not pass";
    EXPECT_FALSE(Blocked(14)) << "a penetrable obstacle is the first thing met, and lets the shot by";
    EXPECT_TRUE(Blocked(17)) << "another unit in the way";
    EXPECT_TRUE(Blocked(20)) << "an obstacle where one piece of the sweep ends and the next begins";
    EXPECT_TRUE(Blocked(-8)) << "a rise of the ground";
    EXPECT_FALSE(Blocked(-12)) << "only the first thing met counts, here the fence before the sandbags";
    // Stops at z = -5, while the near face of the sandbags is at z = -0.25, 9.75 m out.
    EXPECT_FALSE(Blocked(11, 5)) << "a sweep that stops short of the sandbags";
    // The same open lane as the first check: the unit met there now matches no target, so it
    // blocks.
    EXPECT_TRUE(LineOfFireIsBlocked(stage, {8, 1, -10}, nullptr, 0.1f, std::nullopt)) << "no target";
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
