/*
 * Drives the panel controller through its public calls and raised turn events, with hand-written
 * fakes for the panel, the unit and the human team's part. The fixture puts a human team at id 0
 * and an AI team at id 1. Button clicks go into the controller and come out as records in
 * HumanPart, while positions come out in PlacedPanel. A turn has to begin for the human team
 * before confirm or cancel gets through, and Init has to supply the unit that Update then follows.
 */
#include "core/views/player_input_view_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/kestrane_exception.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "support/battle_fakes.h"
#include "support/input_fakes.h"
#include "support/player_input_mock.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::NiceMock;
using testing::Return;

// Records only confirms and cancels, the two outcomes the tests read. Confirms keep their order,
// so a test sees which mode each click carried.
class HumanPart : public base::Trackable, public core::IHumanTeamTypeHelper {
public:
    std::vector<core::PlayerInputModeId> confirms;
    int cancels = 0;
    void FreezePlayerInputMode(core::PlayerInputModeId) override {}
    void UnfreezePlayerInputMode(core::PlayerInputModeId) override {}
    void SendShowPlayerInputView(base::Ref<core::IUnitHelper>) override {}
    void SendHidePlayerInputView() override {}
    void SendConfirm(core::PlayerInputModeId mode) override { confirms.push_back(mode); }
    void SendCancel() override { ++cancels; }
};

/// The panel: where it was put last, and how.
class PlacedPanel : public input_fakes::ConfirmPanel<> {
public:
    // Kept apart so a test can tell the first placement from later updates. An empty optional
    // equals no position, so a call that never came fails the comparison.
    std::optional<core::Vector3> set, updated;
    void SetPosition(const core::Vector3& xyz) override { set = xyz; }
    void UpdatePosition(const core::Vector3& xyz) override { updated = xyz; }
};

class Ghost : public base::Trackable, public core::IUnitGhostViewHelper {
public:
    // Differs from the unit's {1, 0, 2} and the view's {}, so a position taken from the wrong
    // source is noticed.
    core::Vector3 position{7, 0, 3};
    void ValidateMove() override {}
    void InvalidateMove() override {}
    core::Vector3 GetPosition() override { return position; }
    void SetPosition(const core::Vector3& xyz) override { position = xyz; }
    void SetDirection(const core::Vector3&) override {}
};

class UnitView : public base::Trackable, public core::IUnitViewHelper {
public:
    // Null until a test sets it, which stands for a unit view without a ghost.
    base::Ref<core::IUnitGhostViewHelper> ghost;
    void ShowHighlight() override {}
    void HideHighlight() override {}
    core::Vector3 GetPosition() override { return {}; }
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    std::string GetUnitDescriptiveName() override { return "Rifleman"; }
    void ActvivateGhost() override {}
    void DeactivateGhost() override {}
    base::Ref<core::IUnitGhostViewHelper> GetGhostView() override { return ghost; }
};

class PlacedUnit : public battle_fakes::UnitStub<base::Trackable> {
public:
    // Null by default, so the controller has only the unit's own position to go by.
    base::Ref<core::IUnitViewHelper> view;
    core::Vector3 position{1, 0, 2};
    core::Vector3 GetPosition() override { return position; }
    base::Ref<core::IUnitViewHelper> GetUnitViewHelper() override { return view; }
};

class PlayerInputViewControllerTest : public testing::Test {
protected:
    void SetUp() override {
        human.Behave(0, core::PlayerTypeId::Human);
        ai.Behave(1, core::PlayerTypeId::AI);
        ON_CALL(human, GetHumanTeamHelper())
            .WillByDefault(Return(base::Ref<core::IHumanTeamTypeHelper>(&part)));
        ON_CALL(teams, GetTeam(0)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&human)));
        ON_CALL(teams, GetTeam(1)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&ai)));
        controller.SetPlayerInputViewHelper(&panel);
        controller.SetPlayerInputHelper(&input);
        controller.SetTeamsHelper(&teams);
        controller.SetTurnControllerHelper(&turns);
    }
    // Raises the event directly: no turn logic runs, and the id given is all the controller
    // learns.
    void Begin(int team) { turns.turnBegin.Raise(core::TurnEventArgs{team}); }
    void Complete(int team) { turns.turnComplete.Raise(core::TurnEventArgs{team}); }

    NiceMock<battle_fakes::MockTeam> human, ai;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    battle_fakes::MockTurnControllerHelper turns;
    NiceMock<testing_support::MockPlayerInput> input;
    HumanPart part;
    PlacedPanel panel;
    PlacedUnit unit;
    // Declared last, so it is destroyed first, while the helpers it was handed still exist.
    core::PlayerInputViewController controller;
};

TEST_F(PlayerInputViewControllerTest, ConfirmAndCancelReachOnlyTheHumanTeamWhoseTurnRuns) {
    controller.Init(&unit);
    controller.HandleConfirmButtonClick();  // no turn yet
    controller.HandleCancelButtonClick();
    Begin(1);  // an AI turn
    controller.HandleConfirmButtonClick();
    controller.HandleCancelButtonClick();
    // Two confirm and two cancel clicks have been made by now, without a turn and in the AI's
    // turn.
    EXPECT_TRUE(part.confirms.empty());
    EXPECT_EQ(part.cancels, 0);

    Begin(0);
    controller.HandleConfirmButtonClick();
    // Set before the click, because gMock needs an expectation in place before the call it is to
    // match.
    EXPECT_CALL(input, SetInputMode(core::PlayerInputModeId::Combat));
    controller.HandleInputModeButtonClick(core::PlayerInputModeId::Combat);
    controller.HandleConfirmButtonClick();
    controller.HandleCancelButtonClick();
    // Move is the mode Init starts with; Combat came from the mode button between the two
    // confirms.
    EXPECT_EQ(part.confirms, (std::vector{core::PlayerInputModeId::Move, core::PlayerInputModeId::Combat}));
    EXPECT_EQ(part.cancels, 1);

    // A fresh panel confirms Move again; once the turn is complete nothing is
    // sent.
    controller.Init(&unit);
    controller.HandleConfirmButtonClick();
    EXPECT_EQ(part.confirms.back(), core::PlayerInputModeId::Move);
    Complete(0);
    controller.HandleConfirmButtonClick();
    controller.HandleCancelButtonClick();
    // Three are Move, Combat and Move again; the click after Complete(0) added none.
    EXPECT_EQ(part.confirms.size(), 3u);
    EXPECT_EQ(part.cancels, 1);
    controller.Reset();
    EXPECT_EQ(controller.GetCurrentPlayerInputId(), core::PlayerInputModeId::None);
}

TEST_F(PlayerInputViewControllerTest, AHumanTeamWithoutItsModeComponentIsASetUpError) {
    // A later ON_CALL takes precedence over the one in SetUp, so team 0 is still human but has no
    // part.
    ON_CALL(human, GetHumanTeamHelper()).WillByDefault(Return(nullptr));
    EXPECT_THROW(
        {
            try {
                Begin(0);
            } catch (const core::KestraneException& e) {
                // The message is checked here and the exception rethrown, so that EXPECT_THROW can
                // still check its type.
                EXPECT_STREQ(e.what(), "The Human Team Helper does not have a Player Team Mode Helper.");
                throw;
            }
        },
        core::KestraneException);
    Begin(-1);  // nobody's turn: not even looked up
}

TEST_F(PlayerInputViewControllerTest, ThePanelFollowsTheGhostWhenThereIsOneElseTheUnit) {
    controller.Init(&unit);
    // The unit has no view yet, so the panel is placed at {1, 0, 2}.
    EXPECT_EQ(panel.set, unit.position);

    Ghost ghost;
    UnitView view;
    view.ghost = &ghost;
    unit.view = &view;
    ghost.position = {9, 0, -4};
    // The ghost was attached after Init, so its position must be looked up during Update and not
    // remembered from Init.
    controller.Update(1.0f / 60);
    EXPECT_EQ(panel.updated, ghost.position);
}

TEST_F(PlayerInputViewControllerTest, AFollowedUnitThatIsGoneCancelsOnceAndIsDropped) {
    Begin(0);
    // Both ways of losing a unit must end alike. The second pass also shows that the controller
    // accepts a new unit after dropping one; the turn begun above stays open for both.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "out of health");
        part.cancels = 0;
        // On the heap, so the unit can be destroyed while the controller still refers to it.
        auto lost = std::make_unique<PlacedUnit>();
        controller.Init(lost.get());
        controller.Update(1.0f / 60);
        EXPECT_EQ(part.cancels, 0);
        if (destroyed)
            lost.reset();
        else
            lost->valid = false;
        controller.Update(1.0f / 60);
        // The first update sends the cancel and drops the unit; this one must find nothing left to
        // cancel, or the count would be 2.
        controller.Update(1.0f / 60);
        EXPECT_EQ(part.cancels, 1);
        EXPECT_FALSE(controller.GetActiveUnit());
        EXPECT_EQ(controller.GetCurrentPlayerInputId(), core::PlayerInputModeId::None);
    }
}

}  // namespace
