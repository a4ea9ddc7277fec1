// The engine-free half of the orbit, zoom and pan camera: the orbit angles and their
// pitch limits, the pause flag, and the gesture controller's game-start hook.

#include <gtest/gtest.h>

#include "camera/camera_orbit_controller.h"
#include "camera/camera_orbit_zoom_pan_controller.h"
#include "core/input/player_camera_input_controller.h"

namespace {

namespace camera = varnholt::core;
namespace core = varnholt::kestrane::core;

// Keeps the last angles the controller handed over, so the tests see its result without a camera.
class FakeOrbit : public base::Trackable, public camera::ICameraOrbitHelper {
public:
    void DoOrbit(float, float) override {}
    void OrbitUpdate(float x, float y) override {
        yaw = x;
        pitch = y;
        ++updates;
    }
    // The two limits differ in size, so swapping them or mixing up the sign of the drag would show
    // in the results.
    float GetOrbitYMin() override { return -20; }
    float GetOrbitYMax() override { return 80; }
    float yaw = 0, pitch = 0;
    int updates = 0;
};

// A start pitch and a drag, followed by the yaw and pitch expected from them; the start yaw is 0
// throughout.
struct OrbitCase {
    float startPitch;
    float deltaX, deltaY;
    float yaw, pitch;
};

TEST(CameraOrbitController, PitchStopsAtItsLimitsWhileTheYawAccumulates) {
    const OrbitCase cases[] = {
        {0, 0, -200, 0, 80},      // dragged far down: stops at the lower limit of the view
        {0, 0, 200, 0, -20},      // and up
        {10, 400, 5, 400, 5},     // the yaw goes past a whole turn without wrapping
        {350, -30, 0, -30, -10},  // a stored pitch of 350 is 10 above the horizon
    };
    // The vertical drag is subtracted from the pitch and the sum is then clamped: 0 - (-200) = 200
    // becomes 80, 0 - 200 becomes -20, and 10 - 5 = 5 stays. A start pitch of 350 is first read as
    // 350 - 360 = -10; unconverted, it would be clamped to 80.
    for (const OrbitCase& c : cases) {
        FakeOrbit orbit;
        camera::CameraOrbitController controller;
        controller.SetCameraOrbitHelper(&orbit);
        controller.Init(0, c.startPitch);
        controller.HandleOrbit(c.deltaX, c.deltaY);
        EXPECT_FLOAT_EQ(orbit.yaw, c.yaw) << c.startPitch << " " << c.deltaX << " " << c.deltaY;
        EXPECT_FLOAT_EQ(orbit.pitch, c.pitch) << c.startPitch << " " << c.deltaX << " " << c.deltaY;
    }
}

TEST(CameraOrbitController, ResetReturnsToTheStartAngles) {
    FakeOrbit orbit;
    camera::CameraOrbitController controller;
    controller.SetCameraOrbitHelper(&orbit);
    controller.Init(30, 40);
    // Moves the angles to yaw 80 and pitch 30, so a reset that did nothing would be noticed.
    controller.HandleOrbit(50, 10);
    controller.Reset();
    // A drag of zero makes the controller hand its angles to the helper, which is where the test
    // can read them.
    controller.HandleOrbit(0, 0);
    EXPECT_FLOAT_EQ(orbit.yaw, 30);
    EXPECT_FLOAT_EQ(orbit.pitch, 40);
}

// Counts the pose updates that get through to the camera; the other calls have no part in the
// test.
class FakePose : public base::Trackable, public camera::ICameraOrbitZoomPanHelper {
public:
    void Pause() override {}
    void UnPause() override {}
    void UpdateCameraPositionRotation() override { ++steps; }
    void DoZoom(float) override {}
    void ZoomUpdate(float) override {}
    void DoPan(const std::array<float, 3>&, float, float) override {}
    void DoOrbit(float, float) override {}
    void SetCameraTargetDirection(const std::array<float, 3>&) override {}
    int steps = 0;
};

// Of the four updates, the two between Pause and UnPause must not reach the helper, which leaves
// 2.
TEST(CameraOrbitZoomPanController, APausedCameraKeepsItsPose) {
    FakePose pose;
    camera::CameraOrbitZoomPanController controller;
    controller.SetCameraOrbitZoomPanHelper(&pose);
    controller.Update();
    controller.Pause();
    controller.Update();
    controller.Update();
    EXPECT_TRUE(controller.IsPaused());
    controller.UnPause();
    controller.Update();
    EXPECT_EQ(pose.steps, 2);
}

// Stands in for the running game so that a test can raise the start event by hand.
class FakeGame : public base::Trackable, public core::IGameControllerHelper {
public:
    void Enable() override {}
    void Initialise() override {}
    bool IsInDebugMode() override { return false; }
    bool GetGameIsRunning() override { return true; }
    float GetGameTime() override { return 0; }
    void HandleGameStart() override {}
    void HandleGameEnded() override {}
    void VerifyGameRevivalResult(bool) override {}
    core::GameModeId GetGameMode() override { return core::GameModeId::CaptureTheBase; }
    base::Ref<core::IGameModeHelper> GetGameModeHelper() override { return nullptr; }
    // Handed out by reference, so the controller subscribes to the very member that the test
    // raises.
    core::GameStartedHandler& OnGameStarted() override { return started; }
    core::GameEndedEventHandler& OnGameEnded() override { return ended; }
    core::GameStartedHandler started;
    core::GameEndedEventHandler ended;
};

class FakeInput : public base::Trackable, public core::IPlayerCameraInputHelper {
public:
    void EnablePlayerInput() override { ++enabled; }
    void DisablePlayerInput() override {}
    void Freeze() override {}
    void Unfreeze() override {}
    int enabled = 0;
};

TEST(PlayerCameraInputController, TheGameStartSwitchesTheGesturesOnUntilUnsubscribed) {
    FakeGame game;
    FakeInput input;
    core::PlayerCameraInputController controller;
    controller.SetPlayerCameraInputHelper(&input);
    controller.SetGameControllerHelper(&game);
    // Were the handler added again, one game start would enable the input twice and the count
    // below would be 2.
    controller.SetGameControllerHelper(&game);  // a second wiring does not subscribe twice
    game.started.Raise({});
    EXPECT_EQ(input.enabled, 1);
    // Takes the subscription away, so the second game start leaves the count at 1.
    controller.HandleDisable();
    game.started.Raise({});
    EXPECT_EQ(input.enabled, 1);
}

}  // namespace
