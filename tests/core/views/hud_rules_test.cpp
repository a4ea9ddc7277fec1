// The HUD's engine-free rules: the counters' number formats, the minimap's sums and
// zoom limits, and when the camera reset button is live.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../turn_actions/turn_action_fakes.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/views/camera_reset_view_controller.h"
#include "core/views/game_resource_view_controller.h"
#include "core/views/mini_map_geometry.h"
#include "core/views/player_experience_view_controller.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace camera = varnholt::core;
using core::MiniMapGeometry;

TEST(HudCounters, ResourcesShowPlainNumbersAndTiersTwoDigits) {
    // Covers zero, one to four digits and a negative amount, which keeps its sign; no padding and
    // no thousands separator is expected.
    const std::pair<int, const char*> resources[] = {
        {0, "0"}, {7, "7"}, {120, "120"}, {1234, "1234"}, {-5, "-5"}};
    for (const auto& [value, text] : resources)
        EXPECT_EQ(core::GameResourceViewController::FormatValue(value), text) << value;
    // Two digits are a minimum width and not a limit: 3 is padded to 03, while 123 keeps all three
    // digits.
    const std::pair<int, const char*> tiers[] = {{0, "00"}, {3, "03"}, {12, "12"}, {123, "123"}};
    for (const auto& [tier, text] : tiers)
        EXPECT_EQ(core::PlayerExperienceViewController::FormatTier(tier), text) << tier;
}

TEST(MiniMapSums, TheCameraTargetSitsAtTheCentreWhenTheArenaIsTwiceTheMap) {
    // The arena is twice the map on both axes, which is where the division by 2 in the expected
    // values below comes from.
    MiniMapGeometry map{.mapWidth = 212, .mapHeight = 212, .arenaWidth = 424, .arenaDepth = 424};
    // Includes both ends of the zoom range, 1 and 15, and a fractional step between them.
    for (float scale : {1.0f, 2.0f, 7.5f, 15.0f}) {
        map.mapScale = scale;
        const std::array<float, 3> target{37, 8, -61};
        // Worked out again for each scale, since the origin belongs to the zoom set just above.
        const auto origin = map.OriginFor(target);
        // GetMapPosition takes a point relative to the origin, not a world point, hence the
        // subtraction on each axis.
        const auto centre =
            map.GetMapPosition({target[0] - origin[0], target[1] - origin[1], target[2] - origin[2]});
        EXPECT_NEAR(centre[0], 0, 1e-3f) << scale;
        EXPECT_NEAR(centre[1], 0, 1e-3f) << scale;
        // One world unit is half a map unit per step of zoom; north is up, east right.
        const auto east = map.GetMapPosition({target[0] + 10 - origin[0], 0, target[2] - origin[2]});
        // At scale 7.5, ten world units come to 10 * 7.5 / 2 = 37.5 map units.
        EXPECT_NEAR(east[0], 10 * scale / 2, 1e-3f);
        const auto north = map.GetMapPosition({target[0] - origin[0], 0, target[2] + 10 - origin[2]});
        EXPECT_NEAR(north[1], 10 * scale / 2, 1e-3f);
    }
}

TEST(MiniMapSums, APointOnTheTurnedMapLeadsBackToItsWorldPoint) {
    MiniMapGeometry map{
        .mapWidth = 212, .mapHeight = 212, .arenaWidth = 424, .arenaDepth = 424, .mapScale = 3};
    const std::array<float, 3> origin = map.OriginFor({10, 8, 20});
    // 137 degrees lies on no axis, so a swapped sine and cosine or a wrong sign would show there
    // even if it cancelled out at the quarter turns.
    for (float angle : {0.0f, 90.0f, 137.0f, 270.0f}) {
        const std::array<float, 3> world{-25, 0, 44};
        // The forward path is map first, then turn. MapToWorldPosition gets the same angle and
        // origin and has to undo both steps.
        const auto onMap =
            MiniMapGeometry::Turn(map.GetMapPosition({world[0] - origin[0], 0, world[2] - origin[2]}), angle);
        const auto back = map.MapToWorldPosition(onMap, angle, origin);
        EXPECT_NEAR(back[0], world[0], 1e-3f) << angle;
        // A map point carries no height, so the result takes the origin's height and not the 0 of
        // the world point.
        EXPECT_NEAR(back[1], origin[1], 1e-3f) << angle;
        EXPECT_NEAR(back[2], world[2], 1e-3f) << angle;
    }
    // A camera turned a quarter to the east puts east at the top.
    const auto top = MiniMapGeometry::Turn({10, 0}, 90);
    // Turning (10, 0) by 90 gives (0, 10), which fixes the direction as counterclockwise on a map
    // with y up.
    EXPECT_NEAR(top[0], 0, 1e-4f);
    EXPECT_NEAR(top[1], 10, 1e-4f);
}

TEST(MiniMapSums, TheZoomStaysWithinOneAndFifteen) {
    // 15.3 is cut to 15, and below it 0.7 is raised to 1, so a step past either limit lands on the
    // limit itself.
    EXPECT_FLOAT_EQ(MiniMapGeometry::ClampScale(14.8f + 0.5f), 15);
    EXPECT_FLOAT_EQ(MiniMapGeometry::ClampScale(1.2f - 0.5f), 1);
    float scale = 2;
    int taps = 0;
    // Ends only because the clamp lets the scale reach 15 exactly. From 2 that takes 13 / 0.5 = 26
    // steps, and halves are exact in a float, so no rounding adds a tap.
    while (scale < 15) {
        scale = MiniMapGeometry::ClampScale(scale + 0.5f);
        ++taps;
    }
    EXPECT_EQ(taps, 26);
}

using battle_fakes::MockTeam;
using battle_fakes::MockTeamsHelper;
using battle_fakes::MockTurnControllerHelper;
using testing::NiceMock;
using testing::Return;

/// The reset button as the controller sees it.
class ResetButton : public base::Trackable, public core::ICameraResetViewHelper {
public:
    void Enable() override { live = true; }
    void Disable() override { live = false; }
    // Starts false, so a true seen by a test comes from an Enable call or from the test itself.
    bool live = false;
};

// The part of a human team that takes orders from the controller. Of all its calls, only
// SendCancel leaves a trace, so the journal's text is a plain count of cancels.
class HumanPart : public base::Trackable, public core::IHumanTeamTypeHelper {
public:
    void FreezePlayerInputMode(core::PlayerInputModeId) override {}
    void UnfreezePlayerInputMode(core::PlayerInputModeId) override {}
    void SendShowPlayerInputView(base::Ref<core::IUnitHelper>) override {}
    void SendHidePlayerInputView() override {}
    void SendConfirm(core::PlayerInputModeId) override {}
    void SendCancel() override { journal.Add("cancel"); }
    // Held by reference, so the journal has to outlive this object; the fixture declares it first
    // for that reason.
    turn_action_fakes::Journal& journal;
    explicit HumanPart(turn_action_fakes::Journal& j) : journal(j) {}
};

// Stands in for the camera's circling flight. Its start and completion methods raise the matching
// events, which lets a test play the whole flight without time passing.
class Circle : public base::Trackable, public camera::ICameraCircleHelper {
public:
    void StartCameraCircleAnimation(int, float) override {}
    void StopCameraCircleAnimation() override {}
    void Reset() override {}
    std::array<float, 3> GetPosition() override { return {}; }
    void UpdatePosition(const std::array<float, 3>&) override {}
    void UpdateRotation() override {}
    std::array<float, 3> GetForward() override { return {0, 0, 1}; }
    std::array<float, 3> GetCirclePosition() override { return {}; }
    float GetDegreesPerDecond() override { return 0; }
    void HandleCircleStart() override { started.Raise(); }
    void HandleCircleComplete() override { complete.Raise(); }
    camera::CameraCircleEventHandler& OnDegreesKey() override { return key; }
    camera::CameraCircleEventHandler& OnCircleStart() override { return started; }
    camera::CameraCircleEventHandler& OnCircleComplete() override { return complete; }
    camera::CameraCircleEventHandler key, started, complete;
};

class CameraResetRules : public testing::Test {
public:  // the steps' table works the fixture
    void SetUp() override {
        for (int id = 0; id < 2; ++id) {
            teams[id].Behave(id, id == 0 ? core::PlayerTypeId::Human : core::PlayerTypeId::AI);
            // Just team 0 gets a human part. Team 1 answers null, which is normal for an AI team
            // and must not count as an error.
            ON_CALL(teams[id], GetHumanTeamHelper())
                .WillByDefault(Return(id == 0 ? base::Ref<core::IHumanTeamTypeHelper>(&human) : nullptr));
            ON_CALL(teamsHelper, GetTeam(id)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&teams[id])));
        }
        controller.SetCameraResetViewHelper(&button);
        // The same fake serves as the fly-to helper and, below, as the camera, so its flight
        // events and its reset event come from one object.
        controller.SetCameraFlyToHelper(&camera);
        controller.SetCameraCircleHelper(&circle);
        controller.SetCameraHelper(&camera);
        controller.SetTurnControllerHelper(&turns);
        controller.SetTeamsHelper(&teamsHelper);
    }
    void TurnBegin(int team) { turns.turnBegin.Raise(core::TurnEventArgs{team}); }

    turn_action_fakes::Journal journal;
    HumanPart human{journal};
    NiceMock<MockTeam> teams[2];
    NiceMock<MockTeamsHelper> teamsHelper;
    NiceMock<MockTurnControllerHelper> turns;
    turn_action_fakes::FakeCamera camera{journal};
    Circle circle;
    ResetButton button;
    // Last in the fixture, so it goes before the fakes whose events it listens to.
    core::CameraResetViewController controller;
};

TEST_F(CameraResetRules, TheButtonIsGreyWhileTheCameraMovesOnItsOwn) {
    struct Step {
        const char* what;
        std::function<void(CameraResetRules&)> event;
        bool live;
    };
    // The rows are one story and not separate cases: each event meets the state the row before it
    // left, so they cannot be reordered or removed freely.
    const Step steps[] = {
        {"the opening circle", [](CameraResetRules& t) { t.circle.HandleCircleStart(); }, false},
        {"its end", [](CameraResetRules& t) { t.circle.HandleCircleComplete(); }, true},
        {"a turn's completion",
         [](CameraResetRules& t) { t.turns.turnComplete.Raise(core::TurnEventArgs{0}); }, false},
        {"the next turn", [](CameraResetRules& t) { t.TurnBegin(1); }, true},
        {"a flight to a fight", [](CameraResetRules& t) { t.camera.flyStart.Raise(); }, false},
        {"its arrival", [](CameraResetRules& t) { t.camera.flyComplete.Raise(); }, false},
        {"the flight back", [](CameraResetRules& t) { t.camera.flyBack.Raise(); }, true},
        {"a click", [](CameraResetRules& t) { t.controller.ResetCamera(); }, false},
        {"the reset's end", [](CameraResetRules& t) { t.camera.reset.Raise(); }, true},
    };
    for (const Step& step : steps) {
        step.event(*this);
        EXPECT_EQ(button.live, step.live) << step.what;
    }
}

TEST_F(CameraResetRules, AClickDropsTheLastHumanTeamsOrderEvenDuringAnAITurn) {
    controller.ResetCamera();  // no human turn yet: nothing to cancel
    EXPECT_EQ(journal.Text(), "");
    TurnBegin(0);
    controller.ResetCamera();
    // The AI team has no human part, so the click that follows has to reach the team remembered
    // from the turn before.
    TurnBegin(1);
    controller.ResetCamera();
    // Three clicks give two cancels: the first came before any human turn.
    EXPECT_EQ(journal.Text(), "cancel, cancel");
}

TEST_F(CameraResetRules, AHumanTeamWithoutItsInputPartIsAnError) {
    // Replaces the answer given in SetUp while the team still reports itself as human, and that
    // contradiction is what must throw.
    ON_CALL(teams[0], GetHumanTeamHelper()).WillByDefault(Return(nullptr));
    EXPECT_THROW(TurnBegin(0), core::KestraneException);
}

TEST_F(CameraResetRules, ItsEndLeavesNoHandlerBehind) {
    controller.Destroy();
    // Cleared by hand, because each of the four events below would switch the button on if its
    // handler were still attached.
    button.live = false;
    camera.flyBack.Raise();
    camera.reset.Raise();
    circle.HandleCircleComplete();
    TurnBegin(0);
    EXPECT_FALSE(button.live);
}

}  // namespace
