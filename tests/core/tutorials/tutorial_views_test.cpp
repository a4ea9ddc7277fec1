/*
 * Drives the tutorial's GUI and pointer controllers against recording stubs and checks what a
 * player would see. The steps and the panel and pointer stubs write to one shared log, so a test
 * can compare the order of events across objects, not just the final state. Control comes in two
 * ways: advancing the tutorial changes the current step, and raising turn events says whose turn
 * it is. The pointer depends on both, so several tests send the two in different orders. The GUI
 * controller learns of the tutorial through the builder stub's activation event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../support/battle_fakes.h"
#include "core/tutorials/tutorial_gui_controller.h"
#include "core/tutorials/tutorial_pointer_view_controller.h"
#include "tutorial_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::ElementsAre;
using testing::NiceMock;
using testing::Return;
using tutorial_fakes::Log;
using tutorial_fakes::StepStub;
using tutorial_fakes::TutorialStub;

// Logs a line for each show, hide and text change, so a repeated slide-in would appear as a second
// "panel in". Enable and Disable log nothing.
class PanelStub : public base::Trackable, public core::ITutorialGUIHelper {
public:
    explicit PanelStub(Log& log) : log(log) {}
    void Enable() override {}
    void Disable() override {}
    bool IsVisible() override { return visible; }
    void Show() override {
        visible = true;
        log.push_back("panel in");
    }
    void Hide() override {
        visible = false;
        log.push_back("panel out");
    }
    void UpdateTutorialText(const std::string& text) override { log.push_back("text " + text); }
    Log& log;
    bool visible = false;
};

// Show and Hide go to the shared log, but positions go to their own list, so per-frame updates
// don't disturb the tests that compare the log.
class PointerStub : public base::Trackable, public core::ITutorialPointerViewHelper {
public:
    explicit PointerStub(Log& log) : log(log) {}
    void Show() override {
        visible = true;
        log.push_back("pointer on");
    }
    void Hide() override {
        visible = false;
        log.push_back("pointer off");
    }
    bool IsVisible() override { return visible; }
    // Fixes the bobbing limit that the last test expects: 800 / 16 = 50.
    int GetScreenHeight() override { return 800; }
    void UpdatePointerPosition(const core::Vector3& p) override { placed.push_back(p); }
    Log& log;
    bool visible = false;
    std::vector<core::Vector3> placed;
};

class BuilderStub : public base::Trackable, public core::ITutorialBuilderHelper {
public:
    core::TutorialActivatedEventHandler& OnTutorialActivated() override { return activated; }
    core::TutorialActivatedEventHandler activated;
};

// The first tutorial's shape: the player's step, the AI's step, the player's step.
class TutorialGUIControllerTest : public testing::Test {
protected:
    void SetUp() override {
        ON_CALL(turns, GetActiveTeamId()).WillByDefault(Return(-1));  // before the first turn
        // The tests raise turn events with these numbers: 0 for the player's team and 1 for the
        // AI's.
        player.Behave(0, core::PlayerTypeId::Human);
        ai.Behave(1);
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        playerStep.team = &player;
        playerStep.text = "Press and hold your rifleman";
        playerStep.target = core::Vector3{1, 8, 2};
        aiStep.team = &ai;
        // Unlike the two player steps, this one is given no target.
        aiStep.text = "The enemy moves";
        // The steps are held by address, so lastStep can be filled in after it is listed, as long
        // as that happens before the tutorial is raised below.
        tutorial.steps = {&playerStep, &aiStep, &lastStep};
        lastStep.team = &player;
        lastStep.text = "Attack";
        lastStep.target = core::Vector3{1, 8, 2};

        gui.SetTutorialGUIHelper(&panel);
        gui.SetTutorialBuilderHelper(&builder);
        gui.SetTutorialPointerHelper(&pointer);
        gui.SetTurnControllerHelper(&turns);
        gui.SetTeamsHelper(&teams);
        // This event is the only link from the fixture's tutorial to the controller, so it is
        // raised after every helper is set.
        builder.activated.Raise(&tutorial);
        tutorial.StartTutorial();
        // Drops whatever the start wrote, so each test's log begins with its own first advance.
        log.clear();
    }
    void Turn(core::TurnEventHandler& event, int team) { event.Raise(core::TurnEventArgs{team}); }

    // Declared before the steps and stubs because they keep a reference to it.
    Log log;
    NiceMock<battle_fakes::MockTeam> player, ai;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    StepStub playerStep{log, 0}, aiStep{log, 1}, lastStep{log, 2};
    TutorialStub tutorial{log};
    PanelStub panel{log};
    PointerStub pointer{log};
    BuilderStub builder;
    // Declared last, so it is destroyed first, while the helpers it was given still exist.
    core::TutorialGUIController gui;
};

// The first advance enters step 0 and the second leaves it for step 1, hence "disable 0" and
// "reset 0" before "enable 1". The text is set before the panel comes in, and the second step adds
// a text line but no "panel in".
TEST_F(TutorialGUIControllerTest, ThePanelSlidesInOnceAndThenOnlyChangesItsText) {
    tutorial.controller.AdvanceTutorialStep();
    tutorial.controller.AdvanceTutorialStep();
    EXPECT_THAT(
        log, ElementsAre("enable 0", "init 0", "changed 0", "text Press and hold your rifleman", "panel in",
                         "disable 0", "reset 0", "enable 1", "init 1", "changed 1", "text The enemy moves"));
}

TEST_F(TutorialGUIControllerTest, DuringTheAIStepThePointerStaysHiddenAndTheTextShowsAtTheAITurn) {
    tutorial.controller.AdvanceTutorialStep();
    tutorial.controller.AdvanceTutorialStep();
    // Clears the step's own entries, so the text line expected below can only come from the turn
    // event.
    log.clear();
    Turn(turns.turnBegin, 1);
    EXPECT_FALSE(pointer.visible);
    EXPECT_THAT(log, ElementsAre("text The enemy moves"));
}

TEST_F(TutorialGUIControllerTest, ThePointerFollowsThePlayersStepUntilTheTurnIsCommitted) {
    tutorial.controller.AdvanceTutorialStep();
    // The step was entered while the active team was -1, so the pointer waits for this event.
    Turn(turns.turnBegin, 0);
    ASSERT_TRUE(pointer.visible);
    gui.Update(0.016f);
    EXPECT_THAT(pointer.placed, ElementsAre(core::Vector3{1, 8, 2}));
    Turn(turns.turnComplete, 1);  // another team's commit leaves it
    EXPECT_TRUE(pointer.visible);
    Turn(turns.turnComplete, 0);
    EXPECT_FALSE(pointer.visible);
    gui.Update(0.016f);
    // The count stays at one, so an update with a hidden pointer places nothing.
    EXPECT_EQ(pointer.placed.size(), 1u);
}

TEST_F(TutorialGUIControllerTest, APlayersStepThatBeginsInItsTeamsTurnShowsThePointerAtOnce) {
    tutorial.controller.AdvanceTutorialStep();
    Turn(turns.turnBegin, 0);
    Turn(turns.turnComplete, 0);
    ON_CALL(turns, GetActiveTeamId()).WillByDefault(Return(0));
    tutorial.controller.AdvanceTutorialStep();  // the AI's step, while the player's turn plays out
    EXPECT_FALSE(pointer.visible);
    // The AI's turn ends and hands on to the player's in one call, before its step is left.
    ON_CALL(turns, GetActiveTeamId()).WillByDefault(Return(1));
    Turn(turns.turnBegin, 1);
    ON_CALL(turns, GetActiveTeamId()).WillByDefault(Return(0));
    // The player's turn begins while the AI's step is still current, so this event must not show
    // the pointer.
    Turn(turns.turnBegin, 0);
    ASSERT_FALSE(pointer.visible);
    // No further turn event follows. The pointer can appear only because the active team, now 0,
    // matches the new step's team when that step begins.
    tutorial.controller.AdvanceTutorialStep();
    EXPECT_TRUE(pointer.visible);
}

TEST_F(TutorialGUIControllerTest, TheEndHidesPointerAndPanelAndTurnsNoLongerReachThem) {
    tutorial.controller.AdvanceTutorialStep();
    Turn(turns.turnBegin, 0);
    // Step 0 is already current, so these three advances enter step 1, enter step 2 and then run
    // past the end.
    for (int i = 0; i < 3; ++i)
        tutorial.controller.AdvanceTutorialStep();
    EXPECT_FALSE(pointer.visible);
    EXPECT_FALSE(panel.visible);
    log.clear();
    Turn(turns.turnBegin, 0);
    EXPECT_TRUE(log.empty());
}

// The tutorial still logs its own step, but no text, panel or pointer line follows, so neither the
// step change nor the turn reaches the destroyed controller.
TEST_F(TutorialGUIControllerTest, DestroyLetsGoOfEveryEvent) {
    gui.Destroy();
    tutorial.controller.AdvanceTutorialStep();
    Turn(turns.turnBegin, 0);
    EXPECT_THAT(log, ElementsAre("enable 0", "init 0", "changed 0"));
}

// Each update moves y by 5. The tenth reaches -50, the limit for a height of 800, and the next two
// come back through -45 to -40.
TEST(TutorialPointerViewControllerTest, TheBobbingTurnsAtASixteenthOfTheScreenHeight) {
    Log log;
    PointerStub pointer(log);
    core::TutorialPointerViewController controller;
    controller.SetTutorialPointerHelper(&pointer);
    EXPECT_FLOAT_EQ(controller.GetPositionMax(), 50);
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) {
        controller.UpdatePosition(0.016f);
        ys.push_back(controller.GetCurrentAnimationPosition()[1]);
    }
    EXPECT_THAT(ys, ElementsAre(-5, -10, -15, -20, -25, -30, -35, -40, -45, -50, -45, -40));
    controller.Reset();
    EXPECT_EQ(controller.GetCurrentAnimationPosition(), (core::Vector3{0, 0, 0}));
}

}  // namespace
