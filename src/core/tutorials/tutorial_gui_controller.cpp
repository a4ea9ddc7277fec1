/*
 * Turns tutorial and turn events into calls on two views, the text panel and the pointer. The
 * builder's activation event hands over a tutorial, whose step changes are then followed; turn
 * begins and completions come from the turn order. The handlers ask the tutorial for its current
 * step when they run, and Update moves the pointer between events. The helpers are optional: a
 * missing one skips its part of the work.
 */
#include "core/tutorials/tutorial_gui_controller.h"

#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

// The events were given this object's address, so the subscriptions must end before it is gone.
TutorialGUIController::~TutorialGUIController() {
    Destroy();
}

void TutorialGUIController::SetTutorialBuilderHelper(base::Ref<ITutorialBuilderHelper> builder) {
    // The old builder is left before the member is overwritten; afterwards there would be no
    // reference to remove the handler from. Setting the same builder twice therefore still leaves
    // one subscription, and null only unsubscribes.
    if (tutorialBuilderHelper)
        tutorialBuilderHelper->OnTutorialActivated().Remove(this,
                                                            &TutorialGUIController::HandleTutorialActivated);
    tutorialBuilderHelper = builder;
    if (tutorialBuilderHelper)
        tutorialBuilderHelper->OnTutorialActivated().Add(this,
                                                         &TutorialGUIController::HandleTutorialActivated);
}

void TutorialGUIController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) {
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Remove(this, &TutorialGUIController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Remove(this, &TutorialGUIController::HandleTurnComplete);
    }
    turnControllerHelper = turns;
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Add(this, &TutorialGUIController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Add(this, &TutorialGUIController::HandleTurnComplete);
    }
}

// Only subscribes: a step that is already current is not shown here but at the next step change or
// at its team's next turn begin.
void TutorialGUIController::SetTutorial(base::Ref<ITutorialHelper> tutorial) {
    if (tutorialHelper)
        tutorialHelper->OnTutorialStepChanged().Remove(this,
                                                       &TutorialGUIController::HandleTutorialStepChanged);
    tutorialHelper = tutorial;
    if (tutorialHelper)
        tutorialHelper->OnTutorialStepChanged().Add(this, &TutorialGUIController::HandleTutorialStepChanged);
}

// Drops the three subscriptions but leaves the panel and pointer as they are. A second call finds
// null helpers and does nothing, so calling it before the destructor runs is fine.
void TutorialGUIController::Destroy() {
    SetTurnControllerHelper(nullptr);
    SetTutorialBuilderHelper(nullptr);
    SetTutorial(nullptr);
}

void TutorialGUIController::Update(float) {
    UpdatePointer();
}

void TutorialGUIController::HandleTutorialActivated(base::Ref<ITutorialHelper> tutorial) {
    SetTutorial(tutorial);
}

void TutorialGUIController::HandleTutorialStepChanged(base::Ref<ITutorialStepHelper> step) {
    // An empty step is the tutorial's end notice, so both views go.
    if (!step) {
        HideTutorialGUI();
        return;
    }
    UpdateTutorialGUI(*step);
    // A player's step that becomes current after its team's turn has begun (the one after
    // the AI's step, whose turn end hands on to the player's turn in the same call) would
    // otherwise wait a whole round for the pointer.
    base::Ref<ITeamHelper> stepTeam = step->GetActiveTeam();
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    if (stepTeam && player && stepTeam == player && turnControllerHelper &&
        turnControllerHelper->GetActiveTeamId() == stepTeam->GetTeamId() && tutorialPointerGUIHelper &&
        !tutorialPointerGUIHelper->IsVisible())
        tutorialPointerGUIHelper->Show();
}

void TutorialGUIController::UpdateTutorialGUI(ITutorialStepHelper& step) {
    if (!tutorialGUIHelper)
        return;
    // The text goes in before the panel is shown, so the panel does not appear with the previous
    // step's words.
    tutorialGUIHelper->UpdateTutorialText(step.GetTutorialText());
    if (!tutorialGUIHelper->IsVisible())
        tutorialGUIHelper->Show();
}

void TutorialGUIController::HideTutorialGUI() {
    if (tutorialPointerGUIHelper)
        tutorialPointerGUIHelper->Hide();
    if (tutorialGUIHelper && tutorialGUIHelper->IsVisible())
        tutorialGUIHelper->Hide();
}

base::Ref<ITutorialStepHelper> TutorialGUIController::CurrentStep() {
    return tutorialHelper ? tutorialHelper->GetCurrentStep() : nullptr;
}

void TutorialGUIController::HandleTurnBegin(const TurnEventArgs& args) {
    base::Ref<ITutorialStepHelper> step = CurrentStep();
    if (!step)
        return;
    base::Ref<ITeamHelper> stepTeam = step->GetActiveTeam();
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    // The pointer depends on the step's team alone, the text also on whose turn begins. With a
    // step of player team 0, a turn begin of team 1 shows the pointer but leaves the text
    // untouched.
    if (stepTeam && player && stepTeam == player && tutorialPointerGUIHelper)
        tutorialPointerGUIHelper->Show();
    if (stepTeam && args.ActiveTeamId == stepTeam->GetTeamId())
        UpdateTutorialGUI(*step);
}

void TutorialGUIController::HandleTurnComplete(const TurnEventArgs& args) {
    base::Ref<ITutorialStepHelper> step = CurrentStep();
    if (!step)
        return;
    base::Ref<ITeamHelper> stepTeam = step->GetActiveTeam();
    // Compares with the step's own team, not the player's, so the end of an AI step's turn hides
    // the pointer too.
    if (stepTeam && args.ActiveTeamId == stepTeam->GetTeamId() && tutorialPointerGUIHelper)
        tutorialPointerGUIHelper->Hide();
}

void TutorialGUIController::UpdatePointer() {
    if (!tutorialPointerGUIHelper || !tutorialPointerGUIHelper->IsVisible())
        return;
    base::Ref<ITutorialStepHelper> step = CurrentStep();
    if (!step || !tutorialGUIHelper || !tutorialGUIHelper->IsVisible())
        return;
    // A step without a target leaves the pointer where it last was.
    if (std::optional<Vector3> target = step->GetPointerTarget())
        tutorialPointerGUIHelper->UpdatePointerPosition(*target);
}

}  // namespace varnholt::kestrane::core
