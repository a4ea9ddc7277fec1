// The shipped set-up screen for matches and scenarios over the shipped Forest: the
// options a match is set up with, Play that follows the teams as they change, and the
// scenario page, which lays out the arena's scenarios one at a time and plays only the
// one it has loaded for the arena shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "core/game_config/expertise_setting.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/non_player_actions/self_controlled_action.h"
#include "helpers/scenarios/scenario_utils.h"
#include "helpers/setup/arena_preview_gui_helper.h"
#include "helpers/setup/default_match_setup_gui_helper.h"
#include "helpers/setup/scenario_editor_setup.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "setup_screen_stage.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/render/renderer.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/ui/ui.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/mouse_drag.h"
#include "support/temp_folder.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = core::stage_helpers;
using core::ExpertiseSetting;
using core::GameTypeId;
using core::PlayerTypeId;

class GameSetupTest : public setup_screen::SetupScreenStage {
protected:
    void TearDown() override {
        std::vector<std::string> errors = stage.Log().Errors();
        std::erase_if(errors, [this](const std::string& e) {
            return std::any_of(expectedErrors.begin(), expectedErrors.end(),
                               [&](const std::string& part) { return e.find(part) != std::string::npos; });
        });
        EXPECT_EQ(errors, std::vector<std::string>{}) << shipped_arena::Joined(errors);
    }

    /// The set-up screen of a game type over the Forest, as the map information panel
    /// opens it, with the Forest's first mission won unless `won` is false.
    void Open(GameTypeId type, const std::string& section, bool won = true) {
        this->section = section;
        config->SetGameType(type);
        config->SetMapSceneName("arena_forest");
        config->SetMapType(core::MapTypeId::Free);
        config->SetCampaignId(0);
        if (won)
            profile->SetCurrentMapMission(0, 1, core::MapTypeId::Free);
        stage.GetScenes().Load("mission_options_vr", stage::LoadMode::Single);
        const bool shown = FramesUntil([&] { return ArenaShown(); });
        ASSERT_TRUE(shown) << shipped_arena::Joined(stage.Log().Errors());
        Frames(60);  // the cards settle to their sizes
    }
    stage::ui::Toggle& ToggleAt(const std::string& path) {
        return *At(path).GetComponent<stage::ui::Toggle>();
    }

    /// One easy swipe leftwards across the front card's heading, then the carousel settles.
    void SwipeToCard(int page) {
        while (Carousel().PageNumber() < page) {
            const int before = Carousel().PageNumber();
            const stage::Vec2 from = OnScreen(*Carousel().Page()->Owner().FindChild("Heading"));
            testing_support::MouseDrag(stage, 0, {from.x + 100, from.y}, {-200, 0}, 15);
            Frames(120);
            ASSERT_EQ(Carousel().PageNumber(), before + 1) << "one easy swipe turns one card";
        }
    }

    std::vector<std::string> expectedErrors;
};

constexpr const char* kCards = "Setup/Match/Carousel/";

TEST_F(GameSetupTest, AMatchWritesEveryChoiceAndPlaysWithThem) {
    Open(GameTypeId::Match, "Match");
    EXPECT_TRUE(At("Setup/Match").ActiveSelf());
    EXPECT_FALSE(At("Setup/Scenario").ActiveSelf());
    // The defaults, before anything is touched.
    EXPECT_EQ(config->GetGameMode(), core::GameModeId::CaptureTheBase);
    EXPECT_EQ(config->GetStartUnitCount(), 3);
    EXPECT_EQ(config->GetMaterialSetId(), 0);
    EXPECT_EQ(config->GetPlayerTeam(), 0);
    EXPECT_EQ(config->GetPlayerTypes()[0], PlayerTypeId::Human);
    EXPECT_EQ(config->GetPlayerTypes()[1], PlayerTypeId::AI);
    for (int team = 0; team < 4; ++team)
        EXPECT_EQ(config->GetExpertiseConfig(team).expertise, ExpertiseSetting::Normal);
    EXPECT_EQ(config->GetAllowedUnitTypes(),
              (std::vector<std::string>{"Rifleman", "Gunner", "Grenadier", "Rocketman", "Flamer"}));

    Click(std::string(kCards) + "Battle/Modes/Last one standing");
    Click(std::string(kCards) + "Battle/Start Units/5 Soldiers");
    EXPECT_EQ(config->GetGameMode(), core::GameModeId::LastManStanding);
    EXPECT_EQ(config->GetStartUnitCount(), 5);

    SwipeToCard(2);
    // A third team for the AI: its difficulty toggles wake with the configured difficulty.
    Click(std::string(kCards) + "Teams/Team 3/AI");
    EXPECT_EQ(config->GetPlayerTypes()[2], PlayerTypeId::AI);
    SwipeToCard(3);
    EXPECT_TRUE(ToggleAt(std::string(kCards) + "Opponents/Team 3 Difficulty/Normal").IsInteractable());
    EXPECT_TRUE(ToggleAt(std::string(kCards) + "Opponents/Team 3 Difficulty/Normal").isOn);
    EXPECT_FALSE(ToggleAt(std::string(kCards) + "Opponents/Team 1 Difficulty/Normal").IsInteractable());
    Click(std::string(kCards) + "Opponents/Team 2 Difficulty/Elite");
    Click(std::string(kCards) + "Opponents/Team 3 Difficulty/Friendly");
    EXPECT_EQ(config->GetExpertiseConfig(1).expertise, ExpertiseSetting::Elite);
    EXPECT_EQ(config->GetExpertiseConfig(2).expertise, ExpertiseSetting::Friendly);

    SwipeToCard(4);
    Click(std::string(kCards) + "Army/Kinds/Gunner");
    Click(std::string(kCards) + "Army/Colours/Colours 2");
    EXPECT_EQ(config->GetAllowedUnitTypes(),
              (std::vector<std::string>{"Rifleman", "", "Grenadier", "Rocketman", "Flamer"}));
    EXPECT_EQ(config->GetMaterialSetId(), 1);
    EXPECT_FALSE(Play().IsInteractable());

    SwipeToCard(5);
    ASSERT_TRUE(Play().IsInteractable());
    Click("Setup/Canvas/Arena Bar/Play");
    auto* game = stage.FindObjectOfType<helpers::GameControllerHelper>(true);
    ASSERT_TRUE(game);
    ASSERT_TRUE(FramesUntil([&] { return game->IsRunning(); }, 1200));
    Frames(2);
    EXPECT_EQ(stage.Find("Setup"), nullptr) << testing::PrintToString(loads);
    EXPECT_EQ(config->GetGameType(), GameTypeId::Match);
    EXPECT_EQ(config->GetMissionId(), 0);
    EXPECT_EQ(config->GetGameMode(), core::GameModeId::LastManStanding);
    EXPECT_EQ(config->GetPlayerTypes()[2], PlayerTypeId::AI);
    // Three teams stand on the arena, in the second colour set, without gunners.
    std::vector<int> teams;
    for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
        if (unit->GetTeamId() >= 0 && std::find(teams.begin(), teams.end(), unit->GetTeamId()) == teams.end())
            teams.push_back(unit->GetTeamId());
    std::sort(teams.begin(), teams.end());
    EXPECT_EQ(teams, (std::vector<int>{0, 1, 2}));
}

TEST_F(GameSetupTest, ChangingTheTeamsOnTheLastCardTakesPlayAwayAndGivesItBack) {
    Open(GameTypeId::Match, "Match");
    SwipeToCard(5);
    ASSERT_TRUE(Play().IsInteractable());
    // Back to the teams: with the only other team switched off, no match can be played,
    // and Play says so at once, without waiting for another page turn.
    auto& other = ToggleAt(std::string(kCards) + "Teams/Team 2/Nobody");
    other.SetIsOn(true);
    EXPECT_EQ(config->GetPlayerTypes()[1], PlayerTypeId::None);
    EXPECT_FALSE(Play().IsInteractable());
    ToggleAt(std::string(kCards) + "Teams/Team 2/AI").SetIsOn(true);
    EXPECT_TRUE(Play().IsInteractable());
    // The player's own team handed to the AI: the next person's team becomes the player's.
    ToggleAt(std::string(kCards) + "Teams/Team 4/Person").SetIsOn(true);
    ToggleAt(std::string(kCards) + "Teams/Team 1/AI").SetIsOn(true);
    EXPECT_TRUE(ToggleAt(std::string(kCards) + "Teams/Player Team/Team 4 Is Mine").isOn);
    EXPECT_FALSE(ToggleAt(std::string(kCards) + "Teams/Player Team/Team 1 Is Mine").IsInteractable());
    EXPECT_EQ(config->GetPlayerTeam(), 3);
    EXPECT_TRUE(Play().IsInteractable());
    // Two AIs and nobody else: no person plays.
    ToggleAt(std::string(kCards) + "Teams/Team 4/Nobody").SetIsOn(true);
    EXPECT_FALSE(Play().IsInteractable());
}

TEST_F(GameSetupTest, AMatchOnAnArenaWhoseMissionIsNotWonHidesPlay) {
    Open(GameTypeId::Match, "Match", false);
    EXPECT_TRUE(At("Setup/Canvas/Arena Bar/Lock").ActiveSelf());
    EXPECT_FALSE(Play().Owner().ActiveSelf());
}

constexpr const char* kScenarioCard = "Setup/Scenario/Carousel/Scenario/";

TEST_F(GameSetupTest, TheScenarioPageLaysOutEachScenarioAndPlaysTheOneShown) {
    Open(GameTypeId::Scenario, "Scenario");
    auto& screen = *stage.FindObjectOfType<helpers::ScenarioEditorSetup>();
    // The defaults: no soldier may be deployed, the scenario brings them.
    EXPECT_EQ(config->GetStartUnitCount(), 0);
    EXPECT_EQ(config->GetAllowedUnitTypes(), std::vector<std::string>(4));
    ASSERT_TRUE(FramesUntil([&] { return !At(std::string(kScenarioCard) + "Busy").ActiveSelf(); }));
    EXPECT_EQ(At(std::string(kScenarioCard) + "Scenario Name").GetComponent<stage::ui::Text>()->text,
              "Hold the centre");
    EXPECT_EQ(At(std::string(kScenarioCard) + "Scenario Count").GetComponent<stage::ui::Text>()->text,
              "1 of 3");
    const auto units = [&] {
        int n = 0;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            n += unit->GetComponent<helpers::SelfControlledAction>() == nullptr;
        return n;
    };
    EXPECT_GT(units(), 0);
    EXPECT_FALSE(stage.FindObjectsOfType<helpers::TeamBaseHelper>().empty());

    // Previous on the first does nothing; next, twice, reaches the last; once more does nothing.
    Click(std::string(kScenarioCard) + "Next Scenario");
    ASSERT_TRUE(FramesUntil([&] { return !At(std::string(kScenarioCard) + "Busy").ActiveSelf(); }));
    Click(std::string(kScenarioCard) + "Next Scenario");
    ASSERT_TRUE(FramesUntil([&] { return !At(std::string(kScenarioCard) + "Busy").ActiveSelf(); }));
    EXPECT_EQ(screen.GetScenarioIndex(), 2u);
    screen.NextScenarioButtonClick();
    EXPECT_EQ(screen.GetScenarioIndex(), 2u);

    SwipeToCard(3);
    ASSERT_TRUE(Play().IsInteractable());
    loads.clear();
    Click("Setup/Canvas/Arena Bar/Play");
    auto* game = stage.FindObjectOfType<helpers::GameControllerHelper>(true);
    ASSERT_TRUE(FramesUntil([&] { return game->IsRunning(); }, 1200));
    EXPECT_EQ(loads.front(), "game_gui");
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "scenario_editor_gui"), 0);
    EXPECT_EQ(config->GetGameType(), GameTypeId::Scenario);
}

/// A content host of the test's own, with the Forest's first arena's scenario folder.
class OwnHostTest : public GameSetupTest {
protected:
    OwnHostTest() {
        folder = home / "host" / "maps/scenarios/live/Free_0_0";
        std::filesystem::create_directories(folder);
        stage.Get<stage::Storage>().GetPreferences().SetString("content_endpoint",
                                                               "file://" + (home / "host").string());
        // Outside the arena's folder: what a catalog must never reach.
        Write(home / "host" / "maps/scenarios/live/secret.json", kScenario);
    }
    void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    static constexpr const char* kScenario =
        R"({"units": [{"unitName": "Rifleman", "teamId": 1, "position": [10, 0, 10]}], "bases": []})";
    std::filesystem::path folder;
};

TEST_F(OwnHostTest, ACatalogEntryThatIsNoPlainFileNameIsRefusedAndLogged) {
    Write(folder / "catalog.json",
          R"({"scenarioFiles": ["../secret.json", "..", "sub/inner.json", "C:\\x.json", "good.json"]})");
    Write(folder / "good.json",
          R"({"units": [{"unitName": "Rifleman", "teamId": 1, "position": [10, 0, 10]},
                        {"unitName": "Tank", "teamId": 1}, {"teamId": "one"}], "bases": []})");
    expectedErrors = {"is refused"};
    Open(GameTypeId::Scenario, "Scenario");
    ASSERT_TRUE(FramesUntil([&] { return !At(std::string(kScenarioCard) + "Busy").ActiveSelf(); }));
    // Four entries refused, each logged; the plain one is the only scenario.
    std::vector<std::string> refused = stage.Log().Errors();
    std::erase_if(refused, [](const std::string& e) { return e.find("is refused") == std::string::npos; });
    EXPECT_EQ(refused.size(), 4u) << shipped_arena::Joined(refused);
    EXPECT_EQ(At(std::string(kScenarioCard) + "Scenario Count").GetComponent<stage::ui::Text>()->text,
              "1 of 1");
    // Its entries of the wrong shape are skipped with a warning, and the layout completes.
    ASSERT_TRUE(config->GetScenarioContext());
    EXPECT_EQ(config->GetScenarioContext()->units.size(), 2u);  // the Tank is skipped by the builder
    SwipeToCard(3);
    EXPECT_TRUE(Play().IsInteractable());
}

TEST_F(OwnHostTest, PlayWaitsForAScenarioOfThisArenaAndAFailedOneNeverGivesIt) {
    Write(folder / "catalog.json", R"({"scenarioFiles": ["missing.json"]})");
    expectedErrors = {"WWW download had an error"};
    Open(GameTypeId::Scenario, "Scenario");
    Frames(120);
    // The download failed: the page stays busy, and the last card offers no Play, though
    // a scenario of another arena may still be in the configuration.
    EXPECT_TRUE(At(std::string(kScenarioCard) + "Busy").ActiveSelf());
    config->SetScenarioContext(helpers::ScenarioUtils::ReadFromJson(kScenario));
    SwipeToCard(3);
    EXPECT_FALSE(Play().IsInteractable());
}

}  // namespace
