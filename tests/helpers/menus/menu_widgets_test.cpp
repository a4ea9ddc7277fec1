// The menu widgets: one panel at a time, the canvas scalers, the fade to black, the
// option sections by game type, and what goes when the in-game interface loads.

#include "helpers/views/menu_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_config/game_type_id.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/views/menu_motion_widgets.h"
#include "helpers/views/menu_toggle_helper.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/scroll_rect.h"
#include "stage/ui/ui.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::GameTypeId;

// Sixty of these frames make one second, and the fade and swipe hint tests below count their times
// in them.
void Tick(stage::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(1.0f / 60);
}

class MenuWidgetsTest : public testing::Test {
protected:
    MenuWidgetsTest() { stage.Log().ClearSinks(); }
    // None of these tests provokes an error, so a single logged one, such as scene text that
    // cannot be read, fails the test it happened in.
    ~MenuWidgetsTest() override { EXPECT_EQ(stage.Log().ErrorCount(), 0); }
    // Walks the root objects without asking whether they are active, so it also finds panels that
    // start hidden. Loaded scenes come before the kept one, and an unknown name throws.
    stage::Object& Root(const std::string& name) {
        for (stage::Scene* scene : stage.GetScenes().Loaded())
            for (stage::Object* root : scene->RootObjects())
                if (root->Name() == name)
                    return *root;
        for (stage::Object* root : stage.GetScenes().KeptScene().RootObjects())
            if (root->Name() == name)
                return *root;
        throw std::runtime_error("no " + name);
    }
    stage::Stage stage;
};

TEST_F(MenuWidgetsTest, PanelsShowOneAtATimeAndClosingOneBringsBackTheCore) {
    // Only Core is marked as the core panel, and it is the only one that starts active.
    stage.GetScenes().LoadFromText("menu", R"({"objects": [
        {"name": "Core", "components": [{"type": "MenuToggleHelper", "fields": {"isCoreMenu": true}}]},
        {"name": "Settings", "active": false, "components": [{"type": "MenuToggleHelper"}]},
        {"name": "Rewards", "active": false, "components": [{"type": "MenuToggleHelper"}]}]})");
    Tick(stage, 1);
    auto toggle = [&](const char* name) { return Root(name).GetComponent<MenuToggleHelper>(); };
    // Joins the names of all active panels, so a comparison with one name also proves that the
    // others are closed: two open panels would read "Core Settings".
    auto shown = [&] {
        std::string out;
        for (const char* name : {"Core", "Settings", "Rewards"})
            if (Root(name).ActiveSelf())
                out += out.empty() ? name : std::string(" ") + name;
        return out;
    };
    EXPECT_EQ(shown(), "Core");

    toggle("Settings")->OnShow();
    toggle("Settings")->Show();
    EXPECT_EQ(shown(), "Settings");
    // Rewards is opened from Settings and not from Core. That makes the last check tell something:
    // going back one step would show Settings, going back to the core shows Core.
    toggle("Rewards")->OnShow();
    toggle("Rewards")->Show();
    EXPECT_EQ(shown(), "Rewards");
    toggle("Rewards")->OnShow();  // already open: nothing else changes
    EXPECT_EQ(shown(), "Rewards");

    toggle("Rewards")->Hide();
    toggle("Rewards")->OnHide();
    EXPECT_EQ(shown(), "Core") << "the core panel comes back, not the one opened before";
}

TEST_F(MenuWidgetsTest, TheCanvasScalersFollowTheScreensAspect) {
    stage.GetScenes().LoadFromText("canvas", R"({"objects": [
        {"name": "Flat", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [1480, 720]}},
          {"type": "DynamicCanvasScaler"}]},
        {"name": "World", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"space": "world"}},
          {"type": "DynamicWorldCanvasScaler"}]}]})");
    // The expected height is the reference width divided by the aspect and by 0.9: for 2000 by
    // 1000 the aspect is 2, and 1480 / 2 / 0.9 = 822.22. The expected world scale is the aspect
    // relative to that of 3700 by 1800: 2 / 2.0556 = 0.97297. For 1280 by 720 the two give 925 and
    // 0.86486.
    struct Case {
        float width, height, referenceHeight, worldScale;
    };
    for (const Case c :
         {Case{3700, 1800, 800, 1}, Case{2000, 1000, 822.22f, 0.97297f}, Case{1280, 720, 925, 0.86486f}}) {
        SCOPED_TRACE(c.width);
        // The scene is loaded once and only the screen changes, so the scalers must follow a new
        // size within a frame and not just read it at their start. Each result must also come from
        // the screen alone and not build on the one before.
        stage.Get<stage::ui::Ui>().SetScreenSize({c.width, c.height});
        Tick(stage, 1);
        const auto* flat = Root("Flat").GetComponent<stage::ui::Canvas>();
        EXPECT_NEAR(flat->referenceResolution.y, c.referenceHeight, 0.05f);
        EXPECT_EQ(flat->referenceResolution.x, 1480) << "the width stays";
        const stage::Vec3 scale = Root("World").GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.worldScale, 1e-4f);
        EXPECT_NEAR(scale.y, c.worldScale, 1e-4f);
        // The world canvas is scaled in its own plane only; the depth keeps its 1.
        EXPECT_EQ(scale.z, 1);
    }
}

TEST_F(MenuWidgetsTest, TheFadeToBlackDarkensSoonerAtALowerSpeedButGoesOnAfterTheSameSecond) {
    for (const float speed : {1.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        // Single replaces the scene of the previous speed, so the two lookups below find the fade
        // and the image of this round, with the image transparent again.
        stage.GetScenes().LoadFromText(
            "fade",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"name": "Black", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"colour": [0, 0, 0, 0]}},
            {"type": "FadeToBlack", "fields": {"fadeToBlackImage": "Canvas/Black", "fadeSpeed": )" +
                std::to_string(speed) + "}}]}]}]}",
            stage::LoadMode::Single);
        auto* fade = stage.FindObjectOfType<FadeToBlack>();
        auto* image = stage.FindObjectOfType<stage::ui::Image>();
        // The -1 means not seen yet. Each frame number is written once, so it names the first
        // frame of its state and not the last.
        int completed = 0, opaqueFrame = -1, completeFrame = -1;
        fade->StartFadeToBlack([&] { ++completed; });
        // Ninety frames run half a second past the expected end, which leaves time for a second
        // call of the callback to show up in the count.
        for (int frame = 1; frame <= 90; ++frame) {
            Tick(stage, 1);
            if (opaqueFrame < 0 && image->colour.a >= 1)
                opaqueFrame = frame;
            if (completeFrame < 0 && completed)
                completeFrame = frame;
        }
        EXPECT_EQ(completed, 1);
        // Completion is tied to time, not to the image: the screen is black after about 12 or 9
        // frames, and the callback still comes near frame 60, one second after the start.
        EXPECT_NEAR(completeFrame, 60, 2);
        EXPECT_NEAR(opaqueFrame, speed == 1.0f ? 12 : 9, 2);
    }
}

TEST_F(MenuWidgetsTest, TheOptionSectionOfTheConfiguredGameTypeShows) {
    // This scene has to stay loaded through the whole loop, as every round sets its type on the
    // same configuration object.
    stage.GetScenes().LoadFromText(
        "config", R"({"objects": [{"name": "Config", "components": [{"type": "GameConfigHelper"}]}]})");
    auto* config = helpers::GameConfigHelper::Instance(stage);
    ASSERT_NE(config, nullptr);
    struct Case {
        GameTypeId type;
        const char* shown;
    };
    // Scenario and ScenarioEditor share one section, and Unknown opens none, so the expected text
    // is empty there.
    for (const Case c : {Case{GameTypeId::Campaign, "Mission"}, Case{GameTypeId::Match, "Match"},
                         Case{GameTypeId::Multiplayer, "Multiplayer"}, Case{GameTypeId::Tutorial, "Tutorial"},
                         Case{GameTypeId::Scenario, "Scenario"}, Case{GameTypeId::ScenarioEditor, "Scenario"},
                         Case{GameTypeId::Unknown, ""}}) {
        SCOPED_TRACE(c.shown);
        // The type is set before the options load, because the manager picks its section while
        // loading: the sections are read below without a frame in between.
        config->SetGameType(c.type);
        stage.GetScenes().LoadFromText(
            "options",
            R"({"objects": [{"name": "Options", "components": [{"type": "GameOptionsManager", "fields": {
            "missionOptionsRoot": "Options/Mission", "matchOptionsRoot": "Options/Match", "multiplayerOptionsRoot": "Options/Multiplayer",
            "scenarioOptionsRoot": "Options/Scenario", "tutorialOptionsRoot": "Options/Tutorial"}}],
          "children": [{"name": "Mission", "active": false}, {"name": "Match", "active": false}, {"name": "Multiplayer", "active": false},
                       {"name": "Scenario", "active": false}, {"name": "Tutorial", "active": false}]}]})");
        // Collects each active section, so a wrong extra one shows up as "MissionMatch" instead of
        // passing unseen.
        std::string shown;
        for (const char* name : {"Mission", "Match", "Multiplayer", "Scenario", "Tutorial"})
            if (Root("Options").FindChild(name)->ActiveSelf())
                shown += name;
        EXPECT_EQ(shown, c.shown);
        // The next round loads an object of the same name, and Root returns the first match. The
        // old options must be gone by then, hence the unload and the frames after it.
        stage.GetScenes().Unload("options");
        Tick(stage, 2);
    }
}

TEST_F(MenuWidgetsTest, TheCommonCanvasIsKeptOnceAndGoesWithTheBackgroundSoldiersWhenTheGameInterfaceLoads) {
    const char* menu = R"({"objects": [
        {"name": "Common", "components": [{"type": "CommonCanvas"}, {"type": "DontDestroyOnLoadHelper"}],
         "children": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]},
        {"name": "Soldiers", "components": [{"type": "BackgroundSoldiersHelper"}, {"type": "DontDestroyOnLoadHelper"}]}]})";
    // Both scenes are put into the content because LoadNow loads by name, which lets the same menu
    // text be loaded twice.
    stage.GetContent().AddText("scenes/menu.json", menu);
    stage.GetContent().AddText("scenes/game_gui.json", R"({"objects": [{"name": "Game"}]})");
    stage.GetScenes().LoadNow("menu");
    CommonCanvas* first = CommonCanvas::Instance(stage);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetCanvas(), nullptr);

    // The kept canvas survives this load and meets a second one from the new scene. The pointer
    // comparison shows that the older one stays, and the count that the newcomer is removed.
    stage.GetScenes().LoadNow("menu");  // the next menu scene brings its own
    Tick(stage, 1);
    EXPECT_EQ(CommonCanvas::Instance(stage), first);
    EXPECT_EQ(stage.FindObjectsOfType<CommonCanvas>(true).size(), 1u);

    // Being kept across loads protects both objects from an ordinary load, so it is the arrival of
    // this particular scene that must remove them. From here on first may no longer be used.
    stage.GetScenes().LoadNow("game_gui");
    Tick(stage, 1);
    EXPECT_EQ(CommonCanvas::Instance(stage), nullptr);
    EXPECT_TRUE(stage.FindObjectsOfType<BackgroundSoldiersHelper>(true).empty());
}

TEST_F(MenuWidgetsTest, APageChangeRestartsTheSwipeHintsDelaySoTheHintStaysHidden) {
    stage.GetScenes().LoadFromText(
        "pages",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Pages", "components": [{"type": "RectTransform", "fields": {"size": [400, 200]}}, {"type": "PagedMenu"}],
        "children": [{"name": "One", "components": [{"type": "RectTransform"}]}, {"name": "Two", "components": [{"type": "RectTransform"}]},
                     {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "SwipeIndicatorHelper"}]}]}]}]})");
    auto* hint = stage.FindObjectOfType<SwipeIndicatorHelper>();
    auto* image = hint->Owner().GetComponent<stage::ui::Image>();
    EXPECT_EQ(image->colour.a, 0);
    // Six seconds are enough to use up the delay, so the check for 0 shows that it stops there and
    // does not run below.
    Tick(stage, 60 * 6);
    EXPECT_EQ(hint->GetSwipeDelay(), 0);
    // Moves to the second page, as pages count from 0.
    stage.FindObjectOfType<stage::ui::PagedMenu>()->SetCurrentPage(1, true);
    Tick(stage, 60);
    // One second after the page change 4 seconds are left, so the change has set the delay back to
    // 5. A delay that had not restarted would still read 0.
    EXPECT_NEAR(hint->GetSwipeDelay(), 4, 0.05f);
    EXPECT_EQ(image->colour.a, 0);
}

TEST_F(MenuWidgetsTest, ALoopingRowStepsItsItemsBackOnceTheContentHasMovedPastTheThreshold) {
    stage.GetScenes().LoadFromText(
        "row",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Row", "components": [{"type": "RectTransform", "fields": {"size": [400, 100]}},
          {"type": "ScrollRect", "fields": {"content": "Canvas/Row/Content", "horizontal": true, "vertical": false}}, {"type": "HorizontalLoopScrollRect"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"size": [1000, 100]}}],
          "children": [{"name": "A", "components": [{"type": "RectTransform", "fields": {"position": [0, 0]}}]},
                       {"name": "B", "components": [{"type": "RectTransform", "fields": {"position": [200, 0]}}]}]}]}]}]})");
    Tick(stage, 1);
    // Looks the item up by name at each call, so the positions read below are those after the
    // latest step.
    auto item = [&](const char* name) {
        return Root("Canvas")
            .FindChild(std::string("Row/Content/") + name)
            ->GetComponent<stage::ui::RectTransform>();
    };
    auto* row = stage.FindObjectOfType<stage::ui::ScrollRect>();
    row->SetOffset({80, 0});  // the content 80 to the left: within the threshold
    Tick(stage, 1);
    EXPECT_EQ(item("A")->position.x, 0);
    // The distance counts from the last recorded offset. The 80 above made no step and left the
    // record at 0, so this is a move of 130 and not of 50; it passes the threshold and shifts both
    // items by 100, from 0 to 100 and from 200 to 300.
    row->SetOffset({130, 0});
    Tick(stage, 1);
    EXPECT_EQ(item("A")->position.x, 100);
    EXPECT_EQ(item("B")->position.x, 300);
    // The step has moved the record to 130, so returning to 0 is again a move of 130, now the
    // other way. The items go back by the same 100 and A ends where it began.
    row->SetOffset({0, 0});  // back by 130 from the new record
    Tick(stage, 1);
    EXPECT_EQ(item("A")->position.x, 0);
}

}  // namespace
