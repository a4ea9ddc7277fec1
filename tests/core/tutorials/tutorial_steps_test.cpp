/*
 * Tests the controllers behind single tutorial steps and the two that prepare a tutorial's game,
 * with mocks for teams, input and kit views. The fixture gives a player team and an AI team, plus
 * real input events that a test raises by hand once a controller has been given the input helper.
 * Preparation works in the same way: the game helper is handed over last, and raising its start
 * event sets up the teams and starts the tutorial. Strict mocks are used where an unexpected call
 * has to fail the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../support/battle_fakes.h"
#include "../../support/player_input_mock.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/tutorials/i_tutorial_views.h"
#include "core/tutorials/tutorial_setup_controllers.h"
#include "core/tutorials/tutorial_step_controller.h"
#include "core/tutorials/tutorial_step_logic.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "tutorial_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::_;
using testing::InSequence;
using testing::NiceMock;
using testing::Return;
using testing::ReturnRef;
using testing::StrictMock;

// Gives each unit an instance id of its own, so two units of one team can be told apart by more
// than their address.
class Unit : public battle_fakes::UnitStub<base::Trackable> {
public:
    explicit Unit(int id) : id(id) {}
    int GetInstanceId() override { return id; }
    int id;
};

// Used as a strict mock in the fixture: freezing or unfreezing a mode that a test did not expect
// fails it.
class MockHumanTeam : public base::Trackable, public core::IHumanTeamTypeHelper {
public:
    MOCK_METHOD(void, FreezePlayerInputMode, (core::PlayerInputModeId), (override));
    MOCK_METHOD(void, UnfreezePlayerInputMode, (core::PlayerInputModeId), (override));
    MOCK_METHOD(void, SendShowPlayerInputView, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(void, SendHidePlayerInputView, (), (override));
    MOCK_METHOD(void, SendConfirm, (core::PlayerInputModeId), (override));
    MOCK_METHOD(void, SendCancel, (), (override));
};

class MockKitPanel : public base::Trackable, public core::IGameKitPowerupViewHelper {
public:
    MOCK_METHOD(std::vector<base::Ref<core::IKitPowerupButtonHelper>>, GetPowerupButtonsAll, (), (override));
    MOCK_METHOD(base::Ref<core::IKitPowerupButtonHelper>, GetPowerupButton, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IKitPowerupButtonHelper>>, GetByPowerupsByType,
                (const std::string&), (override));
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
    MOCK_METHOD(bool, IsEnabled, (), (override));
    MOCK_METHOD(void, Activate, (), (override));
    MOCK_METHOD(void, Deactivate, (), (override));
};

// The tests use the position and `DestroyPowerup`; the other methods are here because the
// interface requires them.
class MockKitButton : public base::Trackable, public core::IKitPowerupButtonHelper {
public:
    MOCK_METHOD(int, GetId, (), (override));
    MOCK_METHOD(void, SetId, (int), (override));
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
    MOCK_METHOD(void, SetDefaultView, (), (override));
    MOCK_METHOD(void, StartCooldown, (), (override));
    MOCK_METHOD(void, SetCooldownView, (), (override));
    MOCK_METHOD(void, UpdateCooldownView, (int), (override));
    MOCK_METHOD(void, SetSelectedView, (), (override));
    MOCK_METHOD(bool, IsSelected, (), (override));
    MOCK_METHOD(base::Ref<core::IPowerupHelper>, GetPowerup, (), (override));
    MOCK_METHOD(core::Vector3, GetGUIPositionXYZ, (), (override));
    MOCK_METHOD(void, UpdatePowerup, (const core::PowerupMetadata&), (override));
    MOCK_METHOD(void, DestroyPowerup, (), (override));
    MOCK_METHOD(void, HandlePowerupSelectionChanged, (bool), (override));
    MOCK_METHOD(core::PowerupButtonSelectionChangedHandler&, OnSelectionChanged, (), (override));
};

class MockHighlight : public base::Trackable, public core::ITutorialHighlightViewHelper {
public:
    MOCK_METHOD(void, Show, (), (override));
    MOCK_METHOD(void, Hide, (), (override));
    MOCK_METHOD(void, SetGUIPosition, (const core::Vector3&), (override));
};

// Receives what the input step controller lets through, which makes its filtering visible.
class MockInputStep : public base::Trackable, public core::IPlayerInputTutorialStepHelper {
public:
    MOCK_METHOD(void, HandlePlayerInputModeChanged, (core::PlayerInputModeId), (override));
    MOCK_METHOD(void, HandlePlayerSelectedUnit, (base::Ref<core::IUnitHelper>), (override));
};

class MockPowerupsStep : public base::Trackable, public core::IPlayerPowerupsTutorialStepHelper {
public:
    MOCK_METHOD(void, Init, (), (override));
    MOCK_METHOD(void, HandlePlayerInputModeChanged, (core::PlayerInputModeId), (override));
    MOCK_METHOD(void, HandlePlayerSelectedUnit, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(base::Ref<core::IGameKitPowerupViewHelper>, GetPowerupGameGUIHelper, (), (override));
    MOCK_METHOD(base::Ref<core::ITutorialHighlightViewHelper>, GetTutorialHighlightGUIHelper, (), (override));
};

// Its one task is to lead the setup controller to the kit panel.
class MockInputTutorial : public base::Trackable, public core::IPlayerInputTutorialHelper {
public:
    MOCK_METHOD(base::Ref<core::IGameKitPowerupViewHelper>, GetGamePowerupGUIHelper, (), (override));
};

// A game of the tutorials: the player on team 0, the AI on team 1.
class TutorialStepsTest : public testing::Test {
protected:
    void SetUp() override {
        player.Behave(0, core::PlayerTypeId::Human);
        ai.Behave(1);
        // Only teams 0 and 1 are known; `GetTeam` with another id returns gmock's default, a null
        // reference.
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        ON_CALL(teams, GetTeam(0)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        ON_CALL(teams, GetTeam(1)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&ai)));
        ON_CALL(player, GetHumanTeamHelper())
            .WillByDefault(Return(base::Ref<core::IHumanTeamTypeHelper>(&human)));
        // `ReturnRef` hands out the fixture's own event, so a controller's subscription lands
        // where the test can raise it.
        ON_CALL(input, OnPlayerSelectedTeamUnit()).WillByDefault(ReturnRef(selected));
        ON_CALL(input, OnPlayerInputChanged()).WillByDefault(ReturnRef(changed));
    }

    NiceMock<battle_fakes::MockTeam> player, ai;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    StrictMock<MockHumanTeam> human;
    NiceMock<testing_support::MockPlayerInput> input;
    core::PlayerSelectedTeamUnitEventHandler selected;
    core::PlayerInputChangedEventHandler changed;
    Unit first{11}, second{12};
};

TEST_F(TutorialStepsTest, StepStateFindsItsTeamsAndLocksSingleModesOfThePlayersTeam) {
    core::TutorialStepController step;
    step.SetTeamsHelper(&teams);
    EXPECT_EQ(step.GetHumanTeam(), &player);
    EXPECT_EQ(step.GetAITeam(), &ai);
    {
        // The block closes before the calls are made, but the two expectations keep their order:
        // freeze first, then unfreeze.
        InSequence order;
        EXPECT_CALL(human, FreezePlayerInputMode(core::PlayerInputModeId::Combat));
        EXPECT_CALL(human, UnfreezePlayerInputMode(core::PlayerInputModeId::Move));
    }
    // The step passes on just the mode it is given, through the player's team; a call for another
    // mode would fail on the strict mock.
    step.FreezeMoveInputMode(core::PlayerInputModeId::Combat);
    step.UnfreezeMoveInputMode(core::PlayerInputModeId::Move);

    step.SetComplete();
    EXPECT_TRUE(step.IsComplete());
    // `Reset` takes the completion back, so the same step can be played again.
    step.Reset();
    EXPECT_FALSE(step.IsComplete());
}

TEST_F(TutorialStepsTest, MissingTeamsAndUnitsAreNamedErrors) {
    // No defaults are set, so each team lookup returns null and leads to the errors below.
    NiceMock<battle_fakes::MockTeamsHelper> empty;
    core::TutorialStepController step;
    step.SetTeamsHelper(&empty);
    // Turns the outcome of a call into text. If nothing is thrown the result is "no error", so the
    // comparison fails with a readable difference.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const core::KestraneException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { step.GetHumanTeam(); }), "The Human Team was not found.");
    EXPECT_EQ(message([&] { step.GetAITeam(); }), "The AI Team was not found.");
    core::PlayerInputTutorialStepController inputStep;
    inputStep.SetTeamsHelper(&teams);  // the player's team has no unit
    EXPECT_EQ(message([&] { inputStep.GetTutorialUnit(); }),
              "The Player Input Tutorial Step needs human team units.");
}

TEST_F(TutorialStepsTest, TheTutorialUnitIsThePlayersFirstUnitAndStaysSo) {
    player.units = {&first, &second};
    MockInputStep owner;
    core::PlayerInputTutorialStepController step;
    step.SetPlayerInputTutorialStepHelper(&owner);
    step.SetTeamsHelper(&teams);
    EXPECT_EQ(step.GetTutorialUnit(), &first);
    // The order of the units changes after the first lookup. A new search would now give `second`,
    // so the equal answer shows that the unit is kept.
    player.units = {&second, &first};
    EXPECT_EQ(step.GetTutorialUnit(), &first);
}

TEST_F(TutorialStepsTest, OnlyTheTutorialUnitsSelectionReachesTheStepOncePerEnabling) {
    player.units = {&first, &second};
    StrictMock<MockInputStep> owner;
    core::PlayerInputTutorialStepController step;
    step.SetPlayerInputTutorialStepHelper(&owner);
    step.SetTeamsHelper(&teams);
    // The step renews its subscriptions each time it is enabled.
    step.SetPlayerInputHelper(&input);
    // The second call must replace the first subscription. If both stayed, one selection would
    // reach the owner twice and break `Times(1)`.
    step.SetPlayerInputHelper(&input);
    EXPECT_CALL(owner, HandlePlayerSelectedUnit(base::Ref<core::IUnitHelper>(&first))).Times(1);
    EXPECT_CALL(owner, HandlePlayerInputModeChanged(core::PlayerInputModeId::Move)).Times(1);
    // Another unit and a null selection must be dropped; the strict owner expects `first` alone.
    selected.Raise(&second);
    selected.Raise(nullptr);
    selected.Raise(&first);
    changed.Raise(core::PlayerInputModeId::Move);
}

TEST_F(TutorialStepsTest, PowerupsStepsFillAndHighlightKitButtons) {
    NiceMock<MockKitPanel> panel;
    NiceMock<MockKitButton> button;
    StrictMock<MockHighlight> highlight;
    NiceMock<MockPowerupsStep> owner;
    ON_CALL(owner, GetPowerupGameGUIHelper())
        .WillByDefault(Return(base::Ref<core::IGameKitPowerupViewHelper>(&panel)));
    ON_CALL(owner, GetTutorialHighlightGUIHelper())
        .WillByDefault(Return(base::Ref<core::ITutorialHighlightViewHelper>(&highlight)));
    // Only button 2 exists, so a controller that asked for a different number would get null.
    ON_CALL(panel, GetPowerupButton(2))
        .WillByDefault(Return(base::Ref<core::IKitPowerupButtonHelper>(&button)));
    ON_CALL(button, GetGUIPositionXYZ()).WillByDefault(Return(core::Vector3{300, 40, 0}));

    core::PlayerPowerupsTutorialStepController step;
    step.SetPlayerPowerupsTutorialStepHelper(&owner);
    {
        // The position must be set before `Show`, or the highlight would first appear at its old
        // place.
        InSequence order;
        EXPECT_CALL(highlight, SetGUIPosition(core::Vector3{300, 40, 0}));
        EXPECT_CALL(highlight, Show());
        EXPECT_CALL(highlight, Hide());
    }
    step.HighlightPowerupButton(2);
    step.CancelHighlight();
    // Clearing a powerup must reach the same button 2 and destroy what it holds.
    EXPECT_CALL(button, DestroyPowerup());
    step.ClearPowerup(2);

    // Only the mode changes are followed: the selection never reaches these steps.
    ON_CALL(input, OnPlayerSelectedTeamUnit())
        .WillByDefault([]() -> core::PlayerSelectedTeamUnitEventHandler& {
            ADD_FAILURE() << "subscribed to selections";
            // The lambda has to return a reference, and a static object is still there after it
            // returns.
            static core::PlayerSelectedTeamUnitEventHandler none;
            return none;
        });
    step.SetPlayerInputHelper(&input);
    // Selections are not expected, but a change of mode has to arrive with its value unchanged.
    EXPECT_CALL(owner, HandlePlayerInputModeChanged(core::PlayerInputModeId::Combat));
    changed.Raise(core::PlayerInputModeId::Combat);
}

TEST_F(TutorialStepsTest, TheFirstTutorialSparesEveryUnitAndPutsTheKitAway) {
    MockInputTutorial kitOwner;
    NiceMock<MockKitPanel> panel;
    ON_CALL(kitOwner, GetGamePowerupGUIHelper())
        .WillByDefault(Return(base::Ref<core::IGameKitPowerupViewHelper>(&panel)));
    tutorial_fakes::Log log;
    tutorial_fakes::TutorialStub tutorial(log);
    battle_fakes::MockGameControllerHelper game;

    core::PlayerInputTutorialController setup;
    setup.SetPlayerInputTutorialHelper(&kitOwner);
    setup.SetTutorialHelper(&tutorial);
    setup.SetTeamsHelper(&teams);
    // The setup controller listens to the game's start from here on, so its tutorial, teams and
    // kit owner are set first.
    setup.SetGameControllerHelper(&game);
    // Expectations stand before the event is raised, because the whole preparation runs inside
    // that call.
    EXPECT_CALL(panel, Disable());
    EXPECT_CALL(player, DisableTeamUnitDamage());
    EXPECT_CALL(ai, DisableTeamUnitDamage());
    game.started.Raise(core::GameEventArgs{});
    // "routine" comes from the tutorial stub's `DoTutorial`, so the single entry means that the
    // tutorial was started exactly once.
    EXPECT_EQ(log, tutorial_fakes::Log{"routine"});  // started after the preparation
}

TEST_F(TutorialStepsTest, ThePowerupsTutorialSparesOnlyTheAIsUnits) {
    tutorial_fakes::Log log;
    tutorial_fakes::TutorialStub tutorial(log);
    battle_fakes::MockGameControllerHelper game;
    core::PlayerPowerupsTutorialController setup;
    setup.SetTutorialHelper(&tutorial);
    setup.SetTeamsHelper(&teams);
    setup.SetGameControllerHelper(&game);
    // The player's units must stay open to damage in this tutorial, unlike in the first one, where
    // both teams are spared.
    EXPECT_CALL(player, DisableTeamUnitDamage()).Times(0);
    // Without a stated count this expects exactly one call, so a second preparation after
    // `Destroy` would fail here too.
    EXPECT_CALL(ai, DisableTeamUnitDamage());
    game.started.Raise(core::GameEventArgs{});
    // `Destroy` ends the subscription to the start event: the second raise adds no further
    // "routine" to the log.
    setup.Destroy();
    game.started.Raise(core::GameEventArgs{});
    EXPECT_EQ(log, tutorial_fakes::Log{"routine"});
}

}  // namespace
