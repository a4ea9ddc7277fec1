#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/camera_circle_controller.h"
#include "camera/game_start_camera_animator_controller.h"

namespace {

namespace camera = varnholt::core;
using V3 = std::array<float, 3>;

/// A circle that records where the controller puts it and what it is asked.
class RecordingCircle : public base::Trackable, public camera::ICameraCircleHelper {
public:
    // The angle is cut to a whole number to keep the expected text short, so a change within one
    // degree would go unnoticed here. The call starts nothing: a test plays the circle's part by
    // raising key itself.
    void StartCameraCircleAnimation(int revolutionCount, float degreesKey) override {
        calls.push_back("start " + std::to_string(revolutionCount) + " " + std::to_string(int(degreesKey)));
    }
    void StopCameraCircleAnimation() override { calls.push_back("stop"); }
    void Reset() override {}
    V3 GetPosition() override { return {}; }
    // Kept as a history rather than a last value; tests read back() for the newest, which requires
    // that the controller has moved the camera at least once.
    void UpdatePosition(const V3& position) override { positions.push_back(position); }
    void UpdateRotation() override { ++rotations; }
    V3 GetForward() override { return {0, 0, 1}; }
    V3 GetCirclePosition() override { return {}; }
    float GetDegreesPerDecond() override { return 0; }
    void HandleCircleStart() override { calls.push_back("circle start"); }
    void HandleCircleComplete() override {}
    // The event getters hand out this object's own members, so what the controller subscribes to
    // is exactly what a test raises or checks for leftover handlers.
    camera::CameraCircleEventHandler& OnDegreesKey() override { return key; }
    camera::CameraCircleEventHandler& OnCircleStart() override { return started; }
    camera::CameraCircleEventHandler& OnCircleComplete() override { return complete; }

    std::vector<std::string> calls;
    std::vector<V3> positions;
    int rotations = 0;
    camera::CameraCircleEventHandler key, started, complete;
};

// Compares component by component with a tolerance of a thousandth, because the positions come
// from float sines and cosines. The text and index tell which position and which axis failed.
void ExpectNear(const V3& actual, const V3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

TEST(CameraCircleController, StartsWhereTheCameraLooksAtTheCentreFrom) {
    struct Case {
        V3 forward;
        // Signed angle of the forward in the ground plane, counted from +x towards +z: {0,0,1}
        // gives 90 and {0,0,-1} gives -90.
        float startAngle;
        // Unsigned, so {1,0,0} and {-1,0,0} both give 90; the start angle is what tells those two
        // apart.
        float angle2;  // from the world forward
    };
    // A camera 40 from the centre on the far side of its forward; the angle with the
    // world forward beyond 90 turns the start angle negative.
    const Case cases[] = {
        {{1, 0, 0}, 0, 90}, {{0, 0, 1}, 90, 0}, {{0, 0, -1}, -90, 180}, {{-1, 0, 0}, 180, 90}};
    for (const Case& c : cases) {
        RecordingCircle circle;
        camera::CameraCircleController controller;
        controller.SetCameraCircleHelper(&circle);
        const V3 centre{5, 0, -3};
        // 40 away on the ground and 30 up puts the start 50 from the centre. For the forward
        // {1,0,0} that is {-35,30,-3}.
        const V3 start{centre[0] - 40 * c.forward[0], 30, centre[2] - 40 * c.forward[2]};
        // Turns 90 degrees a second. The radius of -1 leaves it to the controller to take the
        // distance from the start, whereas a positive one is used as given.
        controller.Initialize(start, c.forward, centre, 90, -1);
        EXPECT_NEAR(controller.GetStartAngle(), c.startAngle, 1e-3f);
        EXPECT_NEAR(controller.GetAngle2(), c.angle2, 1e-3f);
        EXPECT_NEAR(controller.CircleRadius(), std::sqrt(40.0f * 40 + 30 * 30), 1e-3f);
        controller.RefreshRadius({0, 0, 0});  // the radius stays the one of the start
        EXPECT_NEAR(controller.CircleRadius(), std::sqrt(40.0f * 40 + 30 * 30), 1e-3f);
        EXPECT_EQ(circle.calls, std::vector<std::string>{"circle start"});

        controller.DoCircleAnimation(0);
        // Level with the start, at the circle's radius from the centre.
        const float r = controller.CircleRadius();
        // The full distance of 50 is laid out level at the start's height, so the first position
        // is not the start itself but 10 further out: {-45,30,-3} for the forward {1,0,0}.
        ExpectNear(circle.positions.back(), {centre[0] - r * c.forward[0], 30, centre[2] - r * c.forward[2]},
                   "start of the circle");
        // A second later a quarter turn on, from +x towards +z.
        controller.DoCircleAnimation(1);
        // The camera sits opposite its forward, which adds 180 to the start angle, and the quarter
        // turn adds another 90. For a start angle of 0 that makes 270 degrees, which is
        // {5,30,-53}.
        const float a = (c.startAngle + 270) * std::numbers::pi_v<float> / 180;
        ExpectNear(circle.positions.back(), {centre[0] + r * std::cos(a), 30, centre[2] + r * std::sin(a)},
                   "a quarter turn on");
        EXPECT_NEAR(controller.TotalDegrees(), 90, 1e-3f);
        // One rotation update for each of the two animation steps; Initialize and RefreshRadius
        // add none.
        EXPECT_EQ(circle.rotations, 2);
    }
}

TEST(CameraCircleController, RadiusCoveredDegreesAndRevolutions) {
    RecordingCircle circle;
    camera::CameraCircleController controller;
    controller.SetCameraCircleHelper(&circle);
    // The start is slightly over 500 from the centre, so the derived radius is cut to the maximum.
    controller.Initialize({0, 10, -500}, {0, 0, 1}, {0, 0, 0}, -36, -1);
    EXPECT_FLOAT_EQ(controller.CircleRadius(), camera::CameraCircleController::kMaxRadius);
    // The same controller is set up again. The distance would give about 51, but the radius passed
    // in wins.
    controller.Initialize({0, 10, -50}, {0, 0, 1}, {0, 0, 0}, -36, 20);
    EXPECT_FLOAT_EQ(controller.CircleRadius(), 20);

    // Turning either way covers degrees; a revolution counted off leaves the rest.
    controller.DoCircleAnimation(11);
    // 11 seconds at -36 degrees a second turn the camera by -396; the total drops the sign. Reset
    // then takes off one revolution of 360 and keeps 36, so the overshoot is not lost.
    EXPECT_NEAR(controller.TotalDegrees(), 396, 1e-3f);
    controller.Reset();
    EXPECT_NEAR(controller.TotalDegrees(), 36, 1e-3f);

    // Nudging moves the camera along the circle by the angle given.
    const float before = controller.GetCurrentDegress();
    controller.AddDegrees(90);
    EXPECT_FLOAT_EQ(controller.GetCurrentDegress(), before + 90);
    const float a = controller.GetCurrentDegress() * std::numbers::pi_v<float> / 180;
    // The circle is centred on the origin with radius 20, while the height of 10 still comes from
    // the camera's start.
    ExpectNear(controller.CurrentPosition(), {20 * std::cos(a), 10, 20 * std::sin(a)}, "nudged");
    ExpectNear(circle.positions.back(), controller.CurrentPosition(), "handed to the circle");
}

TEST(CameraCircleController, ACameraWithoutForwardOrDistanceStaysFinite) {
    RecordingCircle circle;
    camera::CameraCircleController controller;
    controller.SetCameraCircleHelper(&circle);
    // Start and centre coincide and the forward has no length, so there is no direction to
    // normalise and the derived radius is 0. A division by either length would put NaN into the
    // position.
    controller.Initialize({0, 5, 0}, {0, 0, 0}, {0, 5, 0}, 36, -1);
    controller.DoCircleAnimation(2);
    for (float v : circle.positions.back())
        EXPECT_TRUE(std::isfinite(v));
    ExpectNear(circle.positions.back(), {0, 5, 0}, "a circle of radius 0");
}

/// The pieces of the opening move, in one journal.
struct Journal {
    // Shared by the flight and the animator, so that the order between their calls can be checked;
    // two separate records could not show that the flight came before the completion.
    std::vector<std::string> entries;
};

class RecordingFlyTo : public base::Trackable, public camera::ICameraFlyToHelper {
public:
    explicit RecordingFlyTo(Journal& j) : journal(j) {}
    // The completion function is noted but not called. The expected entries lack "with
    // completion", so the controller has to learn of the arrival through OnFlyToComplete.
    void StartFlyTo(const V3& to, const std::array<float, 4>& rotation, std::function<void()> complete,
                    bool antiRoll) override {
        journal.entries.push_back("fly to " + std::to_string(int(to[0])) + "," + std::to_string(int(to[1])) +
                                  "," + std::to_string(int(to[2])) + " w " + std::to_string(rotation[3]) +
                                  (antiRoll ? " level" : "") + (complete ? " with completion" : ""));
    }
    void EndFlyTo(std::function<void()>) override { journal.entries.push_back("fly back"); }
    void LerpToFOV(float fov) override { journal.entries.push_back("fov " + std::to_string(int(fov))); }
    camera::CameraFlyToEventHandler& OnFlyToStart() override { return start; }
    camera::CameraFlyToEventHandler& OnFlyToComplete() override { return complete; }
    camera::CameraFlyToEventHandler& OnFlyBackComplete() override { return backComplete; }
    camera::CameraFlyToEventHandler& OnFlyBackStart() override { return backStart; }
    Journal& journal;
    camera::CameraFlyToEventHandler start, complete, backComplete, backStart;
};

class RecordingAnimator : public base::Trackable,
                          public camera::ICameraAnimatorHelper,
                          public camera::IGameStartCameraAnimatorHelper {
public:
    // Plays both animator roles, so one object supplies the start pose and receives the
    // completion.
    explicit RecordingAnimator(Journal& j) : journal(j) {}
    void StartAnimation() override {}
    // Writes an entry without raising done, so a completion in the journal stands for one direct
    // call from the controller.
    void HandleAnimationComplete() override { journal.entries.push_back("complete"); }
    camera::CameraAnimationEventHandler& OnComplete() override { return done; }
    V3 GetGameStartCameraPosition() override { return {-60, 40, -70}; }
    std::array<float, 4> GetGameStartCameraRotation() override { return {0, 0.38f, 0, 0.92f}; }
    Journal& journal;
    camera::CameraAnimationEventHandler done;
};

class GameStartMove : public testing::Test {
protected:
    // Takes pointers so that a test can leave out the circle or the flight by passing null.
    // Calling it again on the same controller stands for the next setup of the scene.
    void Wire(camera::GameStartCameraAnimatorController& c, RecordingCircle* circle, RecordingFlyTo* fly) {
        c.SetCameraAnimatorHelper(&animator);
        c.SetGameStartAnimatorHelper(&animator);
        c.SetCameraCircleHelper(circle);
        c.SetCameraFlyToHelper(fly);
    }
    Journal journal;
    RecordingCircle circle;
    RecordingFlyTo flyTo{journal};
    RecordingAnimator animator{journal};
    // Declared last and so destroyed first, while the circle and flight whose events it listens to
    // still exist.
    camera::GameStartCameraAnimatorController controller;
};

TEST_F(GameStartMove, CirclesToTheKeyThenFliesToTheStartPoseThenCompletes) {
    Wire(controller, &circle, &flyTo);
    controller.StartAnimation();
    EXPECT_EQ(circle.calls, std::vector<std::string>{"start 1 325"});
    // Nothing flies yet: the flight waits for the circle's key, here one revolution and 325
    // degrees.
    EXPECT_TRUE(journal.entries.empty());

    // The circle raises its key in every frame until it is stopped.
    circle.key.Raise();
    // The second raise must add neither a stop nor a flight, so the controller has to react to the
    // first key alone.
    circle.key.Raise();
    EXPECT_EQ(circle.calls, (std::vector<std::string>{"start 1 325", "stop"}));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"fov 60", "fly to -60,40,-70 w 0.920000"}));

    flyTo.complete.Raise();
    // Later flights (the attacks' combat views) are none of the move's business.
    flyTo.complete.Raise();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"fov 60", "fly to -60,40,-70 w 0.920000", "complete"}));
}

TEST_F(GameStartMove, EachWiringServesOneMoveAndAnUnusedOneIsReplaced) {
    Wire(controller, &circle, &flyTo);
    Wire(controller, &circle, &flyTo);  // a second build before the first move played
    controller.StartAnimation();
    circle.key.Raise();
    flyTo.complete.Raise();
    // The three entries are the field of view, the flight and the completion. Had the first wiring
    // kept its handlers, the single raise could have been answered twice.
    EXPECT_EQ(journal.entries.size(), 3u) << "one flight and one completion";
    // Nothing of the played move is left listening.
    EXPECT_TRUE(circle.key.Empty());
    EXPECT_TRUE(flyTo.complete.Empty());
    circle.key.Raise();
    EXPECT_EQ(journal.entries.size(), 3u);

    // The next game wires the move again.
    Wire(controller, &circle, &flyTo);
    // The second game adds the same three entries to the first three, which gives 6; a controller
    // that stopped listening for good would stay at 3.
    controller.StartAnimation();
    circle.key.Raise();
    flyTo.complete.Raise();
    EXPECT_EQ(journal.entries.size(), 6u);
}

TEST_F(GameStartMove, WithoutACircleOrAFlightTheMoveStillEnds) {
    // The game starts when the move ends: a missing part must not hold it back.
    Wire(controller, nullptr, &flyTo);
    // With no circle there is no key to wait for, so the flight begins within this call.
    controller.StartAnimation();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"fov 60", "fly to -60,40,-70 w 0.920000"}));
    flyTo.complete.Raise();
    EXPECT_EQ(journal.entries.back(), "complete");

    camera::GameStartCameraAnimatorController noFlight;
    Journal quiet;
    RecordingAnimator animatorOnly{quiet};
    noFlight.SetCameraAnimatorHelper(&animatorOnly);
    noFlight.SetGameStartAnimatorHelper(&animatorOnly);
    noFlight.SetCameraCircleHelper(&circle);
    noFlight.StartAnimation();
    // No flight was ever set, so the key itself ends the move, with neither a field of view nor a
    // flight entry. The fixture's controller was wired without this circle and does not answer the
    // raise.
    circle.key.Raise();
    EXPECT_EQ(quiet.entries, std::vector<std::string>{"complete"});
}

TEST_F(GameStartMove, ADestroyedControllerLeavesTheEventsItHeard) {
    {
        // Wired but never started, so its handlers are still waiting when the scope ends. A
        // handler left behind would run on a destroyed controller.
        camera::GameStartCameraAnimatorController shortLived;
        Wire(shortLived, &circle, &flyTo);
    }
    circle.key.Raise();
    flyTo.complete.Raise();
    EXPECT_TRUE(circle.key.Empty());
    EXPECT_TRUE(journal.entries.empty());
}

}  // namespace
