// A tutorial object in a small battle on a headless stage: the step routine makes one
// step current at a time, moves on the frame after a step is done, can be sent back,
// and at the end quits the game and raises the completion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/battle_scene.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/tutorials/tutorial_helper.h"
#include "helpers/tutorials/tutorial_step_helper.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using battle_scene::Battle;

/// A step the test completes by hand; it counts its set-ups.
class TestTutorialStep : public helpers::TutorialStepHelper {
public:
    static void Describe(stage::Schema<TestTutorialStep>& schema) { DescribeStep(schema); }
    // Counted so that a step made current again can be told from one that merely stayed current:
    // step 0 begins its second visit with inits at 2.
    void Init() override { ++inits; }
    // The index is a place in allTutorialSteps, not a step id, so SendBack(0) leads to the step
    // with id 10.
    void SendBack(int index) { SendBackTo(index); }
    int inits = 0;
};

// Runs before main as a static initialiser, so the type name is known by the time SetUp loads
// scene text that refers to it.
const bool registered = stage::RegisterComponent<TestTutorialStep>("TestTutorialStep");

class TutorialStageTest : public testing::Test {
protected:
    void SetUp() override {
        battle_scene::AddContent(stage);
        // Ids 10 to 12 differ from the list places 0 to 2, so a mix-up of the two shows in the
        // checks. The tutorial object starts inactive and its steps disabled, which leaves
        // enabling a step to the step routine.
        const std::string steps = R"(
          {"name": "Tutorial", "active": false,
           "components": [{"type": "TutorialHelper", "fields": {"tutorialId": 0,
               "allTutorialSteps": ["Tutorial/Step 0", "Tutorial/Step 1", "Tutorial/Step 2"]}}],
           "children": [
             {"name": "Step 0", "components": [{"type": "TestTutorialStep", "enabled": false, "fields": {"tutorialStepId": 10}}]},
             {"name": "Step 1", "components": [{"type": "TestTutorialStep", "enabled": false, "fields": {"tutorialStepId": 11}}]},
             {"name": "Step 2", "components": [{"type": "TestTutorialStep", "enabled": false, "fields": {"tutorialStepId": 12}}]}]},
          {"name": "Game Managers", "components": [{"type": "GameManagerHelper", "fields": {
              "turnControllerHelper": "Turn Order", "gameControllerHelper": "Turn Order"}}]},)";
        stage.GetScenes().LoadFromText("battle", battle_scene::SceneText(1, 4, steps),
                                       stage::LoadMode::Single, "battle.json");
        battle.emplace(stage);
        // The true argument takes in inactive objects, which is needed while "Tutorial" is still
        // inactive.
        tutorial = stage.FindObjectOfType<helpers::TutorialHelper>(true);
        ASSERT_NE(tutorial, nullptr);
        tutorialObject = &tutorial->Owner();
        tutorialObject->SetActive(true);
        for (const char* name : {"Step 0", "Step 1", "Step 2"})
            steps_.push_back(tutorialObject->FindChild(name)->GetComponent<TestTutorialStep>());
        // A null step is recorded as -1, which is how the end of the tutorial appears in changes.
        tutorial->OnTutorialStepChanged().Add([this](base::Ref<core::ITutorialStepHelper> step) {
            changes.push_back(step ? step->GetId() : -1);
        });
        // The running state is sampled inside the handler, because a check after the tick could
        // not tell whether the game quit before or after the completion was raised.
        tutorial->OnTutorialComplete().Add([this](base::Ref<core::ITutorialStepHelper>) {
            runningAtCompletion = battle->game->GetGameIsRunning();
            ++completions;
        });
        battle->Start();
        ASSERT_TRUE(battle->game->GetGameIsRunning());
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }

    stage::Stage stage;
    std::optional<Battle> battle;
    stage::Object* tutorialObject = nullptr;
    helpers::TutorialHelper* tutorial = nullptr;
    // Borrowed pointers; the components belong to the step objects in the stage.
    std::vector<TestTutorialStep*> steps_;
    std::vector<int> changes;
    int completions = 0;
    // Starts as true, so expecting false fails unless the handler has run and seen a stopped game.
    bool runningAtCompletion = true;
};

TEST_F(TutorialStageTest, StepsRunOneAtATimeAndTheEndQuitsTheGame) {
    tutorial->StartTutorial();
    EXPECT_EQ(tutorial->CurrentStepId(), 10);
    EXPECT_TRUE(steps_[0]->Enabled());
    EXPECT_FALSE(steps_[1]->Enabled());
    Tick(5);
    EXPECT_EQ(tutorial->CurrentStepId(), 10);  // waits while the step is not done

    steps_[0]->CompleteTutorialStep();
    // The move comes on the frame after completion; two ticks leave room for it without depending
    // on which of them carries it.
    Tick(2);
    EXPECT_EQ(tutorial->CurrentStepId(), 11);
    EXPECT_FALSE(steps_[0]->Enabled());
    EXPECT_FALSE(steps_[0]->TutorialStepIsComplete());  // cleared when it was left

    steps_[1]->SendBack(0);
    Tick(2);
    EXPECT_EQ(tutorial->CurrentStepId(), 10);
    EXPECT_EQ(steps_[0]->inits, 2);

    for (int index : {0, 1, 2}) {
        steps_[index]->CompleteTutorialStep();
        Tick(2);
    }
    EXPECT_TRUE(tutorial->IsComplete());
    EXPECT_EQ(tutorial->CurrentStepId(), -1);
    // 10 at the start, 11 after step 0, 10 from being sent back, then 11 and 12 on the replay, and
    // -1 for the null step at the end.
    EXPECT_EQ(changes, (std::vector<int>{10, 11, 10, 11, 12, -1}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(runningAtCompletion);
    EXPECT_FALSE(battle->game->GetGameIsRunning());
}

}  // namespace
