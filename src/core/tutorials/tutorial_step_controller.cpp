/*
 * Gives tutorial steps their team lookups and input locks. The lookups throw when a team is
 * missing, while the locks on the whole input do nothing without an input helper. The locks on a
 * single mode go through the player's team and so can throw as well.
 */
#include "core/tutorials/tutorial_step_controller.h"

#include "core/kestrane_exception.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

TutorialStepController::~TutorialStepController() {
    SetTurnControllerHelper(nullptr);
}

void TutorialStepController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) {
    // The old turn order is left before the new one is stored; the destructor passes null to use
    // just this half.
    if (turnControllerHelper)
        turnControllerHelper->OnTurnComplete().Remove(this, &TutorialStepController::HandleTurnComplete);
    turnControllerHelper = turns;
    if (turnControllerHelper)
        turnControllerHelper->OnTurnComplete().Add(this, &TutorialStepController::HandleTurnComplete);
}

base::Ref<ITeamHelper> TutorialStepController::GetHumanTeam() {
    // Teams that were never set end in the same exception as a game without a player team, so
    // callers need not test the result.
    base::Ref<ITeamHelper> team = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    if (!team)
        throw KestraneException("The Human Team was not found.");
    return team;
}

base::Ref<ITeamHelper> TutorialStepController::GetAITeam() {
    base::Ref<ITeamHelper> team = teamsHelper ? teamsHelper->GetTeam(1) : nullptr;
    if (!team)
        throw KestraneException("The AI Team was not found.");
    return team;
}

void TutorialStepController::FreezePlayerInput() {
    if (playerInputHelper)
        playerInputHelper->Freeze();
}

void TutorialStepController::UnfreezePlayerInput() {
    if (playerInputHelper)
        playerInputHelper->Unfreeze();
}

void TutorialStepController::FreezeMoveInputMode(PlayerInputModeId mode) {
    // A missing player team throws here, but a team without a human helper is passed over quietly.
    base::Ref<IHumanTeamTypeHelper> human = GetHumanTeam()->GetHumanTeamHelper();
    if (human)
        human->FreezePlayerInputMode(mode);
}

void TutorialStepController::UnfreezeMoveInputMode(PlayerInputModeId mode) {
    base::Ref<IHumanTeamTypeHelper> human = GetHumanTeam()->GetHumanTeamHelper();
    if (human)
        human->UnfreezePlayerInputMode(mode);
}

}  // namespace varnholt::kestrane::core
