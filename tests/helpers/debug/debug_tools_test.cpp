/*
 * Drives the debug tools as a player would, with key events, button clicks and slider moves, and
 * checks the texts they show and the values they change. The fixture prepares a stage with the
 * shipped content, and each of its tests loads a scene or starts a match and then presses F3 to
 * show the tools, since hidden ones cannot be found by path. The last test stands apart and covers
 * the drawing and logging helpers on a bare stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "../games/shipped_arena.h"
#include "core/game_config/player_type_id.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/touch_player_camera_input_helper.h"
#include "helpers/debug/debug_helper.h"
#include "helpers/debug/debug_panel_toggle_helper.h"
#include "helpers/debug/default_game_debug_gui_helper.h"
#include "helpers/debug/fps_counter_helper.h"
#include "stage/input/input.h"
#include "stage/render/line_renderer.h"
#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/ui/button.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::PlayerTypeId;

namespace {

constexpr float kFrame = 1.0f / 60;

/// The shipped start-up scene, with its hidden debug tools.
class DebugTools : public ::testing::Test {
protected:
    DebugTools() : stage(shipped_arena::Options()) {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
    }
    // Press and release are fed in separate frames, so that each call is a full key stroke and the
    // next call counts as a new press. Every call toggles the tools.
    void PressF3() {
        stage.Get<stage::Input>().Feed(stage::KeyEvent{stage::Key::F3, true});
        stage.Tick(kFrame);
        stage.Get<stage::Input>().Feed(stage::KeyEvent{stage::Key::F3, false});
        stage.Tick(kFrame);
    }
    // Null while the tools are hidden. `TextOf` and `Click` use the result unchecked, so they may
    // be called only after F3 has shown the panel.
    stage::Object* Find(const std::string& path) { return stage.Find("Debug Tools/" + path); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<stage::ui::Text>()->text; }
    void Click(const char* button) {
        Find("Panel/Speed/" + std::string(button))->GetComponent<stage::ui::Button>()->Click();
    }

    stage::Stage stage;
};

TEST_F(DebugTools, HiddenUntilF3ThenTheFrameRateCounts) {
    stage.GetScenes().LoadNow("preload");
    stage.Tick(kFrame);
    EXPECT_EQ(Find("FPS Counter"), nullptr);  // inactive objects are not found
    EXPECT_EQ(Find("Panel"), nullptr);

    PressF3();
    ASSERT_NE(Find("FPS Counter"), nullptr);
    ASSERT_NE(Find("Panel"), nullptr);
    EXPECT_EQ(TextOf("Panel/Title"), "Debug tools");
    // Two thirds of a second at a steady 1/60 s per frame, long enough for the counter to have
    // written its value.
    for (int frame = 0; frame < 40; ++frame)
        stage.Tick(kFrame);
    EXPECT_EQ(TextOf("FPS Counter/Value"), "60");

    stage.GetClock().SetTimeScale(0);  // a paused game: frames of no time, no NaN
    for (int frame = 0; frame < 40; ++frame)
        stage.Tick(kFrame);
    // With a time scale of 0 the frames take no game time; the counter has nothing to divide by
    // and keeps its last value.
    EXPECT_EQ(TextOf("FPS Counter/Value"), "60");
    stage.GetClock().SetTimeScale(1);

    PressF3();
    EXPECT_EQ(Find("FPS Counter"), nullptr);

    stage.GetScenes().LoadNow("preload");  // again, as before each battle: one set of tools stays
    stage.Tick(kFrame);
    // The tools are hidden at this point, so the search has to take in inactive objects; otherwise
    // it would miss them and a duplicate would go unnoticed.
    EXPECT_EQ(stage.FindObjectsOfType<helpers::DebugPanelToggleHelper>(true).size(), 1u);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::FPSCounterHelper>(true).size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(DebugTools, TheSpeedButtonsKeepTheTimeScaleBetweenOneAndTen) {
    stage.GetScenes().LoadNow("preload");
    stage.Tick(kFrame);
    PressF3();
    // The limit is compared with the scale before the step, not after it: 9.5 is below ten and
    // goes to 10.5, while 10 stays. Likewise 2 goes down to 1, but 1 and 0.5 stay where they are.
    const struct {
        float from;
        const char* button;
        float to;
    } cases[] = {{1, "Faster", 2}, {10, "Faster", 10},     {9.5f, "Faster", 10.5f}, {2, "Slower", 1},
                 {1, "Slower", 1}, {0.5f, "Faster", 1.5f}, {0.5f, "Slower", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        // Set directly for every case, so that none depends on the result of the one before.
        stage.GetClock().SetTimeScale(c.from);
        Click(c.button);
        EXPECT_FLOAT_EQ(stage.GetClock().TimeScale(), c.to);
    }
}

// In a match on the shipped arena: the sliders show the camera's and the touch gestures'
// values, and tune them.
TEST_F(DebugTools, TheCameraSlidersTuneTheRunningGamesCamera) {
    game::ConfiguredBattle battle(stage);
    ASSERT_TRUE(shipped_arena::StartMatch(
        stage, battle, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, 1,
        3));
    PressF3();
    auto* camera = stage.FindObjectOfType<varnholt::core::stage::CameraOrbitZoomPanHelper>();
    ASSERT_NE(camera, nullptr);
    // The label already shows the camera's own value, with three decimals, before any slider has
    // been moved.
    EXPECT_EQ(TextOf("Panel/Sliders/Orbit Smoothing/Value"),
              fmt::format("{:.3f}", camera->GetOrbitLerpSpeed()));

    // One call has to reach both the camera and the label: no tick follows before they are
    // checked.
    Find("Panel/Sliders/Zoom Smoothing/Slider")->GetComponent<stage::ui::Slider>()->SetValue(7.25f);
    EXPECT_FLOAT_EQ(camera->GetZoomLerpSpeed(), 7.25f);
    EXPECT_EQ(TextOf("Panel/Sliders/Zoom Smoothing/Value"), "7.250");

    // Includes inactive objects, so the gestures are found whether or not they are switched on.
    auto* touch = stage.FindObjectOfType<helpers::TouchPlayerCameraInputHelper>(true);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(TextOf("Panel/Sliders/Pan/Value"), fmt::format("{:.3f}", touch->GetPanDampening()));
    Find("Panel/Sliders/Orbit/Slider")->GetComponent<stage::ui::Slider>()->SetValue(0.8f);
    EXPECT_FLOAT_EQ(touch->GetOrbitDampeningX(), 0.8f);
    EXPECT_EQ(TextOf("Panel/Sliders/Orbit/Value"), "0.800");

    // Without the touch gestures the damping sliders have nothing to write to.
    stage.Destroy(touch->Owner());
    stage.Tick(kFrame);
    // Read after the gestures are gone. Moving the slider must then leave the label as it was and
    // log nothing, rather than show a value that was stored nowhere.
    const std::string before = TextOf("Panel/Sliders/Zoom/Value");
    Find("Panel/Sliders/Zoom/Slider")->GetComponent<stage::ui::Slider>()->SetValue(1.5f);
    EXPECT_EQ(TextOf("Panel/Sliders/Zoom/Value"), before);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST(DebugHelper, ALineShowsInItsColourForItsSecondsAndTheLogsTakeTheirLines) {
    stage::Stage stage;
    std::vector<base::LogRecord> logged;
    stage.Log().ClearSinks();
    stage.Log().AddSink([&logged](const base::LogRecord& record) { logged.push_back(record); });
    // Held as references that turn false on destruction, so the test can watch both lines vanish.
    // The two calls also cover both ways of giving points, as arrays and as vectors.
    base::Ref<stage::Object> line = &helpers::DebugHelper::DrawDebugLine(
        stage, std::array<float, 3>{0, 1, 0}, std::array<float, 3>{4, 1, 0}, {1, 0.5f, 0}, 0.5f);
    base::Ref<stage::Object> flash =
        &helpers::DebugHelper::DrawDebugLine(stage, stage::Vec3{0, 0, 0}, stage::Vec3{0, 2, 0}, {0, 1, 0}, 0);
    // Points and material are read through references into the living line, so these checks have
    // to come before the ticks that remove it.
    const auto& points = line->GetComponent<stage::LineRenderer>()->Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], stage::Vec3(4, 1, 0));
    const auto& material = line->GetComponent<stage::MeshRenderer>()->SharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->color, stage::Vec4(1, 0.5f, 0, 1));
    EXPECT_TRUE(material->unlit);

    // One tick of 0.1 s ends the line drawn for 0 seconds, but not the one drawn for 0.5.
    stage.Tick(0.1f);
    EXPECT_FALSE(flash);  // one frame
    EXPECT_TRUE(line);
    // Brings the total to 0.6 s. Stopping at exactly 0.5 would leave the result to the rounding of
    // the added steps.
    for (int i = 0; i < 5; ++i)
        stage.Tick(0.1f);
    EXPECT_FALSE(line);

    helpers::DebugHelper::PrintLog(stage, "a note");
    helpers::DebugHelper::PrintError(stage, "a fault");
    // Exactly two records: drawing the lines and removing them has logged nothing.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].level, base::LogLevel::Info);
    EXPECT_EQ(logged[0].message, "a note");
    EXPECT_EQ(logged[1].level, base::LogLevel::Error);
    EXPECT_EQ(stage.Log().ErrorCount(), 1u);
}

}  // namespace
