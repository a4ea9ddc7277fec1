// The shipped set-up screen over the shipped Forest: the campaign's cards and Play on
// the last one, the game it builds, the tutorials' lock and build, and Back, which
// always leaves for the screen before and takes the set-up screen and its preview along.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "core/game_config/expertise_setting.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/setup/arena_preview_gui_helper.h"
#include "helpers/setup/mission_setup_gui_helpers.h"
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
using core::GameTypeId;
using core::PlayerTypeId;

// Fixture for tests that drive the set-up screen as a player would: open it, click by object path,
// swipe between cards, and tick frames until something has happened. The stage, the configuration,
// the profile and the record of scene loads come from the base class.
class SetupScreenTest : public setup_screen::SetupScreenStage {
protected:
    void TearDown() override {
        // The count has to match exactly: with the default of zero any logged error fails the
        // test, and a test that announces an error fails just as well when that error does not
        // come.
        EXPECT_EQ(stage.Log().Errors().size(), expectedErrors) << shipped_arena::Joined(stage.Log().Errors());
    }

    /// The set-up screen of a game type over a map, as the map information panel or
    /// the main menu opens it, and ticks until the map's first arena shows.
    void Open(GameTypeId type, const std::string& map) {
        // The configuration is written before the scene is loaded, so it is in place whenever the
        // screen first reads it.
        config->SetGameType(type);
        config->SetMapSceneName(map);
        // Map type and campaign are set for a campaign only; a test that opens another game type
        // has to set whatever else it needs.
        if (type == GameTypeId::Campaign) {
            config->SetMapType(core::MapTypeId::Free);
            config->SetCampaignId(0);
        }
        stage.GetScenes().Load("mission_options_vr", stage::LoadMode::Single);
        // A failed ASSERT returns from this helper only, and the calling test carries on with its
        // next line.
        ASSERT_TRUE(FramesUntil([&] { return ArenaShown(); }));
        for (int i = 0; i < 60; ++i)  // the cards settle to their sizes
            Frame();
    }
    /// One easy swipe leftwards over the front card (a sixth of the screen's width in a
    /// quarter of a second), then the carousel settles.
    void SwipeToNextCard() {
        const stage::Vec2 from = OnScreen(Carousel().Page()->Owner());
        // The drag starts 100 to the right of the card's position and ends 113 to the left of it:
        // for a card at x = 640 it runs from 740 to 527 in 15 frames.
        testing_support::MouseDrag(stage, 0, {from.x + 100, from.y}, {-213, 0}, 15);
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    // Compared in TearDown, so a test may set it at any point before it ends.
    std::size_t expectedErrors = 0;
};

TEST_F(SetupScreenTest, ACampaignShowsTheArenaBehindItsCardsAndPlaysOnTheLastCard) {
    Open(GameTypeId::Campaign, "arena_forest");
    // The map replaced the menus; the screen stayed, with the campaign's section only.
    EXPECT_TRUE(stage.GetScenes().IsLoaded("arena_forest"));
    EXPECT_FALSE(stage.GetScenes().IsLoaded("mission_options_vr"));
    EXPECT_TRUE(At("Setup/Mission").ActiveSelf());
    EXPECT_FALSE(At("Setup/Tutorial").ActiveSelf());
    EXPECT_EQ(At("Setup/Canvas/Arena Bar/Arena Name").GetComponent<stage::ui::Text>()->text, "Forest");
    EXPECT_FALSE(At("Setup/Canvas/Arena Bar/Lock").ActiveSelf());
    // The written defaults: the player against one computer team of normal strength.
    EXPECT_EQ(config->GetMissionId(), 0);
    EXPECT_EQ(config->GetPlayerTypes()[0], PlayerTypeId::Human);
    EXPECT_EQ(config->GetPlayerTypes()[1], PlayerTypeId::AI);
    EXPECT_EQ(config->GetExpertiseConfig(1).expertise, core::ExpertiseSetting::Normal);

    // The choice lands in the configuration at once, for team index 1, the computer's; no page
    // turn or Play is needed to store it.
    Click("Setup/Mission/Carousel/Opponent/Choices/Elite");
    EXPECT_EQ(config->GetExpertiseConfig(1).expertise, core::ExpertiseSetting::Elite);

    // Play is visible from the first card on but cannot be pressed until the third and last, which
    // is why it is checked again on each card.
    ASSERT_TRUE(Play().Owner().ActiveInHierarchy());
    EXPECT_FALSE(Play().IsInteractable());
    SwipeToNextCard();
    EXPECT_EQ(Carousel().PageNumber(), 2);
    Click("Setup/Mission/Carousel/Army/Kinds/Flamer");
    // Switching a kind off keeps the list five entries long, so the other kinds hold their places.
    EXPECT_EQ(config->GetAllowedUnitTypes(),
              (std::vector<std::string>{"Rifleman", "Gunner", "Grenadier", "Rocketman", ""}));
    EXPECT_FALSE(Play().IsInteractable());
    SwipeToNextCard();
    ASSERT_EQ(Carousel().PageNumber(), 3);
    EXPECT_TRUE(Play().IsInteractable());

    Click("Setup/Canvas/Arena Bar/Play");
    EXPECT_FALSE(Play().IsInteractable());               // a second press cannot build twice
    EXPECT_FALSE(At("Setup/Canvas/Back").ActiveSelf());  // nor can Back leave under the game
    auto* game = stage.FindObjectOfType<helpers::GameControllerHelper>(true);
    ASSERT_TRUE(game);
    // The controller is found before the game runs, then polled, with a larger limit than the
    // other waits because the whole game is being built.
    ASSERT_TRUE(FramesUntil([&] { return game->IsRunning(); }, 1200));
    EXPECT_TRUE(stage.GetScenes().IsLoaded("game_gui"));
    EXPECT_EQ(stage.Find("Setup"), nullptr);
    EXPECT_EQ(stage.FindObjectOfType<helpers::ArenaPreviewGUIHelper>(true), nullptr);
    EXPECT_EQ(config->GetGameMode(), core::GameModeId::Campaign);
    EXPECT_EQ(config->GetPlayerTeam(), 0);
    // Building the game leaves the mission chosen on the screen unchanged.
    EXPECT_EQ(config->GetMissionId(), 0);
}

TEST_F(SetupScreenTest, AGameInterfaceThatCannotLoadLeavesPlayAndBackUsable) {
    // The JSON breaks off inside its array, so the scene cannot be parsed. It has to be in the
    // content before Play asks for it.
    stage.GetContent().AddText("scenes/game_gui.json", "{\"objects\": [");
    Open(GameTypeId::Campaign, "arena_forest");
    SwipeToNextCard();
    SwipeToNextCard();
    Click("Setup/Canvas/Arena Bar/Play");
    for (int i = 0; i < 120; ++i)  // the fade, then the failed load
        Frame();
    expectedErrors = 1;  // logged by the load
    // The press took both buttons away, as the campaign test shows; after the failed load they
    // must be back, or the player would be stuck on this screen.
    EXPECT_TRUE(Play().IsInteractable());
    EXPECT_TRUE(At("Setup/Canvas/Back").ActiveSelf());
    EXPECT_NE(stage.Find("Setup"), nullptr);
}

TEST_F(SetupScreenTest, TheLastCardOpensTheKitScreenOverTheSetUpScreenAndDoneClosesIt) {
    Open(GameTypeId::Campaign, "arena_forest");
    SwipeToNextCard();
    SwipeToNextCard();
    ASSERT_EQ(Carousel().PageNumber(), 3);
    Click("Setup/Mission/Carousel/Ready/Pack Kit");
    ASSERT_TRUE(FramesUntil([&] { return stage.GetScenes().IsLoaded("powerup_select"); }));
    Frame();
    // The kit scene is loaded while the set-up screen still exists, so the screen hides its own
    // canvas and cards and leaves just the overlay with Done.
    EXPECT_FALSE(At("Setup/Canvas").ActiveSelf());
    EXPECT_FALSE(At("Setup/Mission/Carousel").ActiveSelf());
    EXPECT_TRUE(At("Setup/Mission/Kit Overlay").ActiveSelf());

    Click("Setup/Mission/Kit Overlay/Done");
    ASSERT_TRUE(FramesUntil([&] { return !stage.GetScenes().IsLoaded("powerup_select"); }));
    EXPECT_TRUE(At("Setup/Canvas").ActiveSelf());
    EXPECT_TRUE(At("Setup/Mission/Carousel").ActiveSelf());
    EXPECT_FALSE(At("Setup/Mission/Kit Overlay").ActiveSelf());
    // Closing the kit screen brings back the last card, so Play can be pressed without swiping
    // again.
    EXPECT_TRUE(Play().IsInteractable());
}

TEST_F(SetupScreenTest, BackLeavesForTheMapSelectionAndTakesTheScreenAndItsPreviewAlong) {
    Open(GameTypeId::Campaign, "arena_forest");
    Click("Setup/Canvas/Back");
    ASSERT_TRUE(FramesUntil([&] { return stage.GetScenes().IsLoaded("map_selection_vr"); }));
    Frame();
    // The arena was loaded separately from the set-up screen, so both have to be gone, along with
    // the preview and the arena's own objects.
    EXPECT_FALSE(stage.GetScenes().IsLoaded("arena_forest"));
    EXPECT_EQ(stage.Find("Setup"), nullptr);
    EXPECT_EQ(stage.FindObjectOfType<helpers::ArenaPreviewGUIHelper>(true), nullptr);
    EXPECT_EQ(stage.FindObjectOfType<helpers::ArenaHelper>(true), nullptr);
}

TEST_F(SetupScreenTest, BackWhileTheMapIsStillLoadingEndsOnThePreviousScreenAlike) {
    // Open is not used here because it waits for the arena to show, and this test has to press
    // Back before that.
    config->SetGameType(GameTypeId::Campaign);
    config->SetMapSceneName("arena_forest");
    config->SetMapType(core::MapTypeId::Free);
    stage.GetScenes().Load("mission_options_vr", stage::LoadMode::Single);
    ASSERT_TRUE(FramesUntil([&] { return Get("Setup/Canvas/Back") != nullptr; }));
    Frame();
    // Guards the premise: if the arena were already showing, this would only repeat the test
    // above.
    ASSERT_FALSE(ArenaShown());
    At("Setup/Canvas/Back").GetComponent<stage::ui::Button>()->Click();
    // A fixed 300 frames instead of a wait for the map selection: such a wait would end as soon as
    // that screen appeared and miss an arena that finished loading after it.
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_TRUE(stage.GetScenes().IsLoaded("map_selection_vr"));
    EXPECT_FALSE(stage.GetScenes().IsLoaded("arena_forest"));
    EXPECT_EQ(stage.Find("Setup"), nullptr);
    EXPECT_EQ(stage.FindObjectOfType<helpers::ArenaPreviewGUIHelper>(true), nullptr);
    // Nothing of the arena's came after the screen it went back to.
    EXPECT_EQ(loads.back(), "map_selection_vr");
    EXPECT_FALSE(stage.GetScenes().IsLoaded("gaming_room_mobile"));
}

// The tutorials' map, here two lessons on the Forest's scene.
constexpr const char* kTutorialMap = R"({"objects": [{"name": "Lessons", "components": [
    {"type": "ArenaLoaderHelper", "fields": {"arenaSceneNames": ["arena_forest", "arena_forest"]}}]}]})";

TEST_F(SetupScreenTest, TheTutorialsLockEachLessonUntilTheOneBeforeIsDoneAndBuildWithTheirInterface) {
    // Both lessons use the same scene, so they differ by their index alone, which the screen
    // writes as the mission id.
    stage.GetContent().AddText("scenes/map_tutorials.json", kTutorialMap);
    // The Forest has no tutorial: the game's own interfaces stand in as plain scenes.
    for (const char* gui : {"game_gui", "tutorial_gui"})
        stage.GetContent().AddText(std::string("scenes/") + gui + ".json",
                                   R"({"objects": [{"name": "GUI"}]})");
    // With progress at 0, lesson 0 is open and lesson 1 is still locked.
    profile->SetCurrentTutorial(0);
    config->SetGameType(GameTypeId::Tutorial);
    stage.GetScenes().Load("mission_options_vr", stage::LoadMode::Single);
    // Waits only for the button to exist, not for the arena, to catch the moment when Play is
    // visible but has no arena to play on yet.
    ASSERT_TRUE(FramesUntil([&] { return Get("Setup/Canvas/Arena Bar/Play") != nullptr; }));
    Frame();
    EXPECT_TRUE(Play().Owner().ActiveInHierarchy());
    EXPECT_FALSE(Play().IsInteractable());
    ASSERT_TRUE(FramesUntil([&] { return ArenaShown(); }));
    EXPECT_TRUE(Play().IsInteractable());
    EXPECT_EQ(config->GetCampaignId(), -1);
    EXPECT_FALSE(At("Setup/Canvas/Arena Bar/Lock").ActiveSelf());

    Click("Setup/Canvas/Arena Bar/Next Arena");
    // The arena check alone could still be true for the first lesson right after the click; the
    // mission id tells that the second one has taken over.
    ASSERT_TRUE(FramesUntil([&] { return ArenaShown() && config->GetMissionId() == 1; }));
    EXPECT_TRUE(At("Setup/Canvas/Arena Bar/Lock").ActiveSelf());

    // Cleared so that the list compared below holds only what Play loads.
    loads.clear();
    Click("Setup/Canvas/Arena Bar/Play");
    ASSERT_TRUE(FramesUntil([&] { return stage.Find("Setup") == nullptr; }));
    // The order counts: the game's interface first, then the tutorial's. The arena is not among
    // them, as the one already on show is used.
    EXPECT_EQ(loads, (std::vector<std::string>{"game_gui", "tutorial_gui"}));
    EXPECT_EQ(config->GetGameMode(), core::GameModeId::Tutorial);
    EXPECT_EQ(config->GetMaterialSetId(), 0);
    EXPECT_EQ(config->GetMissionId(), 1);
    EXPECT_EQ(config->GetPlayerTypes()[1], PlayerTypeId::AI);
}

TEST_F(SetupScreenTest, BackFromTheTutorialsReturnsToTheMainMenu) {
    stage.GetContent().AddText("scenes/map_tutorials.json", kTutorialMap);
    // Only the game type is set here, with no map name, campaign or map type.
    config->SetGameType(GameTypeId::Tutorial);
    stage.GetScenes().Load("mission_options_vr", stage::LoadMode::Single);
    ASSERT_TRUE(FramesUntil([&] { return ArenaShown(); }));
    Click("Setup/Canvas/Back");
    // Where Back leads depends on the game type: a campaign returns to the map selection, a
    // tutorial to the main menu.
    ASSERT_TRUE(FramesUntil([&] { return stage.GetScenes().IsLoaded("main_menu_vr"); }));
    Frame();
    EXPECT_EQ(stage.Find("Setup"), nullptr);
    EXPECT_EQ(stage.FindObjectOfType<helpers::ArenaHelper>(true), nullptr);
}

}  // namespace
