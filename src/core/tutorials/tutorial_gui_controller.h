#pragma once
/// The text panel and pointer of a tutorial game: the panel follows the current step's
/// text and hides at the end; the pointer shows while a step of the player's team is
/// current and hides once the step's team has committed its turn.

#include "base/ref.h"
#include "core/game_builders/i_tutorial_builder_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_step_helper.h"
#include "core/tutorials/i_tutorial_views.h"

namespace varnholt::kestrane::core {

class TutorialGUIController {
public:
    TutorialGUIController() = default;
    TutorialGUIController(const TutorialGUIController&) = delete;
    TutorialGUIController& operator=(const TutorialGUIController&) = delete;
    ~TutorialGUIController();

    void SetTutorialGUIHelper(base::Ref<ITutorialGUIHelper> gui) { tutorialGUIHelper = gui; }
    void SetTutorialPointerHelper(base::Ref<ITutorialPointerViewHelper> pointer) {
        tutorialPointerGUIHelper = pointer;
    }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Stores the builder and waits for its tutorial.
    void SetTutorialBuilderHelper(base::Ref<ITutorialBuilderHelper> builder);
    /// Stores the turn order and follows its turn begins and completions.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns);
    void Update(float deltaTime);
    void Destroy();

    void UpdateTutorialGUI(ITutorialStepHelper& step);
    void HideTutorialGUI();
    void UpdatePointer();

    base::Ref<ITutorialGUIHelper> tutorialGUIHelper;
    base::Ref<ITutorialBuilderHelper> tutorialBuilderHelper;
    base::Ref<ITutorialPointerViewHelper> tutorialPointerGUIHelper;
    base::Ref<ITutorialHelper> tutorialHelper;
    base::Ref<ITurnControllerHelper> turnControllerHelper;
    base::Ref<ITeamsHelper> teamsHelper;

private:
    void HandleTutorialActivated(base::Ref<ITutorialHelper> tutorial);
    void HandleTutorialStepChanged(base::Ref<ITutorialStepHelper> step);
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    base::Ref<ITutorialStepHelper> CurrentStep();
    void SetTutorial(base::Ref<ITutorialHelper> tutorial);
};

}  // namespace varnholt::kestrane::core
