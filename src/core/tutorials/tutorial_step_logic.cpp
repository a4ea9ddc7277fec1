/*
 * Holds the step logic of two tutorials, each controller standing between the input events and the
 * step that owns it. Setting the input helper subscribes, and the handlers forward to the step
 * helper if one is set. Both controllers find their unit through the same search and keep it. The
 * powerups controller also works on kit buttons, the highlight and an enemy unit, skipping the
 * action when something it needs is absent.
 */
#include "core/tutorials/tutorial_step_logic.h"

#include "core/destruction/i_destructible_helper.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"
#include "core/tutorials/i_tutorial_views.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"

namespace varnholt::kestrane::core {

// Empty entries are passed over: for a list of null, A, B the result is A. Missing teams or a
// missing player team end in the exception as well.
base::Ref<IUnitHelper> FindTutorialUnit(base::Ref<ITeamsHelper> teams) {
    base::Ref<ITeamHelper> player = teams ? teams->GetPlayerTeam() : nullptr;
    if (player) {
        for (const base::Ref<IUnitHelper>& unit : player->GetTeamUnits())
            if (unit)
                return unit;
    }
    throw KestraneException("The Player Input Tutorial Step needs human team units.");
}

PlayerInputTutorialStepController::~PlayerInputTutorialStepController() {
    Destroy();
}

base::Ref<IUnitHelper> PlayerInputTutorialStepController::GetTutorialUnit() {
    // The first unit found is kept, so later changes to the team's list do not move the tutorial
    // to another unit. A failed search throws before anything is stored, and the next call
    // searches again.
    if (!tutorialUnit)
        tutorialUnit = FindTutorialUnit(teamsHelper);
    return tutorialUnit;
}

// Must run while playerInputHelper still holds the input that was subscribed to, hence before each
// reassignment.
void PlayerInputTutorialStepController::Unfollow() {
    if (!playerInputHelper)
        return;
    playerInputHelper->OnPlayerSelectedTeamUnit().Remove(
        this, &PlayerInputTutorialStepController::HandlePlayerSelectedTeamUnit);
    playerInputHelper->OnPlayerInputChanged().Remove(
        this, &PlayerInputTutorialStepController::HandlePlayerInputChanged);
}

void PlayerInputTutorialStepController::SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input) {
    // Renewed at every enabling of the step; one subscription each, not one per enabling.
    Unfollow();
    playerInputHelper = input;
    if (!playerInputHelper)
        return;
    playerInputHelper->OnPlayerSelectedTeamUnit().Add(
        this, &PlayerInputTutorialStepController::HandlePlayerSelectedTeamUnit);
    playerInputHelper->OnPlayerInputChanged().Add(
        this, &PlayerInputTutorialStepController::HandlePlayerInputChanged);
}

void PlayerInputTutorialStepController::Destroy() {
    Unfollow();
    // Clearing the reference makes a later Destroy, such as the destructor's, return early in
    // Unfollow.
    playerInputHelper = nullptr;
}

void PlayerInputTutorialStepController::HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit) {
    // The search may happen here for the first time, so a selection event can throw when the
    // player's team has no unit.
    base::Ref<IUnitHelper> tutorial = GetTutorialUnit();
    if (!tutorial)
        throw KestraneException("The Player Input Tutorial Step has not been initialzed.");
    // Units are matched by instance id rather than by reference; selections of other units are
    // dropped without a word to the step.
    if (unit && unit->GetInstanceId() == tutorial->GetInstanceId() && playerInputTutorialStateHelper)
        playerInputTutorialStateHelper->HandlePlayerSelectedUnit(tutorial);
}

void PlayerInputTutorialStepController::HandlePlayerInputChanged(PlayerInputModeId mode) {
    // Modes are passed on unfiltered; the step decides which ones matter to it.
    if (playerInputTutorialStateHelper)
        playerInputTutorialStateHelper->HandlePlayerInputModeChanged(mode);
}

PlayerPowerupsTutorialStepController::~PlayerPowerupsTutorialStepController() {
    Destroy();
}

// Keeps its own unit, separate from the one the other controller holds.
base::Ref<IUnitHelper> PlayerPowerupsTutorialStepController::GetTutorialUnit() {
    if (!tutorialUnit)
        tutorialUnit = FindTutorialUnit(teamsHelper);
    return tutorialUnit;
}

base::Ref<IKitPowerupButtonHelper> PlayerPowerupsTutorialStepController::GetPowerupButton(int index) {
    if (!playerPowerupsTutorialStepHelper)
        return nullptr;
    // The kit panel is fetched from the step on each call rather than stored, so a panel the step
    // replaces is picked up.
    base::Ref<IGameKitPowerupViewHelper> kit = playerPowerupsTutorialStepHelper->GetPowerupGameGUIHelper();
    return kit ? kit->GetPowerupButton(index) : nullptr;
}

void PlayerPowerupsTutorialStepController::AddPowerup(const std::string& powerupId, int index) {
    base::Ref<IKitPowerupButtonHelper> button = GetPowerupButton(index);
    if (button && powerupsDatabaseHelper)
        button->UpdatePowerup(powerupsDatabaseHelper->FindPowerupById(powerupId));
}

void PlayerPowerupsTutorialStepController::ClearPowerup(int index) {
    if (base::Ref<IKitPowerupButtonHelper> button = GetPowerupButton(index))
        button->DestroyPowerup();
}

void PlayerPowerupsTutorialStepController::HighlightPowerupButton(int index) {
    base::Ref<IKitPowerupButtonHelper> button = GetPowerupButton(index);
    base::Ref<ITutorialHighlightViewHelper> highlight =
        playerPowerupsTutorialStepHelper ? playerPowerupsTutorialStepHelper->GetTutorialHighlightGUIHelper()
                                         : nullptr;
    // Without a button the highlight stays as it was, even if it is still shown on an earlier one.
    if (!button || !highlight)
        return;
    // Positioned before it is shown, so it does not appear at its previous place first.
    highlight->SetGUIPosition(button->GetGUIPositionXYZ());
    highlight->Show();
}

void PlayerPowerupsTutorialStepController::CancelHighlight() {
    base::Ref<ITutorialHighlightViewHelper> highlight =
        playerPowerupsTutorialStepHelper ? playerPowerupsTutorialStepHelper->GetTutorialHighlightGUIHelper()
                                         : nullptr;
    if (highlight)
        highlight->Hide();
}

void PlayerPowerupsTutorialStepController::DestroyEnemyUnit() {
    base::Ref<ITeamHelper> enemy = teamsHelper ? teamsHelper->GetTeam(1) : nullptr;
    if (!enemy)
        return;
    std::vector<base::Ref<IUnitHelper>> units = enemy->GetTeamUnits();
    // Only the first entry counts: if it is empty or its health is depleted, no other unit is
    // tried.
    if (units.empty() || !units.front())
        return;
    base::Ref<IDestructibleHelper> health = units.front()->GetDestructibleHelper();
    // The depleted check keeps a repeated call from damaging a unit that has no health left.
    if (health && !health->HealthDepleted())
        health->ApplyDamage(100);
}

void PlayerPowerupsTutorialStepController::Unfollow() {
    if (playerInputHelper)
        playerInputHelper->OnPlayerInputChanged().Remove(
            this, &PlayerPowerupsTutorialStepController::HandlePlayerInputChanged);
}

void PlayerPowerupsTutorialStepController::SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input) {
    // Setting the same input again removes and re-adds the handler, so each mode change still
    // arrives once.
    Unfollow();
    playerInputHelper = input;
    if (playerInputHelper)
        playerInputHelper->OnPlayerInputChanged().Add(
            this, &PlayerPowerupsTutorialStepController::HandlePlayerInputChanged);
}

void PlayerPowerupsTutorialStepController::Destroy() {
    Unfollow();
    playerInputHelper = nullptr;
}

void PlayerPowerupsTutorialStepController::HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit) {
    base::Ref<IUnitHelper> tutorial = GetTutorialUnit();
    if (!tutorial)
        throw KestraneException("The Player Input Tutorial Step has not been initialized.");
    // The step receives the stored tutorial unit, not the reference that came with the event.
    if (unit && unit->GetInstanceId() == tutorial->GetInstanceId() && playerPowerupsTutorialStepHelper)
        playerPowerupsTutorialStepHelper->HandlePlayerSelectedUnit(tutorial);
}

void PlayerPowerupsTutorialStepController::HandlePlayerInputChanged(PlayerInputModeId mode) {
    if (playerPowerupsTutorialStepHelper)
        playerPowerupsTutorialStepHelper->HandlePlayerInputModeChanged(mode);
}

}  // namespace varnholt::kestrane::core
