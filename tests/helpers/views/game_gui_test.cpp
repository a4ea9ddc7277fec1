// The in-game views' root and the screen overlay in a match on the shipped arena.

#include <gtest/gtest.h>

#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_gui_helper.h"
#include "helpers/views/screen_overlay_helper.h"
#include "helpers/views/team_select_button.h"
#include "helpers/views/wait_progress_view.h"
#include "in_game_views.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/text.h"
#include "stage/world/scenes.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using in_game_views::Tick;

// Fixture holding one stage with the shipped arena's content and one battle on it. Group() and
// Overlay() dereference whatever they find without a check, so a test has to load the battle
// before calling either.
class GameGUI : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        settings.arenaScene = shipped_arena::kScene;
        settings.startUnitCount = 1;
    }
    void TearDown() override {
        // An error left in the stage's log fails the test even when its own expectations held; the
        // joined text is printed to show which one.
        EXPECT_TRUE(stage.Log().Errors().empty()) << shipped_arena::Joined(stage.Log().Errors());
    }
    ::stage::ui::CanvasGroup& Group() { return *stage.FindObjectOfType<GameGUIHelper>()->GetCanvasGroup(); }
    ::stage::Object& Overlay() { return *stage.Find("Game GUI/Screen Overlay"); }

    ::stage::Stage stage{shipped_arena::Options()};
    // Built from the stage and so declared after it: members are destroyed in reverse order, which
    // lets the stage outlive the battle.
    game::ConfiguredBattle battle{stage};
    game::BattleSettings settings;
};

TEST_F(GameGUI, TheViewsStayHiddenAndLetTouchesThroughUntilTheGameIsCreated) {
    // Loading without creating holds the battle between the two steps, the only time the hidden
    // state can be seen.
    battle.Load(settings);
    Tick(stage, 3);
    // Fatal on failure, because Group() dereferences this same lookup on the next line.
    ASSERT_NE(stage.FindObjectOfType<GameGUIHelper>(), nullptr);
    EXPECT_EQ(Group().alpha, 0);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_FALSE(Group().interactable);
    // Nothing of the views shows or takes the pointer: the overlay covers the whole
    // screen once shown, and here the centre of the screen is the arena's.
    EXPECT_FALSE(in_game_views::OnScreen(stage, "Screen Overlay"));
    // Half of 1280x720, the point a full-screen overlay would be sure to cover.
    EXPECT_FALSE(stage.Get<::stage::ui::Ui>().HitScreen({640, 360}));

    battle.Create();
    Tick(stage, 2);
    EXPECT_EQ(Group().alpha, 1);
    EXPECT_TRUE(Group().blocksRaycasts);
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(in_game_views::OnScreen(stage, "Screen Overlay"));
}

TEST_F(GameGUI, TheOverlayCoversTheBuildAndFadesOutOverOneSecondOnceItIsBuilt) {
    battle.Start(settings);
    Tick(stage, 2);
    ::stage::Object& cover = Overlay();
    ASSERT_NE(cover.GetComponent<helpers::ScreenOverlayHelper>(), nullptr);
    auto* message = cover.FindChild("Message")->GetComponent<::stage::ui::Text>();
    auto* spinner = cover.FindChild("Wait")->GetComponent<helpers::WaitProgressView>();
    EXPECT_EQ(message->text, "We are creating your game, please wait.");
    EXPECT_TRUE(message->Enabled());
    EXPECT_TRUE(spinner->IsShown());

    // The fade begins when the build completes: the line and the spinner go at once.
    int frames = 0;
    // The frame count is shared with the fade loop below, so build and fade together get about 900
    // frames. A build that never finishes ends this loop and then fails the assertion after it
    // instead of hanging.
    while (message->Enabled() && frames++ < 900)
        Tick(stage);
    ASSERT_FALSE(message->Enabled());
    EXPECT_FALSE(spinner->IsShown());
    EXPECT_TRUE(cover.ActiveSelf());
    // Taken from the stage's clock on the first frame that shows the message gone, so the speed of
    // the machine running the test doesn't affect the measured second.
    const double start = stage.GetClock().Time();
    while (cover.ActiveSelf() && frames++ < 900)
        Tick(stage);
    EXPECT_FALSE(cover.ActiveSelf());
    // Both ends of the fade are noticed only between ticks, hence a tolerance of two and a half
    // frames at 60 per second, about 0.042 s.
    EXPECT_NEAR(stage.GetClock().Time() - start, 1.0, 2.5 / 60);
    EXPECT_FALSE(in_game_views::OnScreen(stage, "Screen Overlay"));
}

TEST_F(GameGUI, WorldPointsLandInTheCanvasAtEveryScreenSize) {
    battle.Start(settings);
    for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
        Tick(stage);
    ASSERT_TRUE(battle.IsRunning());
    auto* gui = stage.FindObjectOfType<GameGUIHelper>();
    auto* camera =
        dynamic_cast<varnholt::core::stage::CameraHelper*>(battle.Manager()->GetCameraHelper().Get());
    ASSERT_NE(camera, nullptr);
    const ::stage::Vec3 world{3, 1, -5};
    // Both sizes are 16:9, so one scale serves both axes: 1280 / 1280 = 1 and 2560 / 1280 = 2.
    for (const ::stage::Vec2 screen : {::stage::Vec2{1280, 720}, ::stage::Vec2{2560, 1440}}) {
        SCOPED_TRACE(screen.x);
        stage.Get<::stage::ui::Ui>().SetScreenSize(screen);
        // The camera keeps a pixel size apart from the UI's screen size. If only one were changed,
        // the projected pixels and the canvas scale would belong to different screens.
        camera->GetCamera()->SetPixelSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Tick(stage);
        const ::stage::Vec3 pixels = camera->GetCamera()->WorldToScreenPoint(world);
        const ::stage::Vec3 local = gui->GetGetWorldPositionInCanvas(world);
        // The canvas keeps 1280x720 units; its local space starts at its centre.
        const float scale = screen.x / 1280;
        // On the 2560 wide screen, a point at pixel x 1600 gives 1600 / 2 - 640 = 160 canvas units
        // right of the centre.
        EXPECT_NEAR(local.x, pixels.x / scale - 640, 0.01f);
        EXPECT_NEAR(local.y, pixels.y / scale - 360, 0.01f);
        EXPECT_EQ(local.z, 0);
        // Takes no point of its own: it is expected to hold the unscaled pixels of the conversion
        // just made, so it has to be read after that call.
        EXPECT_EQ(gui->GetScreenPosition(), ::stage::Vec2(pixels.x, pixels.y));
    }
}

TEST_F(GameGUI, TeamButtonsOfTeamsOutsideTheGameStopAndTheOthersGiveTheirTeamTheTurn) {
    battle.Load(settings);
    // The buttons are loaded after the arena but before Create, so they already exist when the
    // game is created and its teams become known.
    stage.GetScenes().LoadFromText("team_buttons", R"({"objects": [{"name": "Teams", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Team 1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
          {"type": "TeamSelectButton", "fields": {"teamId": 1}}]},
        {"name": "Team 2", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
          {"type": "TeamSelectButton", "fields": {"teamId": 2}}]}]}]})");
    battle.Create();
    for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
        Tick(stage);
    ASSERT_TRUE(battle.IsRunning());
    auto* one = stage.Find("Teams/Team 1");
    auto* two = stage.Find("Teams/Team 2");
    EXPECT_TRUE(one->GetComponent<::stage::ui::Button>()->interactable);
    EXPECT_FALSE(two->GetComponent<::stage::ui::Button>()->interactable) << "two teams play: slot 2 is out";
    auto& turns = *battle.Manager()->GetTurnControllerHelper();
    // No team has the number -1, so the check at the end also fails if the event is never raised.
    int begun = -1;
    turns.OnTurnBegin().Add(
        [&](const varnholt::kestrane::core::TurnEventArgs& a) { begun = a.ActiveTeamId; });
    // Calls the handler directly, so neither the pointer nor the button's layout plays a part in
    // the result.
    one->GetComponent<helpers::TeamSelectButton>()->OnClick();
    EXPECT_EQ(turns.GetActiveTeamId(), 1);
    EXPECT_EQ(begun, 1);
}

}  // namespace
