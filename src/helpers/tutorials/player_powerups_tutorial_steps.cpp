/*
 * Leads the player through two rounds with the kit: choose range and aim and attack, then choose
 * the move powerup and move. A step completes when its event or button state arrives while it is
 * the current one. Steps that can be cancelled share a base that sends the tutorial back to the
 * index given to FollowCancel, 0 for the attack half and 4 for the move half. Because of these
 * returns Init is written to run more than once, removing old subscriptions before it adds new
 * ones.
 */
#include "helpers/tutorials/player_powerups_tutorial_steps.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep1Helper>("PlayerPowerupsTutorialStep1Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep2Helper>("PlayerPowerupsTutorialStep2Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep3Helper>("PlayerPowerupsTutorialStep3Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep4Helper>("PlayerPowerupsTutorialStep4Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep5Helper>("PlayerPowerupsTutorialStep5Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep6Helper>("PlayerPowerupsTutorialStep6Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep7Helper>("PlayerPowerupsTutorialStep7Helper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialStep8Helper>("PlayerPowerupsTutorialStep8Helper");

/// The kit buttons of the tutorial, by their place on the panel.
constexpr int kRangeButton = 0;
constexpr int kAimButton = 1;
constexpr int kMoveButton = 2;
/// The tutorial unit's damage from the attack step on.
constexpr float kTutorialUnitDamage = 50;

// A missing button reads as not selected, so a step that waits for it stays open.
bool IsSelected(const base::Ref<IKitPowerupButtonHelper>& button) {
    return button && button->IsSelected();
}
}  // namespace

void PlayerPowerupsCancellableStepHelper::FollowCancel(int stepIndex) {
    cancelStepIndex_ = stepIndex;
    if (!playerInputHelper_)
        return;
    // Removing first keeps a single subscription when Init runs again; with two, one cancel would
    // be handled twice.
    playerInputHelper_->OnPlayerInputCancel().Remove(
        this, &PlayerPowerupsCancellableStepHelper::HandlePlayerInputCancel);
    playerInputHelper_->OnPlayerInputCancel().Add(
        this, &PlayerPowerupsCancellableStepHelper::HandlePlayerInputCancel);
}

// Steps with subscriptions of their own extend this: they call it first and then drop theirs.
void PlayerPowerupsCancellableStepHelper::Unfollow() {
    if (playerInputHelper_)
        playerInputHelper_->OnPlayerInputCancel().Remove(
            this, &PlayerPowerupsCancellableStepHelper::HandlePlayerInputCancel);
}

void PlayerPowerupsCancellableStepHelper::Finish() {
    // The handlers go before the step completes, so that nothing set off by the completion can
    // reach them.
    Unfollow();
    CompleteTutorialStep();
}

void PlayerPowerupsCancellableStepHelper::OnDestroy() {
    PlayerPowerupsTutorialStepHelper::OnDestroy();
    Unfollow();
}

void PlayerPowerupsCancellableStepHelper::HandlePlayerInputCancel(PlayerInputModeId) {
    // A cancel that arrives while another step is current must not move the tutorial.
    if (!IsCurrentStep())
        return;
    Unfollow();
    SendBackTo(cancelStepIndex_);
}

void PlayerPowerupsTutorialStep1Helper::Init() {
    FreezeBothModes();
    // This step is also the target of a cancel, so a highlight left by a later step is cleared.
    playerPowerupsTutorialStepController_.CancelHighlight();
}

void PlayerPowerupsTutorialStep1Helper::Start() {
    // Each powerup is paired with the panel place that later steps use to look up its button.
    // Filling the kit in Start keeps it apart from Init, which can run again.
    playerPowerupsTutorialStepController_.AddPowerup("attack_range_50", kRangeButton);
    playerPowerupsTutorialStepController_.AddPowerup("aim_50", kAimButton);
    playerPowerupsTutorialStepController_.AddPowerup("move_range_100", kMoveButton);
    // The panel of an empty kit stayed away when the player's first turn began, a frame
    // before its buttons were filled: it comes in now.
    base::Ref<ITeamHelper> player = GetHumanTeam();
    // During another team's turn the panel is left alone.
    if (turnControllerHelper_ && player && turnControllerHelper_->GetActiveTeamId() == player->GetTeamId())
        GetPowerupGameGUIHelper()->Activate();
}

void PlayerPowerupsTutorialStep1Helper::HandlePlayerInputModeChanged(PlayerInputModeId mode) {
    if (mode == PlayerInputModeId::Combat && IsCurrentStep())
        CompleteTutorialStep();
}

void PlayerPowerupsTutorialStep2Helper::Init() {
    FreezeBothModes();
    playerPowerupsTutorialStepController_.HighlightPowerupButton(kRangeButton);
    // With aim disabled the player has to take range first; step 3 enables aim again.
    if (base::Ref<IKitPowerupButtonHelper> aim =
            playerPowerupsTutorialStepController_.GetPowerupButton(kAimButton))
        aim->Disable();
    // Has to come before the member is replaced, since Unfollow works on the button held now.
    // Fetching the new button first would leave the handler on the old one.
    Unfollow();
    powerupButtonHelper_ = playerPowerupsTutorialStepController_.GetPowerupButton(kRangeButton);
    if (powerupButtonHelper_)
        powerupButtonHelper_->OnSelectionChanged().Add(
            this, &PlayerPowerupsTutorialStep2Helper::HandleSelectionChanged);
    FollowCancel(0);
}

void PlayerPowerupsTutorialStep2Helper::Unfollow() {
    PlayerPowerupsCancellableStepHelper::Unfollow();
    if (powerupButtonHelper_)
        powerupButtonHelper_->OnSelectionChanged().Remove(
            this, &PlayerPowerupsTutorialStep2Helper::HandleSelectionChanged);
}

void PlayerPowerupsTutorialStep2Helper::HandleSelectionChanged(bool selected) {
    // Deselecting raises the same event with false, which must not complete the step.
    if (selected && IsCurrentStep())
        Finish();
}

void PlayerPowerupsTutorialStep3Helper::Init() {
    FreezeBothModes();
    playerPowerupsTutorialStepController_.HighlightPowerupButton(kAimButton);
    // Comes before the two buttons are fetched again, for the same reason as in step 2.
    Unfollow();
    rangePowerupButton_ = playerPowerupsTutorialStepController_.GetPowerupButton(kRangeButton);
    aimPowerupButton_ = playerPowerupsTutorialStepController_.GetPowerupButton(kAimButton);
    if (rangePowerupButton_) {
        // Listening to the range button just moves the highlight; the choice of aim is noticed by
        // WaitForTutorialStep, which reads the state of both buttons.
        rangePowerupButton_->OnSelectionChanged().Add(
            this, &PlayerPowerupsTutorialStep3Helper::HandleSelectionChanged);
        rangePowerupButton_->Disable();
    }
    if (aimPowerupButton_)
        aimPowerupButton_->Enable();
    FollowCancel(0);
}

void PlayerPowerupsTutorialStep3Helper::Unfollow() {
    PlayerPowerupsCancellableStepHelper::Unfollow();
    if (rangePowerupButton_)
        rangePowerupButton_->OnSelectionChanged().Remove(
            this, &PlayerPowerupsTutorialStep3Helper::HandleSelectionChanged);
}

::stage::Routine PlayerPowerupsTutorialStep3Helper::WaitForTutorialStep() {
    // Both buttons must be selected at the same moment; range alone, or aim alone, leaves the step
    // open. One run makes one test and then waits a frame, so repeating it is up to the caller.
    if (IsCurrentStep() && IsSelected(rangePowerupButton_) && IsSelected(aimPowerupButton_)) {
        playerPowerupsTutorialStepController_.CancelHighlight();
        Finish();
    }
    co_await ::stage::NextFrame{};
}

void PlayerPowerupsTutorialStep3Helper::HandlePlayerInputModeChanged(PlayerInputModeId mode) {
    if (!IsCurrentStep())
        return;
    // Outside Combat there is nothing to point at. Back in Combat the highlight goes to the button
    // still missing: aim when range is selected, otherwise range.
    if (mode != PlayerInputModeId::Combat)
        playerPowerupsTutorialStepController_.CancelHighlight();
    else
        playerPowerupsTutorialStepController_.HighlightPowerupButton(
            IsSelected(rangePowerupButton_) ? kAimButton : kRangeButton);
}

void PlayerPowerupsTutorialStep3Helper::HandleSelectionChanged(bool selected) {
    if (selected && IsCurrentStep())
        playerPowerupsTutorialStepController_.HighlightPowerupButton(kAimButton);
}

void PlayerPowerupsTutorialStep4Helper::Init() {
    FreezeInputMode(PlayerInputModeId::Move);
    UnfreezeInputMode(PlayerInputModeId::Combat);
    // Both choices have been made, so their buttons are closed while the attack is prepared.
    for (int index : {kRangeButton, kAimButton})
        if (base::Ref<IKitPowerupButtonHelper> button =
                playerPowerupsTutorialStepController_.GetPowerupButton(index))
            button->Disable();
    // The tutorial unit must exist here, while its combat helper may be missing. The damage is
    // set, not added, so a repeated Init leaves it at 50.
    if (base::Ref<IUnitCombatHelper> combat = GetTutorialUnit()->GetCombatHelper())
        combat->SetDamage(kTutorialUnitDamage);
    // FollowCancel replaces just the cancel subscription; this call also drops the one on the turn
    // order, which would otherwise be added twice after a return to step 1.
    Unfollow();
    FollowCancel(0);
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Add(this,
                                                    &PlayerPowerupsTutorialStep4Helper::HandleTurnComplete);
}

void PlayerPowerupsTutorialStep4Helper::Unfollow() {
    PlayerPowerupsCancellableStepHelper::Unfollow();
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Remove(
            this, &PlayerPowerupsTutorialStep4Helper::HandleTurnComplete);
}

void PlayerPowerupsTutorialStep4Helper::HandleTurnComplete(const TurnEventArgs&) {
    if (!IsCurrentStep())
        return;
    playerPowerupsTutorialStepController_.CancelHighlight();
    // Input is released before Finish because step 5 freezes both modes in its Init; releasing it
    // afterwards could undo that.
    UnfreezeInput();
    Finish();
}

void PlayerPowerupsTutorialStep5Helper::Init() {
    // Cancels in steps 6 and 7 lead back here, so the locks and the highlight are reset for a new
    // start of the move half.
    FreezeBothModes();
    playerPowerupsTutorialStepController_.CancelHighlight();
}

void PlayerPowerupsTutorialStep5Helper::HandlePlayerInputModeChanged(PlayerInputModeId mode) {
    if (mode == PlayerInputModeId::Move && IsCurrentStep())
        CompleteTutorialStep();
}

void PlayerPowerupsTutorialStep6Helper::Init() {
    FreezeBothModes();
    playerPowerupsTutorialStepController_.HighlightPowerupButton(kMoveButton);
    // Index 4 is the fifth step, counted from 0. No Unfollow is needed first, as the cancel
    // subscription is the one this step has and FollowCancel replaces it.
    FollowCancel(4);
}

::stage::Routine PlayerPowerupsTutorialStep6Helper::WaitForTutorialStep() {
    // The button is looked up at each test and not kept in a member, so this step has no button
    // subscription to undo.
    if (IsCurrentStep() && IsSelected(playerPowerupsTutorialStepController_.GetPowerupButton(kMoveButton))) {
        playerPowerupsTutorialStepController_.CancelHighlight();
        Finish();
    }
    co_await ::stage::NextFrame{};
}

void PlayerPowerupsTutorialStep7Helper::Init() {
    // The reverse of step 4: Move is open and Combat locked, so the committed turn is the move.
    UnfreezeInputMode(PlayerInputModeId::Move);
    FreezeInputMode(PlayerInputModeId::Combat);
    // The move powerup has been chosen by now, so its button is closed until the move is made.
    if (base::Ref<IKitPowerupButtonHelper> move =
            playerPowerupsTutorialStepController_.GetPowerupButton(kMoveButton))
        move->Disable();
    // Drops the turn subscription of an earlier visit, which FollowCancel would leave in place.
    Unfollow();
    FollowCancel(4);
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Add(this,
                                                    &PlayerPowerupsTutorialStep7Helper::HandleTurnComplete);
}

void PlayerPowerupsTutorialStep7Helper::Unfollow() {
    PlayerPowerupsCancellableStepHelper::Unfollow();
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Remove(
            this, &PlayerPowerupsTutorialStep7Helper::HandleTurnComplete);
}

void PlayerPowerupsTutorialStep7Helper::HandleTurnComplete(const TurnEventArgs&) {
    // Finish also removes the turn handler, so later turns no longer reach this step.
    if (IsCurrentStep())
        Finish();
}

// Leaves the input modes as they are and offers no way back: the step just waits for a turn to
// end.
void PlayerPowerupsTutorialStep8Helper::Init() {
    Unfollow();
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Add(this, &PlayerPowerupsTutorialStep8Helper::HandleTurnEnd);
}

void PlayerPowerupsTutorialStep8Helper::Unfollow() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Remove(this, &PlayerPowerupsTutorialStep8Helper::HandleTurnEnd);
}

void PlayerPowerupsTutorialStep8Helper::OnDestroy() {
    PlayerPowerupsTutorialStepHelper::OnDestroy();
    Unfollow();
}

void PlayerPowerupsTutorialStep8Helper::HandleTurnEnd(const TurnEventArgs&) {
    // The team in the event is not looked at; the first turn end that arrives while the step is
    // current completes it.
    if (!IsCurrentStep())
        return;
    Unfollow();
    CompleteTutorialStep();
}

}  // namespace varnholt::kestrane::core::stage_helpers
