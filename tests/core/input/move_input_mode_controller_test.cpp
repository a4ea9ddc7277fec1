#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "camera/i_camera_helper.h"
#include "core/input/i_move_input_mode_helper.h"
#include "core/input/i_move_input_view_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/move_input_mode_controller.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "support/battle_fakes.h"
#include "support/input_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace camera = varnholt::core;
using core::Vector3;
using testing::NiceMock;
using testing::Return;

/// The pointer as one frame sees it: set the fields, then call Frame().
class Pointer : public base::Trackable, public core::IMoveInputModeHelper {
public:
    bool released = false, onGhost = false, held = false;
    Vector3 under{0, 0, 0};
    // Radius of the touch area around the origin, edge included: at 5, a tap at (3, 0, 4) is still
    // inside and one at (6, 0, 0) is outside.
    float areaRadius = 5;
    // The last point touched. Nothing here clears it, so the release frame can still read where
    // the press was.
    std::optional<Vector3> mapTouch;
    // Direction and distance of each GetMoveTo() call, so that a test can check what the
    // controller worked out before it became a point.
    std::vector<std::pair<Vector3, float>> moveToAsked;

    bool TouchDown() override { return held; }
    bool TouchReleased() override { return released; }
    bool ValidateMapTouch() override {
        if (held)
            mapTouch = under;
        return held;
    }
    std::optional<Vector3> GetMapTouch() override { return mapTouch; }
    // Measures x and z from the origin and ignores both the unit and the height, which suits a
    // unit that stands at the origin.
    bool ValidateUnitTouchArea(base::Ref<core::IUnitHelper>, const Vector3& p) override {
        return std::hypot(p[0], p[2]) <= areaRadius;
    }
    bool ValidateGhostTouch() override { return onGhost; }
    bool MoveIsWalkable(const Vector3&, const Vector3&) override { return true; }
    // The target is the direction times the distance, counted from the origin: (0.6, 0, 0.8) and 4
    // give (2.4, 0, 3.2).
    Vector3 GetMoveTo(base::Ref<core::IUnitHelper>, const Vector3& d, float distance) override {
        moveToAsked.push_back({d, distance});
        return {d[0] * distance, 0, d[2] * distance};
    }
};

class Ghost : public base::Trackable, public core::IUnitGhostViewHelper {
public:
    Vector3 position{0, 0, 0}, facing{0, 0, 1};
    // Empty until the controller first judges the move. An empty value equals neither true nor
    // false, so the checks on it also fail when no verdict came.
    std::optional<bool> valid;
    bool active = false;
    void InvalidateMove() override { valid = false; }
    void ValidateMove() override { valid = true; }
    Vector3 GetPosition() override { return position; }
    void SetPosition(const Vector3& xyz) override { position = xyz; }
    void SetDirection(const Vector3& xyz) override { facing = xyz; }
};

class Figure : public base::Trackable, public core::IUnitViewHelper {
public:
    Ghost ghost;
    void ShowHighlight() override {}
    void HideHighlight() override {}
    Vector3 GetPosition() override { return {}; }
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    std::string GetUnitDescriptiveName() override { return "Rifleman"; }
    // Puts the ghost back on the unit, so an activation does not start from the place of an
    // earlier tap or drag.
    void ActvivateGhost() override {
        ghost.active = true;
        ghost.position = {};
    }
    // Leaves position and verdict alone, which lets a test read the last verdict after Cancel().
    void DeactivateGhost() override { ghost.active = false; }
    base::Ref<core::IUnitGhostViewHelper> GetGhostView() override { return &ghost; }
};

class Legs : public base::Trackable, public core::IUnitMoveHelper {
public:
    // Longest move allowed. The default lies beyond the points the tests tap or drag to, so the
    // clamp shows just where a test lowers it.
    float range = 10;
    float GetRange() override { return range; }
    std::optional<float> GetPathLength(const Vector3&) override { return std::nullopt; }
    float GetPathLength(const Vector3&, const Vector3&) override { return 0; }
    Vector3 GetFurthesWalkablePoint(const Vector3& f, const Vector3&, float) override { return f; }
    Vector3 GetFurthesWalkablePoint(const Vector3& f, const Vector3&) override { return f; }
    Vector3 GetUnitPositionOnMap(const Vector3& xyz) override { return xyz; }
    float GetMoveSpeed() override { return 1; }
    void SetMoveSpeed(float) override {}
    void InitMove(const Vector3&) override {}
    void EnableAutoNavigate() override {}
    void UpdateMove(const Vector3&) override {}
    void HandleStartAutoNavigate(std::function<void()>) override {}
    void HandleMoveBegin() override {}
    void HandleMoveComplete() override {}
    void HandleMoveRangeChanged() override { rangeChanged.Raise(); }
    core::MoveOrderEventHandler& OnRangeChanged() override { return rangeChanged; }
    core::MoveOrderEventHandler& OnMoveInitiated() override { return initiated; }
    core::MoveOrderEventHandler& OnMoveComplete() override { return complete; }
    core::MoveOrderEventHandler rangeChanged, initiated, complete;
};

/// A unit standing at the origin.
class Soldier : public battle_fakes::UnitStub<base::Trackable> {
public:
    Figure figure;
    Legs legs;
    base::Ref<core::IUnitViewHelper> GetUnitViewHelper() override { return &figure; }
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override { return &legs; }
};

using Panel = input_fakes::ConfirmPanel<>;

using RangeView = input_fakes::ShownView<core::IMoveInputViewHelper>;

class Gestures : public base::Trackable, public core::IPlayerCameraInputHelper {
public:
    bool frozen = false;
    void EnablePlayerInput() override {}
    void DisablePlayerInput() override {}
    void Freeze() override { frozen = true; }
    void Unfreeze() override { frozen = false; }
};

class Camera : public base::Trackable, public camera::ICameraHelper {
public:
    Gestures gestures;
    base::Ref<core::IPlayerCameraInputHelper> GetCameraInputHelper() override { return &gestures; }
    std::array<float, 3> GetPosition() override { return {}; }
    void Reset() override {}
    camera::CameraHelperEventHandler& OnResetComplete() override { return reset; }
    bool IsCombatMode() override { return false; }
    camera::CameraHelperEventHandler reset;
};

class Orders : public base::Trackable, public core::IMoveTurnActionHelper {
public:
    std::vector<Vector3> sent;
    void StartAutoNavigate(base::Ref<core::IUnitHelper>, const Vector3& to) override { sent.push_back(to); }
    void StartMove(base::Ref<core::IUnitHelper>, std::function<void()>) override {}
};

struct MoveMode : testing::Test {
    Pointer pointer;
    Soldier unit;
    Panel panel;
    RangeView view;
    Camera cam;
    Orders orders;
    NiceMock<battle_fakes::MockTeam> team;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    core::MoveInputModeController mode;

    void SetUp() override {
        team.Behave(0, core::PlayerTypeId::Human);
        ON_CALL(team, GetMoveTurnActionHelper())
            .WillByDefault(Return(base::Ref<core::IMoveTurnActionHelper>(&orders)));
        ON_CALL(teams, GetTeam(0)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&team)));
        mode.SetTeamsHelper(&teams);
        mode.SetTurnControllerHelper(&turns);
        mode.SetPlayerInputViewHelper(&panel);
        mode.SetMoveInputModeHelper(&pointer);
        mode.SetMoveInputViewHelper(&view);
        mode.SetCameraHelper(&cam);
        // The turn controller has to be set by now: the mode learns its team from this event and
        // would miss one raised earlier.
        turns.turnBegin.Raise(core::TurnEventArgs{0});
        mode.Initialise(&unit);
        Frame(false, true);  // the release that ended the selecting hold
    }

    // Runs one Update() with the given button state. onGhost lasts for a single frame, while held
    // and released keep their values until the next call.
    void Frame(bool held, bool released, float seconds = 0.1f) {
        pointer.held = held;
        pointer.released = released;
        mode.Update(&unit, seconds);
        pointer.onGhost = false;
    }
    /// Presses over the map point for the given time, then releases.
    void Press(const Vector3& at, float seconds) {
        pointer.under = at;
        // The small tolerance keeps rounding in t from adding a nearly empty extra frame: 0.2 s
        // makes two held frames and 0.3 s makes three.
        for (float t = 0; t + 1e-4f < seconds; t += 0.1f)
            Frame(true, false, std::min(0.1f, seconds - t));
        // The release adds no time, so the press lasts exactly as long as its held frames.
        Frame(false, true, 0);
    }
};

TEST(MoveInputModeController, WaitsForATurnToBegin) {
    core::MoveInputModeController mode;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    NiceMock<battle_fakes::MockTeam> team;
    ON_CALL(teams, GetTeam(2)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&team)));
    mode.SetTeamsHelper(&teams);
    mode.SetTurnControllerHelper(&turns);
    EXPECT_FALSE(mode.WaitForInput());
    // A begin event with -1 names no team, so the mode must go on waiting.
    turns.turnBegin.Raise(core::TurnEventArgs{-1});
    EXPECT_FALSE(mode.WaitForInput());
    turns.turnBegin.Raise(core::TurnEventArgs{2});
    EXPECT_TRUE(mode.WaitForInput());
    EXPECT_EQ(mode.GetActiveTeam(), &team);
}

TEST_F(MoveMode, InitialiseShowsTheRangeAndTheGhostAndAllowsConfirm) {
    EXPECT_TRUE(unit.figure.ghost.active);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(panel.confirmable, true);
}

TEST_F(MoveMode, TheSelectingReleaseIsSwallowedEvenOverTheMap) {
    // SetUp() has already used up the swallowed release, so a second Initialise() arms it again.
    // The frame below is held as well as released, which records (3, 0, 0) as touched; the ghost
    // stays put just because that release is ignored.
    mode.Initialise(&unit);
    pointer.under = {3, 0, 0};
    Frame(true, true);
    EXPECT_EQ(unit.figure.ghost.position, (Vector3{0, 0, 0}));
    Press({3, 0, 0}, 0.1f);
    EXPECT_EQ(unit.figure.ghost.position, (Vector3{3, 0, 0}));
}

TEST_F(MoveMode, ATapPlacesTheGhostButAHeldPressIsACameraGesture) {
    Press({3, 0, 4}, 0.2f);
    EXPECT_EQ(unit.figure.ghost.position, (Vector3{3, 0, 4}));
    // The ghost faces away from the unit along the normalised offset: (3, 0, 4) has length 5,
    // which gives 0.6 and 0.8.
    EXPECT_FLOAT_EQ(unit.figure.ghost.facing[0], 0.6f);
    EXPECT_FLOAT_EQ(unit.figure.ghost.facing[2], 0.8f);
    // 0.2 s above still counted as a tap, 0.3 s does not, so the ghost keeps its earlier place.
    Press({-2, 0, 1}, 0.3f);
    EXPECT_EQ(unit.figure.ghost.position, (Vector3{3, 0, 4}));
}

TEST_F(MoveMode, ATapOutsideTheTouchAreaMarksTheMoveInvalidUntilATapInside) {
    // 8 lies outside the radius of 5. The ghost moves there all the same; what changes is the
    // verdict and whether the panel can confirm.
    Press({8, 0, 0}, 0.1f);
    EXPECT_EQ(unit.figure.ghost.position, (Vector3{8, 0, 0}));
    EXPECT_EQ(unit.figure.ghost.valid, false);
    EXPECT_EQ(panel.confirmable, false);
    Press({2, 0, 0}, 0.1f);
    EXPECT_EQ(unit.figure.ghost.valid, true);
    EXPECT_EQ(panel.confirmable, true);
}

TEST_F(MoveMode, DraggingTheGhostFreezesTheCameraAndTheGhostFollows) {
    pointer.under = {1, 0, 0};
    pointer.onGhost = true;
    Frame(true, false);
    EXPECT_TRUE(cam.gestures.frozen);
    // Frame() has cleared onGhost, so from here the drag goes on from the controller's own state,
    // even though the pointer no longer reports the ghost.
    for (float x : {2.0f, 4.0f, 7.0f}) {
        pointer.under = {x, 0, 0};
        Frame(true, false);
        EXPECT_EQ(unit.figure.ghost.position[0], x);
    }
    EXPECT_EQ(unit.figure.ghost.valid, false);  // beyond the touch area
    Frame(false, true);
    mode.Commit(&unit);
    EXPECT_FALSE(cam.gestures.frozen);
}

TEST_F(MoveMode, ConfirmClampsTheDistanceToTheRangeAlongTheSameDirection) {
    // The tap is 10 away, so the clamp to 4 keeps the direction (0.6, 0.8) and gives 2.4 and 3.2.
    // The touch area is widened so that the range is the one limit in play.
    unit.legs.range = 4;
    pointer.areaRadius = 100;
    Press({6, 0, 8}, 0.1f);
    mode.Commit(&unit);
    ASSERT_EQ(orders.sent.size(), 1u);
    EXPECT_NEAR(orders.sent[0][0], 2.4f, 1e-5f);
    EXPECT_NEAR(orders.sent[0][2], 3.2f, 1e-5f);
    EXPECT_FALSE(unit.figure.ghost.active);
    EXPECT_FALSE(view.shown);
}

TEST_F(MoveMode, ConfirmWithTheGhostOnTheUnitSendsItToItsOwnPlace) {
    // The offset from unit to ghost has length zero here. Dividing by that length would give NaN,
    // so the direction must be handled apart and the distance asked for must be 0.
    mode.Commit(&unit);
    ASSERT_EQ(orders.sent.size(), 1u);
    EXPECT_EQ(orders.sent[0], (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(pointer.moveToAsked[0].second, 0);
    EXPECT_FALSE(std::isnan(pointer.moveToAsked[0].first[0]));
}

TEST_F(MoveMode, ARangeChangeRevalidatesUntilTheModeIsCancelled) {
    Press({6, 0, 0}, 0.1f);
    EXPECT_EQ(unit.figure.ghost.valid, false);
    pointer.areaRadius = 7;  // a range boost enlarges the touch area
    unit.legs.HandleMoveRangeChanged();
    EXPECT_EQ(unit.figure.ghost.valid, true);
    mode.Cancel(&unit);
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(unit.figure.ghost.active);
    // The ghost at 6 is far outside a radius of 1, so a controller still listening after Cancel()
    // would turn the verdict to false.
    pointer.areaRadius = 1;
    unit.legs.HandleMoveRangeChanged();
    EXPECT_EQ(unit.figure.ghost.valid, true);
}

}  // namespace
