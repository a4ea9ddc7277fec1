// The fade, the spinner and the set-up errors of the in-game views, each on a small
// canvas of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "helpers/views/exit_app_view_helper.h"
#include "helpers/views/fade_out_transition_helper.h"
#include "helpers/views/wait_progress_view.h"
#include "in_game_views.h"
#include "stage/ui/image.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

using in_game_views::Tick;

// The opening of a scene, left unfinished on purpose: each test appends the children of the canvas
// and then closes the children, the canvas, the object list and the scene with "]}]}".
constexpr const char* kCanvas = R"({"objects": [{"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [)";

TEST(FadeOutTransition, FadesAtItsSpeedFromTheForcedStartAndCompletesOnce) {
    ::stage::Stage stage;
    stage.GetScenes().LoadFromText("fade", std::string(kCanvas) + R"(
      {"name": "Cover", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"colour": [0.2, 0.3, 0.4, 0.5]}},
        {"type": "FadeOutTransitionHelper", "fields": {"fadeOutImage": "Canvas/Cover"}}]}]}]})");
    auto* fade = stage.FindObjectOfType<helpers::FadeOutTransitionHelper>();
    auto* image = fade->GetFadeOutImage();
    // Fading in takes the image's alpha from 0 to 1 and fading out from 1 to 0. Each pass first
    // sets the alpha to the end value, so a fade that did not force its start would have nothing
    // to do.
    for (const bool in : {true, false}) {
        SCOPED_TRACE(in ? "in" : "out");
        int completed = 0;
        image->colour.a = in ? 1.0f : 0.0f;  // the start is forced whatever the alpha
        const double start = stage.GetClock().Time();
        double done = -1;
        // Holds references to locals of this pass, so the fade has to complete before the pass
        // ends; the 45 frames below see to that.
        auto complete = [&] {
            ++completed;
            done = stage.GetClock().Time();
        };
        if (in)
            fade->StartFadeIn(2, complete);
        else
            fade->StartFadeOut(2, complete);
        EXPECT_NEAR(image->colour.a, in ? 0.0f : 1.0f, 0.05f);
        // At speed 2 the full range of 1 takes 0.5 s, or 30 frames. The 15 frames left over would
        // reveal a second completion.
        Tick(stage, 45);
        EXPECT_EQ(completed, 1);
        // The fade can complete only on a frame, so the time may be off by a frame and a half.
        EXPECT_NEAR(done - start, 0.5, 1.5 / 60);
        // Compared exactly: the alpha must stop on 0 or 1 without overshooting, and the red, green
        // and blue from the scene must be untouched.
        EXPECT_EQ(image->colour, (::stage::Vec4{0.2f, 0.3f, 0.4f, in ? 1.0f : 0.0f}));
    }
}

TEST(WaitProgressView, TurnsThirtyDegreesATenthOfASecondFromNoTurnEachTimeItShows) {
    // The shipped spinner's ring of dots.
    ::stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
    stage.GetScenes().LoadFromText("spinner", std::string(kCanvas) + R"(
      {"name": "Timer", "components": [{"type": "RectTransform"},
        {"type": "WaitProgressView", "fields": {"timerImage": "Canvas/Timer/Spinner"}}],
       "children": [{"template": "gui/wait_progress", "name": "Spinner"}]}]}]})");
    auto* view = stage.FindObjectOfType<helpers::WaitProgressView>();
    ::stage::Object& spinner = *stage.Find("Canvas/Timer/Spinner");
    auto lead = [&] {
        // The brightest dot is where the turn has got to.
        int best = -1;
        float alpha = -1;
        for (int i = 0; i < 12; ++i) {
            const float a =
                spinner.FindChild("Dot " + std::to_string(i))->GetComponent<::stage::ui::Image>()->colour.a;
            // The strict comparison keeps the lowest index when two dots are equally bright.
            if (a > alpha) {
                alpha = a;
                best = i;
            }
        }
        return best;
    };
    // Frames of 1/32 s: the tenth of a second runs out on every fourth.
    auto frames = [&](int count) {
        // Three frames make 0.09375 s, just short of a tenth, and the fourth makes 0.125 s. The
        // surplus is not carried over: 28 frames are 0.875 s but give 7 steps, not 8.
        for (int i = 0; i < count; ++i)
            stage.Tick(1.0f / 32);
    };
    view->Show();
    EXPECT_EQ(view->GetAngle(), 0);
    EXPECT_EQ(lead(), 0);
    frames(3);
    EXPECT_EQ(view->GetAngle(), 0);
    frames(1);
    EXPECT_NEAR(view->GetAngle(), -30, 0.01f);
    EXPECT_EQ(lead(), 1);
    frames(24);  // six steps more
    // Seven steps of 30 degrees in all. The angle counts downwards while the index of the
    // brightest dot goes up by one a step.
    EXPECT_NEAR(view->GetAngle(), -210, 0.01f);
    EXPECT_EQ(lead(), 7);

    view->Hide();
    // Long enough for two steps if the spinner were still turning.
    frames(8);
    EXPECT_NEAR(view->GetAngle(), -210, 0.01f);  // a hidden spinner rests
    view->Show();
    EXPECT_EQ(view->GetAngle(), 0);
    EXPECT_EQ(lead(), 0);
    EXPECT_TRUE(view->IsShown());
}

TEST(ExitAppView, CancelClosesTheDialogAndConfirmAsksTheStageToQuit) {
    ::stage::Stage stage;
    stage.GetScenes().LoadFromText("menu", std::string(kCanvas) + R"(
      {"name": "Quit", "components": [{"type": "RectTransform", "fields": {"size": [400, 200]}},
         {"type": "Image"},
         {"type": "ExitAppViewHelper", "fields": {"cancelButton": "Canvas/Quit/No", "confirmButton": "Canvas/Quit/Yes"}}],
       "children": [
         {"name": "No", "components": [{"type": "RectTransform", "fields": {"position": [-100, 0]}},
           {"type": "Image"}, {"type": "Button"}]},
         {"name": "Yes", "components": [{"type": "RectTransform", "fields": {"position": [100, 0]}},
           {"type": "Image"}, {"type": "Button"}]}]}]}]})");
    Tick(stage);
    // The dialog is already inactive by now, so the search is told to include inactive objects.
    auto* dialog = stage.FindObjectOfType<helpers::ExitAppViewHelper>(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Owner().ActiveSelf()) << "the dialog hides itself when it starts";
    // Opens the dialog as the exit button would; ClickObject finds only what shows, so the dialog
    // must be open before either answer can be clicked.
    dialog->HandleExitButtonClick();
    Tick(stage);
    ASSERT_TRUE(in_game_views::ClickObject(stage, "Canvas/Quit/No"));
    EXPECT_FALSE(dialog->Owner().ActiveSelf());
    EXPECT_FALSE(stage.QuitRequested());
    dialog->Show();
    ASSERT_TRUE(in_game_views::ClickObject(stage, "Canvas/Quit/Yes"));
    EXPECT_TRUE(stage.QuitRequested());
}

// Loading the scene is enough to raise the error; no frame is run. Just one error is expected, so
// a view with several pieces missing names the first and stops.
TEST(InGameViewSetUp, AMissingPieceIsNamedWhenTheViewWakes) {
    struct Case {
        const char* components;
        const char* message;
    };
    // The cases with fields fill in the first piece so that the check gets as far as the next one.
    // "Canvas/View" can stand in for a button because the object under test carries a Button
    // itself.
    const Case cases[] = {
        {R"({"type": "GameGUIHelper"})", "The Game GUI Canvas Group has not been assigned."},
        {R"({"type": "ExitGameViewHelper"})", "The Exit Button has not been assigned."},
        {R"({"type": "ExitGameViewHelper", "fields": {"exitButton": "Canvas/View"}})",
         "The Cancel Button has not been assigned."},
        {R"({"type": "ExitAppViewHelper", "fields": {"cancelButton": "Canvas/View"}})",
         "The Confirm Button has not been assigned."},
        {R"({"type": "PlayerInputModeButtonHelper"})", "The Button component has not been assigned."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        ::stage::Stage stage;
        // Errors stay readable through Errors() without any sink, which is what the checks below
        // rely on.
        stage.Log().ClearSinks();
        stage.GetScenes().LoadFromText("view", std::string(kCanvas) + R"({"name": "View", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, )" +
                                                   c.components + "]}]}]}");
        ASSERT_EQ(stage.Log().Errors().size(), 1u);
        EXPECT_NE(stage.Log().Errors()[0].find(c.message), std::string::npos) << stage.Log().Errors()[0];
    }
}

}  // namespace
