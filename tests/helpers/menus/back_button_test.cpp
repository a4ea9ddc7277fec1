// The back button: its two events around the load of the previous scene, and the
// screen it leaves, whether that screen was an ordinary scene or one kept across loads.

#include "helpers/views/back_button_gui_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/ui/button.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

// The frame length is fixed, so a number of frames stands for a known stretch of stage time
// whatever the speed of the machine.
void Tick(::stage::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(1.0f / 60);
}

// PREVIOUS is a marker that LoadScreen replaces with a scene name. The helper sits on the button
// object itself and still finds its button by path.
constexpr const char* kScreen = R"({"objects": [{"name": "Screen", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [{"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
    {"type": "DefaultBackButtonGUIHelper", "fields": {"previousSceneName": "PREVIOUS", "backButton": "Screen/Back"}}]}]}]})";

class BackButtonTest : public testing::Test {
protected:
    BackButtonTest() {
        stage.Log().ClearSinks();
        stage.GetContent().AddText("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    }
    // Runs after each test body, so a test that provokes a failed load must have set
    // expectedErrors by its end, and an error in another test fails it.
    ~BackButtonTest() override { EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors); }

    // Adds the screen beside whatever is loaded, then listens to both events. The listeners write
    // into this fixture, so events holds them in the order raised.
    helpers::BackButtonGUIHelper& LoadScreen(const std::string& previous, bool kept) {
        std::string json = kScreen;
        // The 8 is the length of the marker PREVIOUS; the two must change together.
        json.replace(json.find("PREVIOUS"), 8, previous);
        stage.GetScenes().LoadFromText("screen", json, ::stage::LoadMode::Additive);
        if (kept)
            stage.KeepAcrossLoads(*stage.Find("Screen"));
        auto* back = stage.FindObjectOfType<helpers::BackButtonGUIHelper>();
        back->OnBackButtonClick().Add([this] { events.push_back(Seen("click")); });
        back->OnPreviousSceneLoad().Add([this] { events.push_back(Seen("loaded")); });
        return *back;
    }
    // Looks at the scene list while the event is being raised, so the recorded text tells on which
    // side of the load the event fell.
    std::string Seen(const std::string& what) {
        return what + (stage.GetScenes().IsLoaded("menu") ? " after menu" : " before menu");
    }
    void PressBack() { stage.Find("Screen/Back")->GetComponent<::stage::ui::Button>()->Click(); }

    ::stage::Stage stage;
    std::vector<std::string> events;
    int expectedErrors = 0;
};

TEST_F(BackButtonTest, RaisesBothEventsAroundTheLoadAndRemovesTheScreenItCameFrom) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept screen" : "ordinary screen");
        events.clear();
        stage.GetScenes().LoadNow("menu");  // the map scene under a set-up screen, say
        // Loading the map as Single takes the menu away again. Without it the menu would already
        // be loaded at the press and the click would read "click after menu".
        stage.GetScenes().LoadFromText("map", R"({"objects": [{"name": "Map"}]})", ::stage::LoadMode::Single);
        LoadScreen("menu", kept);

        PressBack();
        // No frame has run since the press, so the click event comes from the press itself and the
        // load waits for the frames below.
        EXPECT_EQ(events, (std::vector<std::string>{"click before menu"}));
        Tick(stage, 5);

        EXPECT_EQ(events, (std::vector<std::string>{"click before menu", "loaded after menu"}));
        EXPECT_TRUE(stage.GetScenes().IsLoaded("menu"));
        EXPECT_FALSE(stage.GetScenes().IsLoaded("map"));
        EXPECT_EQ(stage.Find("Screen"), nullptr);
    }
}

TEST_F(BackButtonTest, APreviousSceneThatCannotLoadLeavesTheScreenToTryAgain) {
    LoadScreen("nowhere", false);
    expectedErrors = 1;
    PressBack();
    Tick(stage, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"click before menu"}));
    ASSERT_NE(stage.Find("Screen"), nullptr);

    PressBack();
    Tick(stage, 5);
    // The second entry is the second click: the button still answers, and the failed load again
    // raises no loaded event.
    EXPECT_EQ(events.size(), 2u);
    expectedErrors = 2;
}

}  // namespace
