/*
 * Moves the first tutorial on through game events, without polling. Where a step needs it, Init
 * sets which input modes are open and Start subscribes to the event that completes the step; two
 * steps react to the input mode change instead. Steps that listen to the turn order or to the
 * combat action remove their handlers in OnDestroy.
 */
#include "helpers/tutorials/player_input_tutorial_steps.h"

#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The chain registers in order and stops at the first registration that returns false.
const bool registered =
    ::stage::RegisterComponent<PlayerInputTutorialStep1Helper>("PlayerInputTutorialStep1Helper") &&
    ::stage::RegisterComponent<PlayerInputTutorialStep2Helper>("PlayerInputTutorialStep2Helper") &&
    ::stage::RegisterComponent<PlayerInputTutorialStep3Helper>("PlayerInputTutorialStep3Helper") &&
    ::stage::RegisterComponent<PlayerInputTutorialStep4Helper>("PlayerInputTutorialStep4Helper") &&
    ::stage::RegisterComponent<PlayerInputTutorialStep5Helper>("PlayerInputTutorialStep5Helper") &&
    ::stage::RegisterComponent<PlayerInputTutorialStep6Helper>("PlayerInputTutorialStep6Helper");
}

void PlayerInputTutorialStep1Helper::HandlePlayerInputModeChanged(PlayerInputModeId mode) {
    if (mode == PlayerInputModeId::Move)
        CompleteTutorialStep();
}

void PlayerInputTutorialStep2Helper::Init() {
    UnfreezeInputMode(PlayerInputModeId::Move);
    FreezeInputMode(PlayerInputModeId::Combat);
}

void PlayerInputTutorialStep2Helper::Start() {
    // The tutorial unit must exist by the time Start runs, as it is used untested; its move helper
    // may be missing, and then nothing is subscribed.
    base::Ref<IUnitMoveHelper> move = GetTutorialUnit()->GetMoveHelper();
    if (move)
        move->OnMoveInitiated().Add(*this, [this] { HandleMoveInitiated(); });
}

void PlayerInputTutorialStep3Helper::Start() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Add(this, &PlayerInputTutorialStep3Helper::HandleTurnEnd);
}

void PlayerInputTutorialStep3Helper::OnDestroy() {
    PlayerInputTutorialStepHelper::OnDestroy();
    // Without this the turn order would keep a handler bound to a destroyed step.
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Remove(this, &PlayerInputTutorialStep3Helper::HandleTurnEnd);
}

void PlayerInputTutorialStep3Helper::HandleTurnEnd(const TurnEventArgs& args) {
    // Turn ends of other teams pass without effect: an id of 0 leaves the step open, 1 completes
    // it.
    if (args.ActiveTeamId == 1)
        CompleteTutorialStep();
}

void PlayerInputTutorialStep4Helper::Init() {
    // Step 2 opened Move, so it has to be locked again here.
    FreezeInputMode(PlayerInputModeId::Move);
    FreezeInputMode(PlayerInputModeId::Combat);
}

void PlayerInputTutorialStep4Helper::HandlePlayerInputModeChanged(PlayerInputModeId mode) {
    if (mode == PlayerInputModeId::Combat)
        CompleteTutorialStep();
}

void PlayerInputTutorialStep5Helper::Init() {
    FreezeInputMode(PlayerInputModeId::Move);
    // Step 4 locked Combat; opening it while Move stays locked leaves the attack as the turn to
    // commit.
    UnfreezeInputMode(PlayerInputModeId::Combat);
}

void PlayerInputTutorialStep5Helper::Start() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Add(this,
                                                    &PlayerInputTutorialStep5Helper::HandleTurnComplete);
}

void PlayerInputTutorialStep5Helper::OnDestroy() {
    PlayerInputTutorialStepHelper::OnDestroy();
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Remove(this,
                                                       &PlayerInputTutorialStep5Helper::HandleTurnComplete);
}

void PlayerInputTutorialStep6Helper::Init() {
    FreezeInputMode(PlayerInputModeId::Move);
    FreezeInputMode(PlayerInputModeId::Combat);
}

void PlayerInputTutorialStep6Helper::Start() {
    // The action is kept in a member so that Unfollow removes the handler from the same object it
    // was added to.
    combatTurnAction_ = GetHumanTeam()->GetCombatTurnActionHelper();
    if (combatTurnAction_)
        combatTurnAction_->OnCombatTurnComplete().Add(
            this, &PlayerInputTutorialStep6Helper::HandleCombatTurnComplete);
}

void PlayerInputTutorialStep6Helper::Unfollow() {
    if (combatTurnAction_)
        combatTurnAction_->OnCombatTurnComplete().Remove(
            this, &PlayerInputTutorialStep6Helper::HandleCombatTurnComplete);
    // Emptying the reference makes a second call do nothing, which happens when OnDestroy follows
    // a completed step.
    combatTurnAction_ = nullptr;
}

void PlayerInputTutorialStep6Helper::OnDestroy() {
    PlayerInputTutorialStepHelper::OnDestroy();
    Unfollow();
}

void PlayerInputTutorialStep6Helper::HandleCombatTurnComplete(base::Ref<IUnitHelper>,
                                                              base::Ref<ITargetableHelper>) {
    CompleteTutorialStep();
    // One attack is enough; dropping the handler keeps later attacks from completing the step
    // again.
    Unfollow();
}

}  // namespace varnholt::kestrane::core::stage_helpers
