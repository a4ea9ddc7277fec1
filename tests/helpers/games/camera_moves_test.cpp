// The camera's moves in a game on the shipped scenes: the opening sweep of a created
// game, and the flight to an attacker's combat view and back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/combat/i_combat_manager_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_circle_helper.h"
#include "helpers/camera/camera_fly_to_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/camera/game_start_camera_animator_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "shipped_arena.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace cam = varnholt::core::stage;
using ::stage::Vec3;

// Runs the opening sweep and the combat flights frame by frame. Load brings in the scenes and
// hooks up the events; each test then calls `battle.Create()` itself, so it can take measurements
// and add handlers before the first frame.
class CameraMoves : public testing::Test {
protected:
    CameraMoves() {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
    }
    void Tick() { stage.Tick(1.0f / 60); }

    /// Two people play the south corners; the camera parts are those of the shipped arena.
    void Load() {
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.playerTypes = {core::PlayerTypeId::Human, core::PlayerTypeId::Human,
                                core::PlayerTypeId::None, core::PlayerTypeId::None};
        settings.startUnitCount = 1;
        battle.Load(settings);
        camera = stage.FindObjectOfType<cam::CameraHelper>();
        ASSERT_TRUE(camera);
        circle = camera->GetComponent<cam::CameraCircleHelper>();
        flyTo = camera->GetComponent<cam::CameraFlyToHelper>();
        orbit = camera->GetComponent<cam::CameraOrbitZoomPanHelper>();
        ASSERT_TRUE(circle && flyTo && orbit);
        // All seven events write to `heard`, with " in play" added when the game is already
        // running at that moment. The lists the tests compare therefore fix the order of the moves
        // and also whether each came before or after the game's start.
        for (auto [event, name] :
             {std::pair{&flyTo->OnFlyToStart(), "fly to"}, std::pair{&flyTo->OnFlyToComplete(), "arrived"},
              std::pair{&flyTo->OnFlyBackStart(), "fly back"}, std::pair{&flyTo->OnFlyBackComplete(), "back"},
              std::pair{&circle->OnCircleStart(), "circle"}, std::pair{&circle->OnDegreesKey(), "key"},
              std::pair{&circle->OnCircleComplete(), "circle complete"}})
            event->Add([this, name] {
                heard.push_back(std::string(name) + (battle.IsRunning() ? " in play" : ""));
            });
    }
    Vec3 CameraAt() const { return camera->GetTransform().Position(); }
    std::string Errors() { return shipped_arena::Joined(stage.Log().Errors()); }

    ::stage::Stage stage{shipped_arena::Options()};
    // Declared after the stage it is built on, so it is destroyed first.
    game::ConfiguredBattle battle{stage};
    // Null until Load has found them; they belong to the stage's objects.
    cam::CameraHelper* camera = nullptr;
    cam::CameraCircleHelper* circle = nullptr;
    cam::CameraFlyToHelper* flyTo = nullptr;
    cam::CameraOrbitZoomPanHelper* orbit = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CameraMoves, ACreatedGameOpensWithTheSweepAndStartsInTheStartPose) {
    Load();
    const Vec3 centre = ::stage::ToVec3(circle->GetCirclePosition());
    // `flightStart` stays -1 until the flight begins. The handler runs inside a tick, before
    // `frames` is raised, so a flight starting in the 100th tick stores 99.
    int frames = 0, circling = 0, flightStart = -1;
    Vec3 arrivedAt{0, 0, 0};
    ::stage::Quat arrivedTurned{1, 0, 0, 0};
    flyTo->OnFlyToStart().Add([&] { flightStart = frames; });
    // The pose is taken on arrival, because the loop below ends only once the game runs, when the
    // orbit is on again and could have moved the camera.
    flyTo->OnFlyToComplete().Add([&] {
        arrivedAt = CameraAt();
        arrivedTurned = camera->GetTransform().Rotation();
    });
    battle.Create();
    // The first circling frame replaces both values. Without any such frame they stay at 1000 and
    // -1000 and the checks against 85 fail.
    float lowest = 1000, highest = -1000;
    while (!battle.IsRunning() && frames < 60 * 30) {
        Tick();
        ++frames;
        if (circle->IsCircling()) {
            ++circling;
            ASSERT_TRUE(orbit->IsPaused()) << "the orbit would fight the circle";
            lowest = std::min(lowest, CameraAt().y - centre.y);
            highest = std::max(highest, CameraAt().y - centre.y);
            const Vec3 toCentre = glm::normalize(centre - CameraAt());
            // A dot product above 0.999 keeps the view within about 2.6 degrees of the centre.
            ASSERT_GT(glm::dot(camera->GetTransform().Forward(), toCentre), 0.999f) << "frame " << frames;
        }
        // Covers the frames from the flight's start to the game's, which the circling check above
        // does not see.
        if (flightStart >= 0 && !battle.IsRunning()) {
            ASSERT_TRUE(orbit->IsPaused()) << "the orbit would fight the flight";
        }
    }
    ASSERT_TRUE(battle.IsRunning()) << Errors();
    // "circle complete" is hooked as well but must not be heard: the flight takes over at the
    // degrees key, before the circle is full. No entry has " in play", so the game starts only
    // after the arrival.
    EXPECT_EQ(heard, (std::vector<std::string>{"circle", "key", "fly to", "arrived"}));
    // 325 degrees at the arena's pace, then a flight of 1 / 0.65 s and a frame.
    EXPECT_NEAR(circling / 60.0f, 325 / circle->GetDegreesPerDecond(), 0.05f);
    // 1 / 0.65 s is 1.538 s or 92.3 ticks, so 93 whole ticks, and the extra frame makes 94.
    EXPECT_NEAR(frames - flightStart, 94, 1);
    // Lowest and highest both have to be 85, so the height holds for the whole sweep and not just
    // on average.
    EXPECT_NEAR(lowest, 85, 0.01f) << "the sweep runs 85 above the centre";
    EXPECT_NEAR(highest, 85, 0.01f);

    // The flight ends in the game camera's start pose, and the game starts with the
    // gestures on.
    const Vec3 start = ::stage::ToVec3(camera->GetCameraStartPosition());
    EXPECT_LT(glm::distance(arrivedAt, start), 1e-3f);
    const ::stage::Quat pose = ::stage::FromEuler(::stage::ToVec3(camera->GetCameraStartAngles()));
    // q and -q are the same rotation, hence the absolute value; 1 means equal.
    EXPECT_GT(std::abs(glm::dot(arrivedTurned, pose)), 0.99999f);
    EXPECT_FALSE(orbit->IsPaused());
    EXPECT_NEAR(camera->GetCamera()->fieldOfView, 60, 1e-3f);
    EXPECT_EQ(battle.Manager()->GetTurnControllerHelper()->GetActiveTeamId(), 0);
    EXPECT_TRUE(stage.Log().Errors().empty()) << Errors();
}

TEST_F(CameraMoves, AttacksFlyTheCameraToTheCombatViewAndBack) {
    Load();
    battle.Create();
    for (int i = 0; i < 60 * 30 && !battle.IsRunning(); ++i)
        Tick();
    ASSERT_TRUE(battle.IsRunning()) << Errors();
    auto* turns = battle.Manager()->GetTurnControllerHelper();
    base::Ref<core::ITeamHelper> team = turns->GetTeam(0);
    base::Ref<core::ITeamHelper> enemy = turns->GetTeam(1);
    ASSERT_TRUE(team && enemy && !team->GetTeamUnits().empty() && !enemy->GetTeamUnits().empty());
    base::Ref<core::ICombatManagerHelper> manager = battle.Manager()->GetCombatManagerHelper();
    bool staged = false;
    manager->OnCombatComplete().Add([&](auto&&...) { staged = true; });
    bool combatModeOnArrival = false;
    // Sampled on arrival, since combat mode is off again by the time the attack is over.
    flyTo->OnFlyToComplete().Add([&] { combatModeOnArrival = camera->IsCombatMode(); });

    // A turn's attack, through the team's combat turn action, then an engagement the
    // combat manager stages between the same two.
    struct Attack {
        // `name` labels failures, `start` launches the attack and `over` is polled before each
        // tick until it reports the end.
        const char* name;
        std::function<void()> start;
        std::function<bool()> over;
    };
    base::Ref<core::IUnitHelper> attacker = team->GetTeamUnits().front();
    base::Ref<core::IUnitHelper> target = enemy->GetTeamUnits().front();
    const Attack attacks[] = {
        {"turn", [&] { team->GetCombatTurnActionHelper()->DoCombat(attacker, target->GetTargetable()); },
         [&] { return turns->GetActiveTeamId() != 0; }},
        {"combat manager", [&] { manager->StartCombat(attacker, target->GetTargetable(), false); },
         [&] { return staged; }},
    };
    for (const Attack& attack : attacks) {
        // Half a second for the camera to come to rest, before its pose is taken as the one to
        // return to.
        for (int i = 0; i < 30; ++i)
            Tick();
        ASSERT_TRUE(attacker && target) << attack.name;
        // Drops the events of the opening or of the attack before, so that the list holds this
        // attack alone.
        heard.clear();
        combatModeOnArrival = false;
        const Vec3 before = CameraAt();
        const ::stage::Quat rotationBefore = camera->GetTransform().Rotation();
        attack.start();
        float nearestToAttacker = 1000;
        for (int frames = 0; !attack.over() && frames < 60 * 60; ++frames) {
            Tick();
            // The orbit has to be paused from the first camera event until the return is complete.
            // Before the first event and after "back in play" it may run.
            if (!heard.empty() && heard.back() != "back in play") {
                ASSERT_TRUE(orbit->IsPaused()) << attack.name << ": the orbit would pull the camera away";
            }
            if (attacker)
                nearestToAttacker = std::min(
                    nearestToAttacker, glm::distance(CameraAt(), ::stage::ToVec3(attacker->GetPosition())));
        }
        ASSERT_TRUE(attack.over()) << attack.name << ": the attack never ended\n" << Errors();
        EXPECT_EQ(heard, (std::vector<std::string>{"fly to in play", "arrived in play", "fly back in play",
                                                   "back in play"}))
            << attack.name;
        EXPECT_TRUE(combatModeOnArrival) << attack.name;
        EXPECT_FALSE(camera->IsCombatMode()) << attack.name;
        // The combat views stand a few metres behind the figure's shoulder.
        EXPECT_LT(nearestToAttacker, 6) << attack.name;
        EXPECT_LT(glm::distance(CameraAt(), before), 0.05f) << attack.name << ": the camera is back";
        EXPECT_GT(std::abs(glm::dot(camera->GetTransform().Rotation(), rotationBefore)), 0.9999f)
            << attack.name;
        EXPECT_NEAR(camera->GetCamera()->fieldOfView, 60, 1e-3f) << attack.name;
        EXPECT_FALSE(orbit->IsPaused()) << attack.name << ": the player's camera is back in their hands";
    }
    EXPECT_TRUE(stage.Log().Errors().empty()) << Errors();
}

}  // namespace
