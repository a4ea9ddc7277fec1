/*
 * Checks when a cut scene counts as ended: once as many reports have come in as it has parts, or
 * when it is stopped from outside. The first test builds scenes from text and reports for the
 * parts by hand, so no animation is involved. The second loads the shipped salute and lets its
 * clips play, counting frames until the end is announced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "helpers/cut_scenes/cut_scene_helper.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(CutScene, EndsWhenEveryPartHasReportedOrWhenStopped) {
    stage::Stage stage;
    // One cut scene with three parts as children, and one with none. The parts are plain animator
    // components without clips, so they complete only when the test says so.
    stage.GetContent().AddText("scenes/cut.json", R"({"objects": [
      {"name": "Three", "components": [{"type": "CutSceneHelper"}], "children": [
        {"name": "A", "components": [{"type": "CutSceneAnimatorHelper"}]},
        {"name": "B", "components": [{"type": "CutSceneAnimatorHelper"}]},
        {"name": "C", "components": [{"type": "CutSceneAnimatorHelper"}]}]},
      {"name": "Empty", "components": [{"type": "CutSceneHelper"}]}]})");
    stage.GetScenes().LoadNow("cut");
    auto* three = stage.Find("Three")->GetComponent<helpers::CutSceneHelper>();
    auto* empty = stage.Find("Empty")->GetComponent<helpers::CutSceneHelper>();
    int started = 0, ended = 0, emptyEnded = 0;
    three->OnCutSceneStarted().Add([&] { ++started; });
    three->OnCutSceneEnded().Add([&] { ++ended; });
    empty->OnCutSceneEnded().Add([&] { ++emptyEnded; });

    three->StartCuteScene();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(three->CutSceneStateName(), "Started");
    for (const char* part : {"Three/A", "Three/B"})
        stage.Find(part)->GetComponent<helpers::CutSceneAnimatorHelper>()->SetIsComplete();
    EXPECT_EQ(ended, 0) << "two of three parts";
    stage.Find("Three/C")->GetComponent<helpers::CutSceneAnimatorHelper>()->SetIsComplete();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(three->CutSceneStateName(), "Stopped");
    // A late report counts on and ends it again; stopping a stopped one still reports.
    stage.Find("Three/A")->GetComponent<helpers::CutSceneAnimatorHelper>()->SetIsComplete();
    EXPECT_EQ(ended, 2);
    three->StopCutScene();
    EXPECT_EQ(ended, 3);

    empty->StartCuteScene();
    for (int i = 0; i < 30; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(emptyEnded, 0) << "no parts: it never ends by itself";
    empty->StopCutScene();
    EXPECT_EQ(emptyEnded, 1);
    // The cut scene itself cannot be asked whether it is complete; the call throws whatever its
    // state, here after it has stopped.
    EXPECT_THROW(three->CutSceneIsComplete(), std::logic_error);
}

TEST(CutScene, TheShippedSaluteEndsWhenItsLongerPartsClipHasPlayed) {
    stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
    stage.GetContent().AddText("scenes/cut.json", R"({"objects": [{"template": "cut_scenes/salute"}]})");
    stage.GetScenes().LoadNow("cut");
    auto* salute = stage.FindObjectOfType<helpers::CutSceneHelper>();
    ASSERT_NE(salute, nullptr);
    // The parts are already counted when loading returns, before the first tick.
    EXPECT_EQ(salute->PartCount(), 2);
    int ended = 0;
    salute->OnCutSceneEnded().Add([&] { ++ended; });
    stage.Tick(kFrame);
    salute->StartCuteScene();
    int frames = 0;
    // `frames` ends as the number of ticks played; the limit of 300 keeps a salute that never ends
    // from blocking the run.
    for (; frames < 300 && ended == 0; ++frames)
        stage.Tick(kFrame);
    EXPECT_EQ(ended, 1);
    // The rise takes 1.2 s, the turn 0.8 s: it ends with the rise.
    EXPECT_GE(frames, 70);
    // At 60 frames a second 1.2 s are 72 frames, inside the range of 70 to 76. Ending with the
    // turn would give about 48.
    EXPECT_LE(frames, 76);
    // The riser has reached its final height, so the end was not announced before the longer clip
    // had run out.
    EXPECT_NEAR(stage.Find("Salute/Riser")->GetTransform().LocalPosition().y, 1.5f, 0.05f);
}

}  // namespace
