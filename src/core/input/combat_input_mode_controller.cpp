/*
 * Runs target picking for an attack, from showing the choices to starting the combat turn action.
 * Initialise puts up the range and the target markers with confirm off; a selection event from the
 * mode helper then stores activeTarget_ and turns confirm on, and Commit or Cancel ends the order
 * by clearing it. The acting team comes from the base class, which sets it when a turn begins. A
 * step whose helper is unset is skipped.
 */
#include "core/input/combat_input_mode_controller.h"

#include "core/input/i_combat_input_mode_helper.h"
#include "core/input/i_combat_input_view_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/i_targetables_view_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/obstacles/i_obstacle_manager_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

CombatInputModeController::~CombatInputModeController() {
    if (combatInputModeHelper_)
        combatInputModeHelper_->OnTargetSelected().Remove(this,
                                                          &CombatInputModeController::HandleTargetSelected);
}

void CombatInputModeController::SetCombatInputModeHelper(base::Ref<ICombatInputModeHelper> value) {
    // The old helper is unsubscribed before it is replaced, because afterwards this member no
    // longer leads to it and its presses could still set the target here.
    if (combatInputModeHelper_)
        combatInputModeHelper_->OnTargetSelected().Remove(this,
                                                          &CombatInputModeController::HandleTargetSelected);
    combatInputModeHelper_ = std::move(value);
    if (combatInputModeHelper_)
        combatInputModeHelper_->OnTargetSelected().Add(this,
                                                       &CombatInputModeController::HandleTargetSelected);
}

std::vector<base::Ref<ITargetableHelper>> CombatInputModeController::GetTargetablesAll() {
    std::vector<base::Ref<ITargetableHelper>> all;
    if (activeTeam_ && teamsHelper_) {
        for (const base::Ref<IUnitHelper>& unit : teamsHelper_->GetEnemyUnits(activeTeam_->GetTeamId())) {
            if (unit && unit->GetTargetable() && unit->GetTargetable()->Validate())
                all.push_back(unit->GetTargetable());
        }
    }
    if (obstacleManagerHelper_) {
        for (const base::Ref<IObstacleHelper>& obstacle : obstacleManagerHelper_->GetObstaclesAll()) {
            // An obstacle that is not an ITargetableHelper casts to null and is left out. With
            // three enemies of which one fails Validate, and two obstacles of which one is
            // targetable and valid, the result holds two enemies followed by one obstacle.
            auto* targetable = dynamic_cast<ITargetableHelper*>(obstacle.Get());
            if (targetable && targetable->Validate())
                all.emplace_back(targetable);
        }
    }
    return all;
}

void CombatInputModeController::Initialise(base::Ref<IUnitHelper> activeUnit) {
    if (combatInputViewHelper_)
        combatInputViewHelper_->Show(activeUnit);
    if (playerInputViewHelper_)
        playerInputViewHelper_->Invalidate();
    if (targetablesViewHelper_)
        targetablesViewHelper_->ShowTargetableViews(activeUnit, GetTargetablesAll());
}

void CombatInputModeController::HandleTargetSelected(base::Ref<ITargetableHelper> targetable) {
    // An empty selection skips SetTarget, so the earlier target and the confirm state stay, and
    // that target is highlighted again below.
    if (targetable)
        SetTarget(targetable);
    if (activeTarget_ && targetablesViewHelper_)
        targetablesViewHelper_->HightlightTargetable(activeTarget_);
}

void CombatInputModeController::SetTarget(base::Ref<ITargetableHelper> activeTarget) {
    activeTarget_ = std::move(activeTarget);
    if (playerInputViewHelper_)
        playerInputViewHelper_->Validate();
}

void CombatInputModeController::ClearTarget() {
    activeTarget_ = nullptr;
    if (playerInputViewHelper_)
        playerInputViewHelper_->Invalidate();
}

void CombatInputModeController::Commit(base::Ref<IUnitHelper> activeUnit) {
    // DoCombat is handed activeTarget_, so ClearTarget has to come after it; clearing first would
    // pass an empty target.
    if (activeTeam_ && activeTeam_->GetCombatTurnActionHelper())
        activeTeam_->GetCombatTurnActionHelper()->DoCombat(activeUnit, activeTarget_);
    if (combatInputViewHelper_)
        combatInputViewHelper_->Hide();
    ClearTarget();
}

void CombatInputModeController::Cancel(base::Ref<IUnitHelper>) {
    if (combatInputViewHelper_)
        combatInputViewHelper_->Hide();
    if (targetablesViewHelper_)
        targetablesViewHelper_->CancelTargetableViews();
    ClearTarget();
}

}  // namespace varnholt::kestrane::core
