/*
 * Runs the camera movements on a stage with simple colliders and checks the path frame by frame:
 * the circle round a centre, the flight to a pose and back, and the preview that glides between
 * placements. A test builds its scene with the fixture's helpers, starts a movement, then ticks at
 * a fixed step and reads the camera's transform and the events raised. Since the step is fixed,
 * durations are checked as frame counts. The circle centre must exist before a circle component is
 * added, which is why the helpers create it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "helpers/arenas/arena_helper.h"
#include "helpers/camera/camera_circle_helper.h"
#include "helpers/camera/camera_fly_to_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/camera/scenario_preview_camera_helper.h"
#include "helpers/placement/placement_helper.h"
#include "stage/physics/collider.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace cam = varnholt::core::stage;
using ::stage::Vec3;

// At this step a speed in degrees per second is divided by 60 to give the turn in one frame.
constexpr float kFrame = 1.0f / 60;

class CameraPaths : public testing::Test {
protected:
    // Clearing the sinks does not affect the errors that the tests read back from the log itself.
    CameraPaths() { stage.Log().ClearSinks(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(kFrame);
    }
    /// A camera at `at` looking at the origin, where a circle centre stands.
    ::stage::Object& MakeCamera(Vec3 at) {
        // Created ahead of the camera, because the circle component looks for it when it is added
        // and logs an error if there is none.
        stage.CreateObject("Circle Target").AddComponent<cam::CircleCameraTargetHelper>();
        ::stage::Object& camera = stage.CreateObject("Camera");
        camera.GetTransform().SetPosition(at);
        // Comes after the position, since the direction to the origin depends on where the camera
        // stands.
        camera.GetTransform().LookAt({0, 0, 0});
        camera.AddComponent<::stage::Camera>();
        return camera;
    }
    /// Ground on layer "Map": a plain at 0 and a hill 30 high round x = 100.
    void MakeGround() {
        const int map = stage.DefineLayer("Map");
        ::stage::Object& plain = stage.CreateObject("Plain");
        plain.SetLayer(map);
        // The box is 1 thick and centred half a unit down, so its top lies at exactly 0.
        plain.GetTransform().SetPosition({0, -0.5f, 0});
        plain.AddComponent<::stage::BoxCollider>().SetSize({400, 1, 400});
        ::stage::Object& hill = stage.CreateObject("Hill");
        hill.SetLayer(map);
        // Centred at 15 with a height of 30, the hill reaches from 0 to 30 and covers x from 80 to
        // 120 and z from -20 to 20.
        hill.GetTransform().SetPosition({100, 15, 0});
        hill.AddComponent<::stage::BoxCollider>().SetSize({40, 30, 40});
    }
    std::vector<std::string> Errors() { return stage.Log().Errors(); }

    ::stage::Stage stage;
};

/// Records the events of a circle or a flight in the order they come.
struct Heard {
    std::vector<std::string> events;
    // The handler keeps a pointer to this recorder, so the recorder must stay in place while the
    // event can still be raised.
    void Listen(varnholt::core::CameraCircleEventHandler& e, const std::string& name) {
        e.Add([this, name] { events.push_back(name); });
    }
    int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }
};

// At 36 degrees a second one frame turns 0.6 degrees and the whole circle takes 10 seconds. The
// single revolution is cut off after its key at 325 degrees.
TEST_F(CameraPaths, TheOpeningSweepCirclesAboveTheCentreAndReachesItsKey) {
    ::stage::Object& camera = MakeCamera({0, 20, -100});
    auto& circle = camera.AddComponent<cam::CameraCircleHelper>();
    circle.SetDegreesPerSecond(36);
    Heard heard;
    heard.Listen(circle.OnCircleStart(), "start");
    heard.Listen(circle.OnDegreesKey(), "key");
    heard.Listen(circle.OnCircleComplete(), "complete");

    circle.StartCameraCircleAnimation(1, 325);
    EXPECT_EQ(heard.events, std::vector<std::string>{"start"});
    // The camera is lifted from 20 to 85 before the radius is measured: the square root of 100 *
    // 100 + 85 * 85 is about 131.2. That full distance then serves as the horizontal radius, as
    // the check in the loop shows.
    const float radius = circle.GetController().CircleRadius();
    EXPECT_NEAR(radius, std::sqrt(100.0f * 100 + 85 * 85), 1e-2f) << "from the start 85 above the centre";
    int frames = 0;
    // The limit of 20 seconds is twice a full circle, so a key that never comes ends the loop.
    while (heard.Count("key") == 0 && frames < 20 * 60) {
        Tick();
        ++frames;
        const Vec3 at = camera.GetTransform().Position();
        ASSERT_NEAR(at.y, 85, 1e-3f);
        ASSERT_NEAR(std::hypot(at.x, at.z), radius, 1e-2f);
        const Vec3 toCentre = glm::normalize(-at);
        ASSERT_GT(glm::dot(camera.GetTransform().Forward(), toCentre), 0.9999f) << "it looks at the centre";
    }
    // 325 degrees at 36 a second: the key comes in the frame that reaches it, after 9 s.
    EXPECT_NEAR(frames, 542, 1);
    EXPECT_GE(circle.GetController().TotalDegrees(), 325);
    // One frame earlier the total was still short of the key, so the event is not late.
    EXPECT_LT(circle.GetController().TotalDegrees() - 36 * kFrame, 325);
    // Nobody stops it here, so the key comes again in every frame.
    Tick(2);
    EXPECT_EQ(heard.Count("key"), 3);

    circle.StopCameraCircleAnimation();
    const Vec3 stoppedAt = camera.GetTransform().Position();
    // The 35 degrees left would take about a second, so five seconds would bring the completion if
    // the circle were still running.
    Tick(60 * 5);
    EXPECT_EQ(camera.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(heard.Count("complete"), 0) << "a stopped circle does not complete";
    EXPECT_TRUE(Errors().empty());
}

// At 90 degrees a second a revolution takes 4 seconds, or 240 frames, and the tick counts below
// follow from that.
TEST_F(CameraPaths, RevolutionCountsPauseAndTheEndlessPreview) {
    ::stage::Object& camera = MakeCamera({0, 20, -100});
    auto& circle = camera.AddComponent<cam::CameraCircleHelper>();
    circle.SetDegreesPerSecond(90);
    Heard heard;
    heard.Listen(circle.OnCircleComplete(), "complete");
    heard.Listen(circle.OnDegreesKey(), "key");

    // No revolution to make: complete in the first step, and the camera stays put.
    const Vec3 before = camera.GetTransform().Position();
    // Completion is raised within the call itself, before any tick, and the key at 10 degrees is
    // not raised.
    circle.StartCameraCircleAnimation(0, 10);
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(camera.GetTransform().Position(), before);

    // One revolution of 4 s, held up by a pause: the pause keeps the camera still.
    heard.events.clear();
    // A key of -1 asks for no key event, so completion is all that is heard.
    circle.StartCameraCircleAnimation(1, -1);
    Tick(60);
    circle.SetPause(true);
    const Vec3 paused = camera.GetTransform().Position();
    // Ten seconds would finish the circle more than twice over, so a pause that did not hold would
    // show.
    Tick(600);
    EXPECT_EQ(camera.GetTransform().Position(), paused);
    EXPECT_TRUE(heard.events.empty());
    circle.SetPause(false);
    // A quarter was done before the pause, which leaves 270 degrees or 180 frames; the two extra
    // allow for rounding.
    Tick(3 * 60 + 2);
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(circle.IsCircling());

    // The preview circles without end and raises nothing; a new start replaces it.
    heard.events.clear();
    // A revolution count of -1 means endless. Twelve seconds are three full turns, and none of
    // them raises an event.
    circle.StartCameraCircleAnimation(-1, -1);
    Tick(60 * 12);
    EXPECT_TRUE(circle.IsCircling());
    EXPECT_TRUE(heard.events.empty());
    // Started while the endless circle runs. If the old one went on beside it, the camera would be
    // moved by both.
    circle.StartCameraCircleAnimation(1, -1);
    Tick(4 * 60 + 2);
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"}) << "only the one running circle completes";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CameraPaths, ACircleWithoutCentreOrTurnIsASetUpError) {
    ::stage::Object& lone = stage.CreateObject("Lone Camera");
    // The error comes as the component is added, without waiting for a circle to be started.
    lone.AddComponent<cam::CameraCircleHelper>();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("The Circle Camera Target Helper was not found in the scene."),
              std::string::npos);

    ::stage::Object& camera = MakeCamera({0, 20, -100});
    auto& circle = camera.AddComponent<cam::CameraCircleHelper>();
    // A circle that does not turn would never reach its end, so the start reports it as an error.
    circle.SetDegreesPerSecond(0);
    circle.StartCameraCircleAnimation(1, 325);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("0 degrees per second"), std::string::npos) << Errors()[1];
}

TEST_F(CameraPaths, AFlightEasesInClearsTheHillsAndEndsExactlyInItsPose) {
    MakeGround();
    ::stage::Object& camera = MakeCamera({0, 12, -30});
    auto& flyTo = camera.AddComponent<cam::CameraFlyToHelper>();
    // The pose is noted before the flight, to be compared with the place the flight back ends in.
    const Vec3 home = camera.GetTransform().Position();
    const ::stage::Quat homeRotation = camera.GetTransform().Rotation();
    std::vector<std::string> heard;
    flyTo.OnFlyToStart().Add([&] { heard.push_back("start"); });
    flyTo.OnFlyToComplete().Add([&] { heard.push_back("complete"); });
    flyTo.OnFlyBackStart().Add([&] { heard.push_back("back start"); });
    flyTo.OnFlyBackComplete().Add([&] { heard.push_back("back complete"); });

    // To a pose inside the hill, rolled: the anti-roll keeps pitch and yaw only.
    const Vec3 target{100, 3, 0};
    const ::stage::Quat rolled = ::stage::FromEuler({10, 90, 25});
    // The rotation is passed in the order x, y, z, w. The last argument switches on the anti-roll.
    flyTo.StartFlyTo(
        {target.x, target.y, target.z}, {rolled.x, rolled.y, rolled.z, rolled.w},
        [&] { heard.push_back("arrived"); }, true);
    flyTo.LerpToFOV(55);
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    int frames = 0;
    float highest = 0, firstStep = 0;
    while (heard.size() < 3 && frames < 600) {
        Tick();
        ++frames;
        const Vec3 at = camera.GetTransform().Position();
        if (frames == 1)
            firstStep = glm::distance(at, home);
        // Heights are taken up to the completion, which keeps the path apart from the final snap
        // down to 3.
        if (heard.size() == 1)
            highest = std::max(highest, at.y);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "complete", "arrived"}));
    // 1 / 0.65 s, and one frame more.
    EXPECT_NEAR(frames, 94, 1);
    // The way is about 104.8 long and takes about 92 frames, so an even speed would cover 1.1 in
    // the first one.
    EXPECT_LT(firstStep, 0.05f) << "it eases in (a linear start would have moved 1.1)";
    EXPECT_NEAR(highest, 30 + 8, 0.5f) << "it comes in 8 above the hill";
    EXPECT_EQ(camera.GetTransform().Position(), target) << "and snaps to its pose, below that clearance";
    const Vec3 angles = camera.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-2f);
    EXPECT_NEAR(angles.y, 90, 1e-2f);
    // A tiny negative roll reads as almost 360, for instance 359.995, so the distance to the
    // nearer end is compared.
    EXPECT_NEAR(std::min(angles.z, 360 - angles.z), 0, 1e-2f);
    EXPECT_FLOAT_EQ(camera.GetComponent<::stage::Camera>()->fieldOfView, 55);

    // Back to where the flight started, twice: a second flight back starts again from the target.
    heard.clear();
    int backs = 0;
    flyTo.EndFlyTo([&] { ++backs; });
    // More than the 94 frames of a flight, so the way back is complete.
    Tick(100);
    EXPECT_EQ(heard, (std::vector<std::string>{"back start", "back complete"}));
    EXPECT_EQ(camera.GetTransform().Position(), home);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_LT(std::abs(glm::dot(camera.GetTransform().Rotation(), homeRotation)), 1 + 1e-6f);
    EXPECT_GT(std::abs(glm::dot(camera.GetTransform().Rotation(), homeRotation)), 1 - 1e-6f);
    flyTo.EndFlyTo([&] { ++backs; });
    Tick();
    // The camera was at home with x at 0, so an x above 99 after one frame means that it was put
    // back at the target first.
    EXPECT_GT(camera.GetTransform().Position().x, 99) << "from the target pose";
    Tick(100);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(camera.GetTransform().Position(), home);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CameraPaths, AFlightTurnsTheShortWayAndAFlyToNeedsACamera) {
    ::stage::Object& camera = MakeCamera({0, 12, -30});
    camera.GetTransform().SetRotation(::stage::Quat(1, 0, 0, 0));
    auto& flyTo = camera.AddComponent<cam::CameraFlyToHelper>();
    // The same turn written with all signs flipped: the blend must not pass through zero.
    const ::stage::Quat yaw = ::stage::FromEuler({0, 170, 0});
    // The position is the camera's own, so the rotation alone changes. Against the identity the
    // flipped quaternion has a negative dot product, about -0.09, which is the case where a blend
    // has to reverse one of the signs to take the short way.
    flyTo.StartFlyTo({0, 12, -30}, {-yaw.x, -yaw.y, -yaw.z, -yaw.w}, {}, false);
    for (int i = 0; i < 100; ++i) {
        Tick();
        const ::stage::Quat r = camera.GetTransform().Rotation();
        // The rotation must stay a unit quaternion in the middle of the blend too, not just at its
        // end.
        ASSERT_TRUE(std::isfinite(r.w) && std::abs(glm::length(r) - 1) < 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 170, 1e-2f);

    // An object without a camera gets its error when the component is added.
    stage.CreateObject("No Camera").AddComponent<cam::CameraFlyToHelper>();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("A Camera Fly To Helper must have a Camera component."), std::string::npos);
}

}  // namespace

namespace scenario_preview {

namespace helpers = varnholt::kestrane::core::stage_helpers;

// Adds an arena with placements to the camera fixture. The stage is a parameter, so a test can
// build a second, separate scene.
class ScenarioPreview : public CameraPaths {
protected:
    /// The arena at the origin (with the circle preview it asks for) and team placements
    /// at `placements` and one neutral placement, which the preview leaves out; then
    /// the camera with the preview at (-100, 20, 0).
    cam::ScenarioPreviewCameraHelper& MakePreview(::stage::Stage& on, const std::vector<Vec3>& placements) {
        ::stage::Object& arena = on.CreateObject("Arena");
        ::stage::Object& circle = on.CreateObject("Circle", arena);
        circle.AddComponent<cam::CircleCameraTargetHelper>();
        on.CreateObject("Circle Camera", circle).AddComponent<cam::CameraCircleHelper>();
        for (std::size_t i = 0; i < placements.size(); ++i) {
            ::stage::Object& placement = on.CreateObject("Placement " + std::to_string(i), arena);
            placement.GetTransform().SetPosition(placements[i]);
            placement.AddComponent<helpers::PlacementHelper>();
        }
        ::stage::Object& neutral = on.CreateObject("Neutral", arena);
        // Farther out than the team placements used here. If it were counted, it would raise the
        // target count and be the first place visited.
        neutral.GetTransform().SetPosition({0, 0, -300});
        neutral.AddComponent<helpers::NeutralPlacementHelper>();
        // Added when the circle and the placements already stand below the arena, so a lookup made
        // on adding it would find them.
        arena.AddComponent<helpers::ArenaHelper>();
        ::stage::Object& camera = on.CreateObject("Preview Camera");
        camera.GetTransform().SetPosition({-100, 20, 0});
        return camera.AddComponent<cam::ScenarioPreviewCameraHelper>();
    }
    Vec3 At() { return stage.Find("Preview Camera")->GetTransform().Position(); }
};

TEST_F(ScenarioPreview, GlidesToTheFarthestPlacementFirstFifteenAboveTheMapThenOnToOthers) {
    // The first placement stands on the hill (its top at 30), the others on the plain.
    MakeGround();
    cam::ScenarioPreviewCameraHelper& preview = MakePreview(stage, {{100, 0, 0}, {-80, 0, 0}, {0, 0, 60}});
    ASSERT_EQ(preview.GetTargetCount(), 3u);
    preview.StartAnimation();
    // The start moves the camera at once from (-100, 20, 0) to 15 above the arena's centre, before
    // any tick.
    EXPECT_NEAR(At().y, 15, 1e-3);  // above the arena's centre
    EXPECT_NEAR(At().x, 0, 1e-3);

    float lowest = 1e9, highest = -1e9;
    for (int frame = 0; frame < 8 * 60 + 5; ++frame) {
        Tick();
        const Vec3 p = At();
        // The ground under the camera is 30 within the hill's footprint and 0 elsewhere, so the
        // height is measured from the surface below.
        const float ground = std::abs(p.x - 100) < 20 && std::abs(p.z) < 20 ? 30 : 0;
        lowest = std::min(lowest, p.y - ground);
        highest = std::max(highest, p.y - ground);
    }
    // Lowest and highest agree, so the camera keeps its 15 above the ground even in the frame
    // where it crosses the edge of the hill.
    EXPECT_NEAR(lowest, 15, 0.01);
    EXPECT_NEAR(highest, 15, 0.01);
    // It stopped 10 short of the hill's placement (along the line from where it set
    // out), which it faces.
    EXPECT_EQ(preview.GetCurrentPositionIndex(), 0);
    // The line from (0, 15, 0) to the placement is about 101.1 long, so 10 along it are 9.89 in x
    // and the camera stops near 90.11. The height is the hill's 30 plus 15.
    EXPECT_NEAR(At().x, 100 - 10 * glm::normalize(Vec3(100, -15, 0)).x, 0.01);
    EXPECT_NEAR(At().y, 45, 0.01);
    const Vec3 forward = stage.Find("Preview Camera")->GetTransform().Forward();
    EXPECT_GT(glm::dot(forward, glm::normalize(Vec3(100, 0, 0) - At())), 0.99f);

    // It holds, then goes on to a different placement each time, and reaches both others.
    std::vector<int> reached{0};
    for (int frame = 0; frame < 90 * 60; ++frame) {
        Tick();
        if (preview.GetCurrentPositionIndex() != reached.back())
            reached.push_back(preview.GetCurrentPositionIndex());
    }
    EXPECT_GE(reached.size(), 6u);
    EXPECT_NE(std::find(reached.begin(), reached.end(), 1), reached.end());
    EXPECT_NE(std::find(reached.begin(), reached.end(), 2), reached.end());
    EXPECT_TRUE(preview.IsAnimating());
    // The preview runs without end while there are several placements, so it has to be stopped;
    // the camera then stays where it is.
    preview.StopAnimation();
    const Vec3 stopped = At();
    Tick(120);
    EXPECT_EQ(At(), stopped);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(ScenarioPreview, OnePlacementIsReachedAndKeptAndNoneLeavesTheCameraAboveTheArena) {
    MakeGround();
    cam::ScenarioPreviewCameraHelper& one = MakePreview(stage, {{-80, 0, 0}});
    one.StartAnimation();
    // Long enough to arrive, after which the animation ends by itself because there is no other
    // placement to go on to.
    Tick(12 * 60);
    EXPECT_FALSE(one.IsAnimating());
    // Again it stops 10 short, measured here at the camera's height of 15.
    EXPECT_NEAR(glm::distance(At(), Vec3(-80, 15, 0)), 10, 0.5);
    EXPECT_EQ(one.GetRandomPositionIndex(), 0);

    ::stage::Stage empty;
    empty.Log().ClearSinks();
    auto& none = MakePreview(empty, {});
    none.StartAnimation();
    for (int i = 0; i < 60; ++i)
        empty.Tick(kFrame);
    EXPECT_FALSE(none.IsAnimating());
    // With no ground in this scene the camera still stands 15 above the arena's centre, and no
    // error is logged.
    EXPECT_NEAR(empty.Find("Preview Camera")->GetTransform().Position().y, 15, 1e-3);
    EXPECT_TRUE(empty.Log().Errors().empty()) << testing::PrintToString(empty.Log().Errors());
    // An index of -1 means that there is no placement to choose, so a caller must check it before
    // using it as an index.
    EXPECT_EQ(none.GetRandomPositionIndex(), -1);
}

}  // namespace scenario_preview
