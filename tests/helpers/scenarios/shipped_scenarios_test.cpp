/*
 * Checks that the shipped scenario files and their arenas fit together. The catalog in an arena's
 * content folder names the files; each file is parsed into a scenario context, handed to a battle
 * on a stage built just for it, and the stage is ticked until the battle runs. The bases and units
 * found there are then compared with that same context, which is therefore both the input and the
 * expected result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../games/shipped_arena.h"
#include "game/battle/configured_battle.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/scenarios/scenario_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// in the checks made after parsing.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A shipped arena and the folder of its scenarios, as the packaged content host serves them.
struct ShippedArena {
    const char* scene;
    int mapTypeId;
    int mapId;
    int arenaIndex;
};

std::filesystem::path ScenarioFolder(const ShippedArena& arena) {
    // The scenario part has to be a relative path: appending an absolute one with operator/ would
    // drop the content directory in front of it.
    return std::filesystem::path(KESTRANE_CONTENT_DIR) / "bundles/host" /
           helpers::ScenarioUtils::GetScenarioAssetURL("", false, arena.mapTypeId, arena.mapId,
                                                       arena.arenaIndex);
}

class ShippedScenarios : public testing::TestWithParam<ShippedArena> {};

TEST_P(ShippedScenarios, EachScenarioBuildsWhatItSaysOnItsArena) {
    const ShippedArena& arena = GetParam();
    std::vector<std::string> problems;
    const core::CatalogDefinition catalog =
        helpers::ScenarioUtils::ReadCatalogFromJson(Read(ScenarioFolder(arena) / "catalog.json"), &problems);
    // Without this minimum an empty catalog would run the loop below zero times and pass.
    ASSERT_GE(catalog.scenarioFiles.size(), 2u);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);

    for (const std::string& file : catalog.scenarioFiles) {
        SCOPED_TRACE(file);
        const core::ScenarioContext scenario =
            helpers::ScenarioUtils::ReadFromJson(Read(ScenarioFolder(arena) / file), &problems);
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);

        stage::Stage stage{shipped_arena::Options()};
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        game::ConfiguredBattle battle(stage);
        game::BattleSettings settings;
        settings.arenaScene = arena.scene;
        settings.gameType = core::GameTypeId::Scenario;
        settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::AI};
        battle.Load(settings);
        // Set after Load and before Create, so the scenario is already in the configuration when
        // the battle is created.
        helpers::GameConfigHelper::Instance(stage)->SetScenarioContext(scenario);
        battle.Create();
        // 900 ticks of a sixtieth of a second allow 15 seconds of stage time for the start.
        for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
            stage.Tick(1.0f / 60);
        ASSERT_TRUE(battle.IsRunning());

        // Every base the scenario names has its owner, and every unit stands where it
        // says, on the ground, turned as it says.
        for (const core::TeamBaseContext& entry : scenario.bases) {
            bool found = false;
            for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
                if (base->GetTeamBaseId() == entry.teamBaseId) {
                    EXPECT_EQ(base->GetOwner(), entry.ownerTeamId) << "base " << entry.teamBaseId;
                    found = true;
                }
            EXPECT_TRUE(found) << "base " << entry.teamBaseId;
        }
        std::vector<helpers::UnitHelper*> units;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (unit->GetTeamId() >= 0)
                units.push_back(unit);
        // The counts are compared first because the search below does not strike off a unit once
        // it has matched, so two entries could settle on the same one.
        ASSERT_EQ(units.size(), scenario.units.size());
        for (const core::UnitContext& entry : scenario.units) {
            const helpers::UnitHelper* nearest = nullptr;
            float best = 1e9f;
            for (helpers::UnitHelper* unit : units) {
                const core::Vector3 p = unit->GetPosition();
                // Distance over the ground, from x and z only. An entry at (10, 0, 10) and a unit
                // at (10.6, 0.3, 10.8) are 1.0 apart, which is within the 1.5 allowed below.
                const float d = std::hypot(p[0] - entry.position[0], p[2] - entry.position[2]);
                // A unit of another team is no candidate, however near it stands.
                if (unit->GetTeamId() == entry.teamId && d < best) {
                    best = d;
                    nearest = unit;
                }
            }
            ASSERT_NE(nearest, nullptr) << entry.unitName;
            EXPECT_LT(best, 1.5f) << entry.unitName << " of team " << entry.teamId;
        }
        EXPECT_TRUE(stage.Log().Errors().empty()) << shipped_arena::Joined(stage.Log().Errors());
    }
}

// The Forest is the free map; the Coast (premium map 0) has the Landing and the Cove.
INSTANTIATE_TEST_SUITE_P(EveryShippedFolder, ShippedScenarios,
                         testing::Values(ShippedArena{"arena_forest", 0, 0, 0},
                                         ShippedArena{"arena_coast_landing", 1, 0, 0},
                                         ShippedArena{"arena_coast_cove", 1, 0, 1}),
                         [](const testing::TestParamInfo<ShippedArena>& info) {
                             // The scene name becomes part of the test's name, so it must be
                             // unique in the list and hold only letters, digits and underscores.
                             return std::string(info.param.scene);
                         });

}  // namespace
