/*
 * Runs the tutorial controller through its steps and checks, by one shared log, the order in which
 * steps, tutorial, complete view, experience and stored progress are touched. The fixture plays
 * the step routine: after `StartTutorial` each `AdvanceTutorialStep` ends the current step and
 * begins the next, and the advance after the last step completes the tutorial. At that point the
 * complete view reacts through the tutorial's event, and the controller then grants experience and
 * saves progress. The view and the controller read the same user data, which is why their order
 * matters.
 */
#include "core/tutorials/tutorial_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "../../support/battle_fakes.h"
#include "core/kestrane_exception.h"
#include "core/tutorials/tutorial_complete_view_controller.h"
#include "tutorial_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::_;
using testing::ElementsAre;
using testing::NiceMock;
using testing::Return;
using tutorial_fakes::Log;
using tutorial_fakes::StepStub;
using tutorial_fakes::TutorialStub;

// Records each grant and keeps no total; progress and tier stay 0 whatever is added.
class ExperienceStub : public base::Trackable, public core::IPlayerExperienceHelper {
public:
    explicit ExperienceStub(Log& log) : log(log) {}
    void AddExperiencePoints(std::int64_t delta) override {
        log.push_back("experience " + std::to_string(delta));
    }
    float GetExperienceProgress() override { return 0; }
    int GetExperienceTier() override { return 0; }
    void HandleValueChanged() override {}
    core::ValueChangedHandler& OnValueChanged() override { return changed; }
    Log& log;
    core::ValueChangedHandler changed;
};

// Writes the number the view is given, so a test can compare it with the points granted.
class CompleteViewStub : public base::Trackable, public core::ITutorialCompleteViewHelper {
public:
    explicit CompleteViewStub(Log& log) : log(log) {}
    void UpdateXPText(std::int64_t xp) override { log.push_back("view shows " + std::to_string(xp)); }
    void HandleLoadLevel() override { log.push_back("load menu"); }
    void Show() override { log.push_back("view shown"); }
    void Hide() override { log.push_back("view hidden"); }
    Log& log;
};

// Holds a real event and raises nothing itself; the test announces the active tutorial through it.
class BuilderStub : public base::Trackable, public core::ITutorialBuilderHelper {
public:
    core::TutorialActivatedEventHandler& OnTutorialActivated() override { return activated; }
    core::TutorialActivatedEventHandler activated;
};

class TutorialControllerTest : public testing::Test {
protected:
    // Ids run from 0 in each call and equal the step's index, so "init 2" in the log means the
    // third step. A second call would repeat the ids.
    void AddSteps(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(std::make_unique<StepStub>(log, i));
            // The tutorial only refers to the step; `steps` owns it.
            tutorial.steps.push_back(steps.back().get());
        }
    }
    core::TutorialController& controller() { return tutorial.controller; }

    // First member, because the tutorial and the steps keep a reference to it and it must outlive
    // them.
    Log log;
    TutorialStub tutorial{log};
    std::vector<std::unique_ptr<StepStub>> steps;
};

TEST_F(TutorialControllerTest, RunsTheStepsInOrderAndFinishesAfterTheLast) {
    AddSteps(3);
    // Complete means that there is no current step, which is true before the first step as well as
    // after the last.
    EXPECT_TRUE(controller().IsComplete());  // before the first step too
    tutorial.StartTutorial();
    // Starting runs the routine alone: the index stays at -1 until the first advance makes it 0.
    EXPECT_EQ(controller().GetCurrentStepIndex(), -1);
    controller().AdvanceTutorialStep();
    EXPECT_EQ(controller().GetCurrentStep(), steps[0].get());
    EXPECT_FALSE(controller().IsComplete());
    controller().AdvanceTutorialStep();
    controller().AdvanceTutorialStep();
    EXPECT_EQ(controller().GetCurrentStepIndex(), 2);
    controller().AdvanceTutorialStep();
    EXPECT_TRUE(controller().IsComplete());
    // A step is enabled before its `Init` and is current before the change is announced. The old
    // step is disabled and reset before the next is enabled, so two steps are not enabled
    // together.
    EXPECT_THAT(log, ElementsAre("routine", "enable 0", "init 0", "changed 0", "disable 0", "reset 0",
                                 "enable 1", "init 1", "changed 1", "disable 1", "reset 1", "enable 2",
                                 "init 2", "changed 2", "disable 2", "reset 2", "changed none", "game quit"));
}

TEST_F(TutorialControllerTest, GoingBackMakesTheEarlierStepCurrentAndInitialisesItAgain) {
    AddSteps(7);
    tutorial.StartTutorial();
    // Three advances lead from index -1 to 2.
    for (int i = 0; i < 3; ++i)
        controller().AdvanceTutorialStep();
    // This chooses where the next advance lands. Step 2 stays enabled until that advance, whose
    // log therefore begins with "disable 2".
    controller().GoToStep(0);
    log.clear();
    controller().AdvanceTutorialStep();
    EXPECT_EQ(controller().GetCurrentStep(), steps[0].get());
    EXPECT_THAT(log, ElementsAre("disable 2", "reset 2", "enable 0", "init 0", "changed 0"));

    // Six advances lead from step 0 to step 6, the last of the seven.
    for (int i = 0; i < 6; ++i)
        controller().AdvanceTutorialStep();
    ASSERT_EQ(controller().GetCurrentStepIndex(), 6);
    controller().GoToStep(4);
    controller().AdvanceTutorialStep();
    EXPECT_EQ(controller().GetCurrentStep(), steps[4].get());
}

// Neither user data nor an experience helper is set, so "game quit" must be the last entry, with
// no grant or save behind it.
TEST_F(TutorialControllerTest, WithoutExperienceOrProfileTheTutorialStillFinishes) {
    AddSteps(1);
    tutorial.StartTutorial();
    controller().AdvanceTutorialStep();
    controller().AdvanceTutorialStep();
    EXPECT_TRUE(controller().IsComplete());
    EXPECT_EQ(log.back(), "game quit");
}

TEST_F(TutorialControllerTest, AnUnsetTutorialIdIsAnErrorAtCompletion) {
    // The component raises for an id left at -1; the stub does it the same way here.
    class UnsetTutorial : public TutorialStub {
    public:
        using TutorialStub::TutorialStub;
        // The base constructor hands the tutorial to its controller; the id is asked for later,
        // when the object is complete, so the call reaches this override.
        int GetTutorialId() override { throw core::KestraneException("The Tutorial Id has not been set."); }
    };
    Log unsetLog;
    UnsetTutorial unset(unsetLog);
    StepStub step(unsetLog, 0);
    unset.steps.push_back(&step);
    NiceMock<battle_fakes::MockUserData<base::Trackable>> userData;
    unset.controller.SetUserDataHelper(&userData);
    unset.StartTutorial();
    // Outside the `EXPECT_THROW` on purpose: beginning a step must not ask for the id, only
    // finishing the tutorial may.
    unset.controller.AdvanceTutorialStep();
    EXPECT_THROW(unset.controller.AdvanceTutorialStep(), core::KestraneException);
}

// The grant and the complete view follow one rule: a tutorial completed before (its
// id below the stored progress) grants and shows nothing; otherwise its value.
struct CompletionCase {
    int tutorialId;
    int storedProgress;
    std::int64_t value;
    // Id 1 with progress 1 is not below it and earns its 100; id 1 with progress 2 is below and
    // earns 0.
    std::int64_t earned;
};

class TutorialCompletionTest : public TutorialControllerTest,
                               public testing::WithParamInterface<CompletionCase> {};

TEST_P(TutorialCompletionTest, TheGrantIsWhatTheCompleteViewShowsAndComesAfterTheEnd) {
    const CompletionCase c = GetParam();
    AddSteps(1);
    tutorial.id = c.tutorialId;
    tutorial.experience = c.value;
    int progress = c.storedProgress;
    NiceMock<battle_fakes::MockUserData<base::Trackable>> userData;
    // The live value is returned, so reading it too late shows. After tutorial 0 is stored,
    // progress is 1, and a view that looked only then would take the tutorial for a repeated one
    // and show 0.
    ON_CALL(userData, GetCurrentTutorial()).WillByDefault(testing::ReturnPointee(&progress));
    ON_CALL(userData, CompleteTutorial(_)).WillByDefault([&](int id) {
        log.push_back("progress " + std::to_string(id));
        // Progress never goes back: repeating tutorial 0 with progress 2 gives max(2, 1) = 2.
        progress = std::max(progress, id + 1);
    });
    ON_CALL(userData, SaveUserData()).WillByDefault([&] { log.push_back("saved"); });
    ExperienceStub experience(log);
    controller().SetUserDataHelper(&userData);
    controller().SetPlayerExperienceHelper(&experience);

    CompleteViewStub view(log);
    BuilderStub builder;
    core::TutorialCompleteViewController completeView;
    completeView.SetTutorialCompleteViewHelper(&view);
    completeView.SetUserDataHelper(&userData);
    completeView.SetTutorialBuilderHelper(&builder);
    // The view controller learns here which tutorial to watch, so this comes after the builder is
    // set and before the tutorial ends.
    builder.activated.Raise(&tutorial);

    tutorial.StartTutorial();
    controller().AdvanceTutorialStep();
    // Drops the entries of the start and the first step, leaving those of the ending.
    log.clear();
    controller().AdvanceTutorialStep();

    Log expected{
        "disable 0", "reset 0", "changed none", "game quit", "view shows " + std::to_string(c.earned),
        "view shown"};
    // Nothing earned means no grant call at all, not one with 0. Progress and saving follow in
    // both cases.
    if (c.earned > 0)
        expected.push_back("experience " + std::to_string(c.earned));
    expected.push_back("progress " + std::to_string(c.tutorialId));
    expected.push_back("saved");
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(FirstAndRepeated, TutorialCompletionTest,
                         testing::Values(CompletionCase{0, 0, 50, 50},    // the first tutorial, first time
                                         CompletionCase{1, 1, 100, 100},  // the powerups tutorial, first time
                                         CompletionCase{0, 2, 50, 0},     // played again
                                         CompletionCase{1, 2, 100, 0},    // played again
                                         CompletionCase{1, 0, 100, 100}));  // ahead of the stored progress

TEST(TutorialCompleteViewControllerTest, ContinueHidesThePanelBeforeLeavingForTheMenu) {
    Log log;
    CompleteViewStub view(log);
    core::TutorialCompleteViewController controller;
    controller.SetTutorialCompleteViewHelper(&view);
    // Only the view is set; the button needs neither a builder nor user data.
    controller.HandleContinueButtonClick();
    EXPECT_THAT(log, ElementsAre("view hidden", "load menu"));
}

}  // namespace
