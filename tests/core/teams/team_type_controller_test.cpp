/*
 * Tests how the team type of a human player passes confirm and cancel on to the player's input.
 * Before a confirm goes through, the mode it names is looked up in the input, and a frozen mode
 * swallows it; cancel skips that check. The fake mode holds the flag and the mock input counts
 * what gets through.
 */
#include "core/teams/team_type_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/i_input_mode_helper.h"
#include "core/input/i_player_input_helper.h"
#include "support/player_input_mock.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::PlayerInputModeId;
using testing::NiceMock;
using testing::Return;

using MockInput = testing_support::MockPlayerInput;

/// A mode that keeps its frozen flag, as the real ones do.
class FakeMode : public base::Trackable, public core::IInputModeHelper {
public:
    void Freeze() override { frozen = true; }
    void Unfreeze() override { frozen = false; }
    bool IsFrozen() override { return frozen; }
    // Matches the id under which the test registers this mode with the input.
    PlayerInputModeId GetInputModeId() override { return PlayerInputModeId::Move; }
    void InitInputMode(base::Ref<core::IUnitHelper>) override {}
    void CancelInputMode(base::Ref<core::IUnitHelper>) override {}
    void UpdateInputMode(base::Ref<core::IUnitHelper>) override {}
    void ConfirmInputMode(base::Ref<core::IUnitHelper>) override {}
    bool frozen = false;
};

TEST(HumanTeamType, AFrozenModeIgnoresConfirmWhileCancelStillCancels) {
    NiceMock<MockInput> input;
    FakeMode move;
    const auto moveId = PlayerInputModeId::Move;
    const auto otherId = PlayerInputModeId::Combat;
    ON_CALL(input, GetPlayerInputMode(moveId))
        .WillByDefault(Return(base::Ref<core::IInputModeHelper>(&move)));
    core::HumanTeamTypeController human;
    human.SetPlayerInputHelper(&input);

    human.FreezePlayerInputMode(moveId);
    EXPECT_TRUE(move.frozen);
    // Two confirms are sent below and one may arrive: the one for the mode that is not frozen.
    EXPECT_CALL(input, HandleConfirmInput()).Times(1);
    EXPECT_CALL(input, HandleCancelInput()).Times(1);
    human.SendConfirm(moveId);   // ignored
    human.SendCancel();          // still cancels
    human.SendConfirm(otherId);  // the input has no such mode: nothing is frozen, so it confirms
    // Freezing a mode the input does not have must simply do nothing.
    human.FreezePlayerInputMode(otherId);
    // Checks the counts so far and clears them, so the next expectation starts from zero. The
    // ON_CALL answer for the move mode survives this.
    testing::Mock::VerifyAndClearExpectations(&input);

    human.UnfreezePlayerInputMode(moveId);
    EXPECT_CALL(input, HandleConfirmInput());
    human.SendConfirm(moveId);

    // There is nothing to assert here; the calls pass by returning without a crash.
    core::HumanTeamTypeController alone;  // no player input: nothing to forward to
    alone.SendConfirm(moveId);
    alone.SendCancel();
    alone.FreezePlayerInput();
    alone.SendShowPlayerInputView(nullptr);
}

}  // namespace
