// The player input controller against stand-ins of the turn order, the teams, the
// player input component and the action panel: the hold's timing, whose turn and whose
// units take input, and what the turn events clear.

#include "core/input/player_input_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/i_terrain_mask_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "support/battle_fakes.h"
#include "support/player_input_mock.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::PlayerInputModeId;
using testing::_;
using testing::NiceMock;
using testing::Return;

using MockInput = testing_support::MockPlayerInput;

class MockView : public base::Trackable, public core::IPlayerInputViewHelper {
public:
    MOCK_METHOD(void, EnableInputMode, (PlayerInputModeId), (override));
    MOCK_METHOD(void, DisableInputMode, (PlayerInputModeId), (override));
    MOCK_METHOD(void, FreezeInput, (), (override));
    MOCK_METHOD(void, UnfreezeInput, (), (override));
    MOCK_METHOD(void, Show, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(void, Hide, (), (override));
    MOCK_METHOD(void, ShowTimer, (const core::Vector3&), (override));
    MOCK_METHOD(void, HideTimer, (), (override));
    MOCK_METHOD(void, Validate, (), (override));
    MOCK_METHOD(void, Invalidate, (), (override));
    MOCK_METHOD(void, UpdatePosition, (const core::Vector3&), (override));
    MOCK_METHOD(void, SetPosition, (const core::Vector3&), (override));
};

class MockMask : public base::Trackable, public core::ITerrainMaskHelper {
public:
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
};

/// A human team's part that passes the panel's show on to the controller, as the real
/// one does through the player input component.
class HumanPart : public base::Trackable, public core::IHumanTeamTypeHelper {
public:
    // Not owned. SetUp() fills it in; the two view methods below use it unchecked, so it must be
    // set before a unit is selected.
    core::PlayerInputController* controller = nullptr;
    void FreezePlayerInputMode(PlayerInputModeId) override {}
    void UnfreezePlayerInputMode(PlayerInputModeId) override {}
    void SendShowPlayerInputView(base::Ref<core::IUnitHelper> unit) override {
        controller->ShowPlayerInputView(unit);
    }
    void SendHidePlayerInputView() override { controller->HidePlayerInputView(); }
    void SendConfirm(PlayerInputModeId) override {}
    void SendCancel() override {}
};

/// A unit of a networked game, owned here or by another client.
class NetworkUnit : public battle_fakes::UnitStub<base::Trackable>, public core::INetworkEntityHelper {
public:
    // Set to false to make the unit another client's, whatever its teamId says.
    bool mine = true;
    int GetNetworkId() override { return 7; }
    void TransferOwner(int) override {}
    bool IsMine() override { return mine; }
};

class PlayerInputControllerTest : public testing::Test {
protected:
    void SetUp() override {
        for (int id : {0, 1}) {
            teams[id].Behave(id, id == 0 ? core::PlayerTypeId::Human : core::PlayerTypeId::AI);
            // Team 1 answers null here, since an AI team has no human part to show a panel
            // through.
            ON_CALL(teams[id], GetHumanTeamHelper())
                .WillByDefault(Return(id == 0 ? base::Ref<core::IHumanTeamTypeHelper>(&human) : nullptr));
            ON_CALL(teamsHelper, GetTeam(id)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&teams[id])));
        }
        // ReturnPointee reads the variable at each call, so later changes to activeTeamId and
        // touched are seen. A plain Return would keep the value from SetUp(), which is -1 for the
        // team.
        ON_CALL(turns, GetActiveTeamId()).WillByDefault(testing::ReturnPointee(&activeTeamId));
        // The mock keeps no state: it goes on answering None even after the controller has
        // switched to a mode.
        ON_CALL(input, GetActiveInputModeId()).WillByDefault(Return(PlayerInputModeId::None));
        ON_CALL(input, GetTouchedUnit()).WillByDefault(testing::ReturnPointee(&touched));
        human.controller = &controller;
        own.teamId = 0;
        enemy.teamId = 1;
        controller.SetPlayerInputHelper(&input);
        controller.SetPlayerInputViewHelper(&view);
        controller.SetTeamsHelper(&teamsHelper);
        controller.SetTerrainMaskHelper(&mask);
        controller.SetTurnControllerHelper(&turns);
    }
    // Sets the active team before raising, so a handler that asks the turn helper during the event
    // gets the id the event carries. After a turnEnd the ended team therefore stays set until the
    // next call.
    void Turn(core::TurnEventHandler& event, int team) {
        activeTeamId = team;
        event.Raise(core::TurnEventArgs{team});
    }
    /// A press on `unit` held for `frames` frames of 1/16 s (exact in binary), then released.
    void Hold(base::Ref<core::IUnitHelper> unit, int frames, bool release = true) {
        // The touched unit must be in place before the button goes down. Eight frames make 0.5 s,
        // twelve make 0.75 s and sixteen a full second; with release set to false the caller has
        // to let the button up itself.
        touched = unit;
        controller.HandleLeftMouseButtonDown();
        for (int i = 0; i < frames; ++i)
            controller.TryActivateInputMode({1, 2, 0}, 1.0f / 16);
        if (release)
            controller.HandleLeftMouseButtonUp();
    }

    // The index is the team's id: 0 is the human team, 1 the AI.
    NiceMock<battle_fakes::MockTeam> teams[2];
    NiceMock<battle_fakes::MockTeamsHelper> teamsHelper;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<MockInput> input;
    NiceMock<MockView> view;
    NiceMock<MockMask> mask;
    HumanPart human;
    battle_fakes::UnitStub<base::Trackable> own, enemy;
    base::Ref<core::IUnitHelper> touched;
    int activeTeamId = -1;
    // Declared last, so it is destroyed before the mocks and units it was given.
    core::PlayerInputController controller;
};

TEST_F(PlayerInputControllerTest, TheTimerShowsAfterAQuarterSecondAndTheUnitIsSelectedAtThreeQuarters) {
    Turn(turns.turnBegin, 0);
    ASSERT_TRUE(controller.WaitForInput());

    // Released at 0.5 s: the timer came and went, nothing was selected.
    EXPECT_CALL(view, ShowTimer(_)).Times(1);
    EXPECT_CALL(input, HandlePlayerInputChanged(_)).Times(0);
    // A quarter second is four frames, so the timer is due halfway through this hold, and the
    // frames after it must not show it a second time.
    Hold(&own, 8);
    EXPECT_FALSE(controller.GetActiveUnit());
    // Ends the ban on HandlePlayerInputChanged() before the hold that has to select. This clears
    // expectations but keeps the ON_CALL answers, so the touched unit is still reported.
    testing::Mock::VerifyAndClearExpectations(&input);
    testing::Mock::VerifyAndClearExpectations(&view);

    // The next hold counts from zero: 11 frames (0.6875 s) select nothing, the 12th (0.75 s) does.
    Hold(&own, 11, false);
    EXPECT_FALSE(controller.GetActiveUnit());
    controller.HandleLeftMouseButtonUp();
    EXPECT_CALL(teams[0], SetActiveUnitTurn(base::Ref<core::IUnitHelper>(&own)));
    EXPECT_CALL(input, HandlePlayerInputChanged(PlayerInputModeId::Move));
    EXPECT_CALL(input, HandleInputBegin());
    EXPECT_CALL(view, Show(base::Ref<core::IUnitHelper>(&own)));
    EXPECT_CALL(mask, Enable()).Times(testing::AtLeast(1));
    Hold(&own, 12);
    EXPECT_EQ(controller.GetActiveUnit(), &own);
}

TEST_F(PlayerInputControllerTest, OnlyTheHumanTeamsOwnLiveLocallyOwnedUnitsTakeInput) {
    // Each of the three units breaks one condition: the enemy has the wrong team, this one belongs
    // to another client, and the destroyed one is not valid. A missing check would let its unit
    // through.
    NetworkUnit theirs;
    theirs.teamId = 0;
    theirs.mine = false;
    battle_fakes::UnitStub<base::Trackable> destroyed;
    destroyed.teamId = 0;
    destroyed.valid = false;
    Turn(turns.turnBegin, 0);
    EXPECT_CALL(view, ShowTimer(_)).Times(0);
    EXPECT_CALL(input, HandlePlayerInputChanged(_)).Times(0);
    for (core::IUnitHelper* unit : std::initializer_list<core::IUnitHelper*>{&enemy, &theirs, &destroyed})
        Hold(unit, 16);
    // This unit meets every condition, so the freeze is the one thing that can stop the hold.
    controller.Freeze();
    Hold(&own, 16);
    controller.Unfreeze();

    // In the AI's turn a click still tells about a unit, but no hold takes one, not
    // even one of the AI's own.
    Turn(turns.turnEnd, 0);
    Turn(turns.turnBegin, 1);
    // Waiting for input is not the same as taking orders: the first holds in the AI's turn too,
    // the second does not.
    EXPECT_TRUE(controller.WaitForInput());
    EXPECT_FALSE(controller.TakesOrders());
    // The expectation has no action of its own, so the ON_CALL default still answers with the
    // touched unit.
    EXPECT_CALL(input, GetTouchedUnit()).Times(1);
    Hold(&enemy, 16);
    EXPECT_FALSE(controller.GetActiveUnit());
}

TEST_F(PlayerInputControllerTest, TheTurnsCompletionResetsTheInputAndItsEndForgetsTheTeam) {
    Turn(turns.turnBegin, 0);
    Hold(&own, 12);
    ASSERT_EQ(controller.GetActiveUnit(), &own);

    // Another team's completion changes nothing.
    controller.HandleConfirmInput();
    // Raised directly instead of through Turn(), so the active team stays 0 and the id in the
    // event is what differs.
    turns.turnComplete.Raise(core::TurnEventArgs{1});
    EXPECT_EQ(controller.GetActiveUnit(), &own);

    // The mode is cancelled with its unit even after a confirm, so the completion must do this
    // while it still knows the unit.
    EXPECT_CALL(input, CancelInputMode(base::Ref<core::IUnitHelper>(&own)));
    EXPECT_CALL(input, HandlePlayerInputChanged(PlayerInputModeId::None));
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    EXPECT_FALSE(controller.GetActiveUnit());
    EXPECT_FALSE(controller.TakesOrders()) << "a committed order plays out without input";
    // Completion drops the unit but keeps the team; the team goes with turnEnd.
    EXPECT_EQ(controller.GetActiveTeam(), &teams[0]);
    Turn(turns.turnEnd, 0);
    EXPECT_FALSE(controller.GetActiveTeam());
}

TEST_F(PlayerInputControllerTest, CancelReleasesTheUnitAndConfirmEndsTheInputAndTheHolds) {
    Turn(turns.turnBegin, 0);
    Hold(&own, 12);
    EXPECT_CALL(input, CancelInputMode(_));
    EXPECT_CALL(input, HandlePlayerInputChanged(PlayerInputModeId::None));
    controller.HandleCancelInput();
    EXPECT_FALSE(controller.GetActiveUnit());
    // A cancel leaves the turn open, so the same unit can be held and selected again below.
    EXPECT_TRUE(controller.TakesOrders());
    testing::Mock::VerifyAndClearExpectations(&input);

    Hold(&own, 12);
    EXPECT_CALL(input, ConfirmInputMode(base::Ref<core::IUnitHelper>(&own)));
    EXPECT_CALL(mask, Disable());
    EXPECT_CALL(input, HandleInputEnd());
    EXPECT_CALL(view, Hide());
    controller.HandleConfirmInput();
    EXPECT_EQ(controller.GetActiveUnit(), &own) << "kept until the turn completes";
    // Pointers of type void* let three kinds of mock share one loop. Checking here ties the calls
    // above to the confirm, not to the hold that follows.
    for (void* mock : std::initializer_list<void*>{&input, &mask, &view})
        testing::Mock::VerifyAndClearExpectations(mock);

    // Until the confirmed order completes the turn, a hold on another unit takes none.
    battle_fakes::UnitStub<base::Trackable> second;
    second.teamId = 0;
    EXPECT_CALL(input, HandlePlayerInputChanged(_)).Times(0);
    Hold(&second, 16);
    EXPECT_EQ(controller.GetActiveUnit(), &own);
}

TEST_F(PlayerInputControllerTest, HoldingASecondUnitCancelsTheFirstUnitsModeWithTheFirstUnit) {
    battle_fakes::UnitStub<base::Trackable> second;
    second.teamId = 0;
    Turn(turns.turnBegin, 0);
    Hold(&own, 12);
    ASSERT_EQ(controller.GetActiveUnit(), &own);
    {
        // The order matters: the first unit's mode has to be cancelled, with that unit, before the
        // switch to Move is announced for the second.
        testing::InSequence order;
        EXPECT_CALL(input, CancelInputMode(base::Ref<core::IUnitHelper>(&own)));
        EXPECT_CALL(input, HandlePlayerInputChanged(PlayerInputModeId::Move));
    }
    // Allows a cancel with the second unit without asking for one. Lacking this line, such a call
    // would match no expectation and fail the test. It stands outside the sequence, so it may come
    // at any point.
    EXPECT_CALL(input, CancelInputMode(base::Ref<core::IUnitHelper>(&second))).Times(testing::AnyNumber());
    Hold(&second, 12);
    EXPECT_EQ(controller.GetActiveUnit(), &second);
}

TEST_F(PlayerInputControllerTest, ATurnCompletedWithoutConfirmTakesThePanelAndTheMaskAway) {
    Turn(turns.turnBegin, 0);
    Hold(&own, 12);
    // No confirm came before, so the completion itself must do the clearing. Mask and panel may be
    // told more than once, but the end of input is announced exactly once.
    EXPECT_CALL(mask, Disable()).Times(testing::AtLeast(1));
    EXPECT_CALL(input, HandleInputEnd());
    EXPECT_CALL(view, Hide()).Times(testing::AtLeast(1));
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    EXPECT_FALSE(controller.GetActiveUnit());
}

}  // namespace
