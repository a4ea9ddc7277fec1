// The game camera on the shipped Forest arena: once a game has started, the player
// orbits, pans and zooms it with the mouse within its limits, an attack pauses it, and
// a camera reset glides it back to the team's start view.

#include <gtest/gtest.h>

#include <cmath>

#include "support/mouse_drag.h"

#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/camera/mouse_player_camera_input_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "shipped_arena.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::core::stage::CameraHelper;
using varnholt::core::stage::CameraOrbitZoomPanHelper;

// Drives the camera of a running two-player match with fed mouse events. SetUp starts the match
// and fetches the camera and its orbit, and TearDown fails any test that left an unexpected error
// in the log, so the tests do not check for that themselves.
class GameCamera : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle)) << Errors();
        camera = dynamic_cast<CameraHelper*>(battle.Manager()->GetCameraHelper().Get());
        ASSERT_NE(camera, nullptr);
        orbit = camera->GetComponent<CameraOrbitZoomPanHelper>();
        ASSERT_NE(orbit, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }

    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    void Feed(const stage::InputEvent& event) { stage.Get<stage::Input>().Feed(event); }
    // `by` is the way of the whole drag, not of one frame: 100 across over 10 frames turns the
    // orbit by 60 degrees.
    void Drag(int button, std::array<float, 2> from, std::array<float, 2> by, int frames) {
        testing_support::MouseDrag(stage, button, from, by, frames);
    }
    // The point the camera orbits and looks at; a pan moves this, and the camera follows.
    stage::Transform& Target() { return orbit->GetCameraTarget()->GetTransform(); }
    stage::Vec3 Pose() { return camera->GetTransform().Position(); }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    CameraHelper* camera = nullptr;
    CameraOrbitZoomPanHelper* orbit = nullptr;
};

TEST_F(GameCamera, IsTheMainCameraAndStartsBehindThePlayersTeamLookingAtTheCentre) {
    EXPECT_EQ(camera->Owner().Tag(), "MainCamera");
    EXPECT_TRUE(camera->GetCamera()->Enabled());
    EXPECT_FALSE(orbit->IsPaused());
    auto* input = dynamic_cast<helpers::MousePlayerCameraInputHelper*>(camera->GetCameraInputHelper().Get());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->Enabled());

    const stage::Vec3 team =
        stage::ToVec3(battle.Manager()->GetTurnControllerHelper()->GetTeam(0)->GetTeamPosition());
    const stage::Vec3 start = stage::ToVec3(camera->GetCameraStartPosition());
    // Points from the camera to its target: the length is the zoom distance, and a negative y
    // means looking down.
    const stage::Vec3 aim = stage::ToVec3(camera->GetCameraTargetStartPosition()) - start;
    EXPECT_NEAR(glm::length(aim), 36, 1e-2f);  // the rig's start distance
    // From above, so that the team's own figures are not hidden behind the nearest trees:
    // looking at the far centre from 18 up would be some 10 degrees down, and the rig's
    // start pitch makes it 28.
    EXPECT_NEAR(aim.y / glm::length(aim), -std::sin(glm::radians(28.0f)), 1e-3f);
    // Looking from behind the team towards the arena's centre at the origin.
    EXPECT_GT(glm::dot(glm::normalize(stage::Vec3(aim.x, 0, aim.z)),
                       glm::normalize(-stage::Vec3(team.x, 0, team.z))),
              0.99f);
    // Farther from the centre than the team, on the side the check above has fixed: so behind it.
    EXPECT_GT(glm::length(stage::Vec3(start.x, 0, start.z)), glm::length(stage::Vec3(team.x, 0, team.z)));
}

TEST_F(GameCamera, OrbitsPansAndZoomsFromTheMouseWithinItsLimits) {
    const float yaw = orbit->GetOrbitController().GetNextOrbitX();
    Drag(0, {900, 400}, {200, -3000}, 20);
    // 200 across times 0.1 times 6 is 120 degrees of yaw.
    EXPECT_NEAR(orbit->GetOrbitController().GetNextOrbitX(), yaw + 200 * 0.1f * 6, 1e-2f);
    // 3000 up is far more than the pitch range, so it stops at the limit of 80.
    EXPECT_FLOAT_EQ(orbit->GetOrbitController().GetNextOrbitY(), 80);

    // Forty wheel events, one a frame, ask for more than the far limit allows, so the distance
    // ends at exactly 250.
    for (int i = 0; i < 40; ++i) {
        Feed(stage::MouseWheelEvent{-5});
        Tick();
    }
    EXPECT_FLOAT_EQ(orbit->GetZoomDistance(), 250);
    for (int i = 0; i < 40; ++i) {
        Feed(stage::MouseWheelEvent{5});
        Tick();
    }
    EXPECT_FLOAT_EQ(orbit->GetZoomDistance(), 10);

    Feed(stage::MouseButtonEvent{1, true, {900, 400}});
    Tick();
    Feed(stage::MouseMoveEvent{{-30000, -30000}});
    // The button stays down for these ten seconds, so the pan has time to run up against its
    // limit.
    Tick(600);
    const stage::Vec3 local = Target().LocalPosition();
    EXPECT_LE(std::abs(local.x), 100 + 1e-3f);
    EXPECT_LE(std::abs(local.z), 100 + 1e-3f);
    // Without this a pan that never moved would pass the two checks above; one axis at the edge is
    // enough.
    EXPECT_TRUE(std::abs(local.x) > 99 || std::abs(local.z) > 99) << local.x << " " << local.z;
    // Released where the cursor already is, so the release itself is no further movement.
    Feed(stage::MouseButtonEvent{1, false, {-30000, -30000}});
    Tick();
    Tick(120);
    // 10 is the near zoom limit reached above, so the camera has followed the target to its new
    // place.
    EXPECT_NEAR(glm::distance(Pose(), Target().Position()), 10, 0.5f);
}

TEST_F(GameCamera, AnAttackPausesItAndTheTurnAfterItHandsItBack) {
    helpers::TurnControllerHelper& turns = *battle.Manager()->GetTurnControllerHelper();
    base::Ref<core::ITeamHelper> team = turns.GetTeam(turns.GetActiveTeamId());
    // The team ids are 0 and 1, so this is the other one.
    base::Ref<core::ITeamHelper> enemy = turns.GetTeam(1 - turns.GetActiveTeamId());
    ASSERT_TRUE(team && enemy);
    ASSERT_FALSE(team->GetTeamUnits().empty());
    ASSERT_FALSE(enemy->GetTeamUnits().empty());
    team->GetCombatTurnActionHelper()->DoCombat(team->GetTeamUnits().front(),
                                                enemy->GetTeamUnits().front().As<core::ITargetableHelper>());
    Tick(2);
    ASSERT_TRUE(orbit->IsPaused());
    const float yaw = orbit->GetOrbitController().GetNextOrbitX();
    Drag(0, {900, 400}, {300, 0}, 10);
    // Compared exactly, because a paused orbit must take in nothing of the drag.
    EXPECT_EQ(orbit->GetOrbitController().GetNextOrbitX(), yaw);
    for (int i = 0; i < 60 * 60 && orbit->IsPaused(); ++i)
        Tick();
    EXPECT_FALSE(orbit->IsPaused());
    Drag(0, {900, 400}, {100, 0}, 10);
    // 100 times 0.1 times 6 is 60, counted from the yaw read during the pause: had the 300 dragged
    // during the attack been kept, it would be 240.
    EXPECT_NEAR(orbit->GetOrbitController().GetNextOrbitX(), yaw + 60, 1e-2f);
}

TEST_F(GameCamera, ResetGlidesBackToTheStartViewAndSaysSo) {
    const stage::Vec3 builtTarget = Target().Position();
    const float builtDistance = orbit->GetZoomDistance();
    const float builtYaw = orbit->GetOrbitController().GetNextOrbitX();
    const float builtPitch = orbit->GetOrbitController().GetNextOrbitY();
    // Changes yaw and pitch, target and distance in turn, so that the reset has all four to bring
    // back.
    Drag(0, {900, 400}, {300, 200}, 10);
    Drag(1, {900, 400}, {-300, 100}, 30);
    Feed(stage::MouseWheelEvent{-4});
    Tick(30);
    ASSERT_GT(glm::distance(Target().Position(), builtTarget), 1);

    // A counter and not a flag, so that a second completion would fail too.
    int completes = 0;
    camera->OnResetComplete().Add([&] { ++completes; });
    camera->Reset();
    Tick(60);
    EXPECT_TRUE(orbit->IsPaused());  // the glide owns the camera
    EXPECT_EQ(completes, 0);
    // Brings the total to 122 ticks, just over two seconds; at 60 ticks the glide was still under
    // way.
    Tick(62);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(orbit->IsPaused());
    EXPECT_NEAR(glm::distance(Target().Position(), builtTarget), 0, 1e-2f);
    EXPECT_NEAR(orbit->GetZoomDistance(), builtDistance, 1e-2f);
    EXPECT_NEAR(orbit->GetOrbitController().GetNextOrbitX(), builtYaw, 1e-2f);
    EXPECT_NEAR(orbit->GetOrbitController().GetNextOrbitY(), builtPitch, 1e-2f);
}

}  // namespace
