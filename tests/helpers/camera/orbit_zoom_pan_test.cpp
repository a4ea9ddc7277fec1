// The orbit, zoom and pan camera driven by the stage's real mouse and touch input: a
// camera and its target over flat ground with one raised block, gestures fed as the
// window would feed them.

#include <gtest/gtest.h>

#include "support/mouse_drag.h"

#include <cmath>

#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/camera/mouse_player_camera_input_helper.h"
#include "helpers/camera/touch_player_camera_input_helper.h"
#include "stage/input/input.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::core::stage::CameraOrbitZoomPanHelper;
using varnholt::core::stage::CameraTargetHelper;

constexpr const char* kScene = R"({"layers": ["Map"], "objects": [
  {"name": "Ground", "layer": "Map", "position": [0, -0.5, 0], "scale": [400, 1, 400],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Block", "layer": "Map", "position": [100, 2, 0], "scale": [40, 4, 40],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Rig", "children": [
    {"name": "Camera", "position": [0, 40, -40], "components": [
      {"type": "CameraOrbitZoomPanHelper", "fields": {"cameraTarget": "Rig/Target",
        "cameraOrbitZoomController": {"paused": true}}}],
     "children": [
      {"name": "Mouse", "components": [{"type": "MousePlayerCameraInputHelper", "enabled": false,
        "fields": {"orbitSpeedX": 5, "orbitSpeedY": 5, "scrollSpeed": -800, "panDampening": 0.05}}]},
      {"name": "Touch", "components": [{"type": "TouchPlayerCameraInputHelper", "enabled": false,
        "fields": {"panDampening": 2}}]}]},
    {"name": "Target", "position": [0, 10, 0], "rotation": [30, 0, 0],
     "components": [{"type": "CameraTargetHelper"}]}]}]})";

class OrbitZoomPan : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        stage.GetContent().AddText("scenes/camera_rig.json", kScene);
        stage.GetScenes().LoadNow("camera_rig");
        Tick();  // the colliders reach the physics world
        orbit = stage.FindObjectOfType<CameraOrbitZoomPanHelper>();
        mouse = stage.FindObjectOfType<helpers::MousePlayerCameraInputHelper>(true);
        touch = stage.FindObjectOfType<helpers::TouchPlayerCameraInputHelper>(true);
        ASSERT_TRUE(orbit && mouse && touch);
        orbit->Init();
    }
    void TearDown() override { EXPECT_TRUE(stage.Log().Errors().empty()) << stage.Log().Errors().front(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    void Feed(const stage::InputEvent& event) { stage.Get<stage::Input>().Feed(event); }
    void MouseDrag(int button, std::array<float, 2> from, std::array<float, 2> by, int frames) {
        testing_support::MouseDrag(stage, button, from, by, frames);
    }
    void Touch(std::int64_t finger, stage::TouchPhase phase, std::array<float, 2> at) {
        Feed(stage::TouchEvent{finger, phase, at});
    }
    stage::Vec3 TargetPosition() const { return orbit->GetCameraTarget()->GetTransform().Position(); }
    float Yaw() const { return orbit->GetOrbitController().GetNextOrbitX(); }
    float Pitch() const { return orbit->GetOrbitController().GetNextOrbitY(); }

    stage::Stage stage;
    CameraOrbitZoomPanHelper* orbit = nullptr;
    helpers::MousePlayerCameraInputHelper* mouse = nullptr;
    helpers::TouchPlayerCameraInputHelper* touch = nullptr;
};

TEST_F(OrbitZoomPan, InitStandsTheTargetOnTheGroundAndKeepsTheCameraWhereItIs) {
    EXPECT_NEAR(TargetPosition().y, 8, 1e-3f);
    EXPECT_NEAR(orbit->GetZoomDistance(), std::hypot(32.0f, 40.0f), 1e-3f);
    EXPECT_NEAR(Pitch(), 30, 1e-3f);
    // Left alone, the camera settles behind the target along the target's angles.
    mouse->EnablePlayerInput();
    Tick(300);
    const stage::Vec3 camera = orbit->GetTransform().Position();
    EXPECT_NEAR(glm::distance(camera, TargetPosition()), orbit->GetZoomDistance(), 1e-2f);
    EXPECT_NEAR(orbit->GetTransform().EulerAngles().x, 30, 0.1f);
    EXPECT_GT(camera.y, TargetPosition().y);
}

TEST_F(OrbitZoomPan, ZoomStaysWithinTenAndTwoHundredFiftyWhateverTheConfiguredRange) {
    orbit->UnPause();
    orbit->DoZoom(1e6f);
    EXPECT_FLOAT_EQ(orbit->GetZoomDistance(), 250);
    orbit->DoZoom(-1e6f);
    EXPECT_FLOAT_EQ(orbit->GetZoomDistance(), 10);
    EXPECT_FLOAT_EQ(orbit->GetZoomDistanceMax(), 15);  // the configured range is only reported
}

TEST_F(OrbitZoomPan, TheMouseOrbitsWithTheLeftButtonAndZoomsWithTheWheel) {
    mouse->EnablePlayerInput();
    MouseDrag(0, {600, 300}, {100, 0}, 10);  // 100 pixels right: 10 axis units x 5 degrees
    EXPECT_NEAR(Yaw(), 50, 1e-3f);
    EXPECT_NEAR(Pitch(), 30, 1e-3f);
    MouseDrag(0, {600, 300}, {0, -2000}, 10);  // far down: the pitch stops at 80
    EXPECT_FLOAT_EQ(Pitch(), 80);
    Tick(400);
    EXPECT_NEAR(orbit->GetTransform().EulerAngles().x, 80, 0.5f);

    const float before = orbit->GetZoomDistance();
    Feed(stage::MouseWheelEvent{3});  // up: nearer
    Tick();
    EXPECT_NEAR(orbit->GetZoomDistance(), before - 3 * 0.1f * 800 * 3 / 60.0f, 1e-3f);
}

TEST_F(OrbitZoomPan, TheMousePansWithTheRightButtonOverTheMapWithinItsLimits) {
    mouse->EnablePlayerInput();
    MouseDrag(1, {600, 300}, {-400, 0}, 10);  // the map follows the pointer to the left
    EXPECT_GT(TargetPosition().x, 0.5f);
    // Held 1700 pixels left of the press, at 0.05: the target settles 85 to the right
    // of where it was, on the block, and rests 8 above it.
    const float x = TargetPosition().x;
    Feed(stage::MouseButtonEvent{1, true, {600, 300}});
    Tick();
    Feed(stage::MouseMoveEvent{{-1100, 300}});
    Tick(600);
    EXPECT_NEAR(TargetPosition().x, x + 85, 0.05f);
    EXPECT_NEAR(TargetPosition().y, 4 + 8, 0.05f);
    Feed(stage::MouseMoveEvent{{-20000, 300}});  // far beyond: it stops at 100
    Tick(600);
    EXPECT_NEAR(TargetPosition().x, 100, 1e-3f);
    EXPECT_NEAR(TargetPosition().z, 0, 1e-3f);
}

TEST_F(OrbitZoomPan, DisabledOrFrozenGesturesMoveNothingAndComeBackAfterwards) {
    mouse->EnablePlayerInput();
    Tick(120);
    mouse->DisablePlayerInput();  // as during a flight: paused, so the pose holds
    const stage::Vec3 pose = orbit->GetTransform().Position();
    MouseDrag(0, {600, 300}, {100, 0}, 10);
    orbit->DoZoom(100);
    orbit->DoPan({50, 8, 0}, 10, 10);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    EXPECT_EQ(orbit->GetTransform().Position(), pose);
    EXPECT_NEAR(TargetPosition().x, 0, 1e-4f);

    mouse->EnablePlayerInput();
    mouse->Freeze();  // as while a unit is held
    MouseDrag(0, {600, 300}, {100, 0}, 10);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    mouse->Unfreeze();
    MouseDrag(0, {600, 300}, {100, 0}, 10);
    EXPECT_NEAR(Yaw(), 50, 1e-3f);
}

TEST_F(OrbitZoomPan, OneFingerPansAndTwoFingersZoomAboveTheThreshold) {
    touch->EnablePlayerInput();
    Touch(1, stage::TouchPhase::Began, {600, 300});
    Tick();
    for (int i = 1; i <= 20; ++i) {
        Touch(1, stage::TouchPhase::Moved, {600.0f - 10 * i, 300});
        Tick();
    }
    Touch(1, stage::TouchPhase::Ended, {400, 300});
    Tick();
    EXPECT_GT(TargetPosition().x, 1);  // the map followed the finger to the left

    const float start = orbit->GetZoomDistance();
    Touch(1, stage::TouchPhase::Began, {600, 400});
    Touch(2, stage::TouchPhase::Began, {600, 200});
    Tick();
    // 2 pixels further apart in a frame: under the 4.5 pixel threshold
    Touch(1, stage::TouchPhase::Moved, {600, 401});
    Touch(2, stage::TouchPhase::Moved, {600, 199});
    Tick();
    EXPECT_FLOAT_EQ(orbit->GetZoomDistance(), start);
    for (int i = 1; i <= 10; ++i) {  // then spread 20 pixels a frame: in
        Touch(1, stage::TouchPhase::Moved, {600, 401.0f + 10 * i});
        Touch(2, stage::TouchPhase::Moved, {600, 199.0f - 10 * i});
        Tick();
    }
    EXPECT_LT(orbit->GetZoomDistance(), start - 1);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);  // a straight spread does not twist
}

}  // namespace
