// The shipped maps as the arena set-up screen loads them: the map scene in single mode
// with the game managers kept, then each arena of its loader, one in place of the last.
// Every arena has to come up without an error, know its own index (the loader makes
// its scene active by it, and scenario files and missions store it), and carry what a
// game needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/arenas/arena_helper.h"
#include "helpers/arenas/arena_loader_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "helpers/placement/placement_helper.h"
#include "helpers/teams/team_helper.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

struct ShippedMap {
    const char* scene;
    std::vector<std::string> arenas;
};

TEST(ShippedMaps, EachArenaOfEachMapLoadsThroughTheMapsLoader) {
    const ShippedMap maps[] = {
        {"map_forest", {"arena_forest", "arena_forest_clearing", "arena_forest_ridge"}},
        {"map_coast_root", {"arena_coast_landing", "arena_coast_cove"}},
    };
    for (const ShippedMap& map : maps) {
        SCOPED_TRACE(map.scene);
        stage::Stage stage{{.contentRoot = KESTRANE_CONTENT_DIR}};
        stage.GetScenes().LoadNow("preload");
        stage.GetScenes().LoadNow("game_managers", stage::LoadMode::Additive);
        helpers::GameManagerHelper* manager = helpers::GameManagerHelper::Instance(stage);
        ASSERT_NE(manager, nullptr);
        stage.GetScenes().LoadNow(map.scene, stage::LoadMode::Single);
        stage.Tick(1.0f / 60);
        auto* loader = stage.FindObjectOfType<helpers::ArenaLoaderHelper>(true);
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(loader->GetArenaCount(), static_cast<int>(map.arenas.size()));

        for (int index = 0; index < loader->GetArenaCount(); ++index) {
            SCOPED_TRACE(map.arenas[static_cast<std::size_t>(index)]);
            EXPECT_EQ(loader->GetArenaSceneName(index), map.arenas[static_cast<std::size_t>(index)]);
            bool done = false;
            base::Ref<varnholt::kestrane::core::IArenaHelper> arena;
            loader->LoadSceneAsync(index, [&](base::Ref<varnholt::kestrane::core::IArenaHelper> loaded) {
                done = true;
                arena = loaded;
            });
            for (int i = 0; i < 120 && !done; ++i)
                stage.Tick(1.0f / 60);
            ASSERT_TRUE(done);
            ASSERT_TRUE(arena);
            EXPECT_EQ(arena->GetArenaIndex(), index);
            EXPECT_EQ(helpers::GameManagerHelper::Instance(stage), manager)
                << "the managers outlive the loads";

            auto* obstacles = stage.FindObjectOfType<helpers::ObstacleManagerHelper>(true);
            ASSERT_NE(obstacles, nullptr);
            EXPECT_EQ(obstacles->GetMapId(), index) << "the obstacle manager's map id is the arena's index";
            EXPECT_EQ(stage.FindObjectsOfType<helpers::TeamHelper>(true).size(), 4u);
            EXPECT_GE(stage.FindObjectsOfType<helpers::PlacementHelper>(true).size(), 8u);
            EXPECT_TRUE(
                stage.GetContent().Exists("navmesh/" + map.arenas[static_cast<std::size_t>(index)] + ".bin"))
                << "its navigation mesh is baked";
            EXPECT_TRUE(
                stage.GetContent().Exists("pictures/" + map.arenas[static_cast<std::size_t>(index)] + ".png"))
                << "its preview picture ships";
        }
        EXPECT_TRUE(stage.Log().Errors().empty()) << stage.Log().Errors().front();
    }
}

}  // namespace
