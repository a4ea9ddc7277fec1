/*
 * Plays one attack as a chain of callbacks: DoCombat stores both sides and starts the face-off,
 * HandleFaceOffComplete then fires at once or flies the camera in first, and each route finishes
 * in EndCombat. The members carry the attacker, the counter-attacker and their squads from step to
 * step, so DoCombat fills them before it starts the face-off. The team and combat helpers are used
 * without a null check and must be set beforehand.
 */
#include "core/turn_actions/combat_turn_action_controller.h"

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/combat_rules.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/player_camera_input.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

std::vector<base::Ref<IUnitHelper>> SubUnitsOf(const base::Ref<IUnitHelper>& unit) {
    base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper();
    return command ? command->GetSubUnits() : std::vector<base::Ref<IUnitHelper>>{};
}

}  // namespace

void CombatTurnActionController::SetPlayerInput(bool enabled) {
    ::varnholt::kestrane::core::SetPlayerCameraInput(cameraHelper_.Get(), enabled);
}

void CombatTurnActionController::DoCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target) {
    teamTurnActionHelper_->CompleteTurn();
    attacker_ = unit;
    SetTargetOf(attacker_, target);
    BroadcastBeginAttackCommand(attacker_, target);
    // Kept as a copy so that ResetSide still reaches these units if the command's own list changes
    // during the fight.
    attackerSubUnits_ = SubUnitsOf(attacker_);

    // Empty when the target is not a unit: nobody is then ordered to fire back, and clearing the
    // list below keeps units of an earlier attack out of this one.
    counterAttacker_ = target.As<IUnitHelper>();
    counterAttackerSubUnits_.clear();
    if (counterAttacker_) {
        SetTargetOf(counterAttacker_, attacker_);
        BroadcastBeginAttackCommand(counterAttacker_, attacker_);
        counterAttackerSubUnits_ = SubUnitsOf(counterAttacker_);
    }
    SetPlayerInput(false);
    combatTurnActionHelper_->StartFaceOff(attacker_, counterAttacker_, [this] { HandleFaceOffComplete(); });
}

void CombatTurnActionController::BroadcastBeginAttackCommand(base::Ref<IUnitHelper> unit,
                                                             base::Ref<ITargetableHelper> target) {
    OrderSubUnits(unit, target);
}

void CombatTurnActionController::HandleFaceOffComplete() {
    base::Ref<IUnitCombatHelper> combat =
        Validator::ValidateUnit(attacker_) ? attacker_->GetCombatHelper() : nullptr;
    // The face-off takes time, so attacker and target are checked again here. If either fails, the
    // attack ends without a shot, but the turn is still handed on.
    base::Ref<ITargetableHelper> target = combat ? combat->GetCurrentTarget() : nullptr;
    if (!combat || !Validator::ValidateTargetable(target)) {
        EndCombat();
        return;
    }
    // HandleFlyToComplete and FlyBack use the fly-to camera without a null check and rely on this
    // test.
    if (combat->HasCombatView() && cameraFlyToHelper_) {
        base::Ref<ICombatViewPoint> viewPoint = combat->GetCombatViewPoint();
        cameraFlyToHelper_->StartFlyTo(
            combat->GetCombatViewPosition(viewPoint), combat->GetCombatViewRotation(viewPoint),
            [this] { HandleFlyToComplete(); }, true);
        cameraFlyToHelper_->LerpToFOV(kCombatViewFov);
        return;
    }
    combatTurnActionHelper_->StartCombat(attacker_, target, [this] { EndCombat(); });
}

void CombatTurnActionController::FlyBack(bool restoreFov) {
    cameraFlyToHelper_->EndFlyTo([this] { HandleFlyBackCompete(); });
    if (restoreFov)
        cameraFlyToHelper_->LerpToFOV(kDefaultFov);
}

void CombatTurnActionController::HandleFlyToComplete() {
    base::Ref<IUnitCombatHelper> combat =
        Validator::ValidateUnit(attacker_) ? attacker_->GetCombatHelper() : nullptr;
    if (!combat) {
        FlyBack(false);
        return;
    }
    combatTurnActionHelper_->StartCombat(attacker_, combat->GetCurrentTarget(), [this] { FlyBack(true); });
}

void CombatTurnActionController::HandleFlyBackCompete() {
    EndCombat();
}

void CombatTurnActionController::ResetSide(base::Ref<IUnitHelper>& unit,
                                           std::vector<base::Ref<IUnitHelper>>& subUnits) {
    if (Validator::ValidateUnit(unit)) {
        // A unit with no health left is not put back into its resting state, but its squad's
        // orders and its target are still cleared.
        base::Ref<IUnitDestructHelper> destruct = unit->GetDestructHelper();
        if (!destruct || !destruct->HealthDepleted())
            combatTurnActionHelper_->ResetUnit(unit);
        if (base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper())
            command->CancelCurrentSubUnits();
        SetTargetOf(unit, nullptr);
        unit = nullptr;
    }
    // Outside the check above, so the squad is reset even when its leader is gone.
    for (const base::Ref<IUnitHelper>& sub : subUnits)
        combatTurnActionHelper_->ResetUnit(sub);
    subUnits.clear();
}

void CombatTurnActionController::Reset() {
    ResetSide(attacker_, attackerSubUnits_);
    ResetSide(counterAttacker_, counterAttackerSubUnits_);
}

void CombatTurnActionController::EndCombat() {
    SetPlayerInput(true);
    Reset();
    combatTurnActionHelper_->HandleCombatComplete();
    // Comes last, so the turn is handed on only after the reset and after the component has been
    // told.
    teamTurnActionHelper_->EndTurn();
}

}  // namespace varnholt::kestrane::core
