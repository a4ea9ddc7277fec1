/*
 * Runs one combat from the order to the clean-up. StartCombat pairs the two sides, gives their
 * sub-units orders and announces the face-off; HandleFaceOffComplete then flies the camera in
 * where it can, and FlyToComplete starts the attack. HandleCombatComplete flies back if there was
 * a flight, after which FlyBackComplete returns the input, resets both sides and reports the end.
 * The pending list serves both phases: units leave it as they finish, and it is filled again
 * between face-off and attack. The attacker and target stay set until Reset.
 */
#include "core/combat/combat_manager_controller.h"

#include <algorithm>

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/combat_rules.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/turn_actions/combat_turn_action_controller.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/i_camera_reset_view_helper.h"

namespace varnholt::kestrane::core {

namespace {

base::Ref<IUnitCombatHelper> CombatOf(const base::Ref<IUnitHelper>& unit) {
    return unit ? unit->GetCombatHelper() : nullptr;
}

}  // namespace

std::function<void()> CombatManagerController::WhileOwnerLives(std::function<void()> step) {
    // The controller lives inside the component; a flight that lands after the
    // component is gone finds nothing to go on with.
    return [owner = combatManagerHelper_, step = std::move(step)] {
        // The steps hold a plain pointer to the controller, so the owner has to be tested when the
        // flight lands, not when it starts.
        if (owner)
            step();
    };
}

void CombatManagerController::SetPlayerInput(bool enabled) {
    // The camera input and the reset view are switched independently, so a missing one does not
    // hold up the other.
    base::Ref<IPlayerCameraInputHelper> input =
        cameraHelper_ ? cameraHelper_->GetCameraInputHelper() : nullptr;
    if (input && enabled)
        input->EnablePlayerInput();
    else if (input)
        input->DisablePlayerInput();
    if (cameraResetViewHelper_ && enabled)
        cameraResetViewHelper_->Enable();
    else if (cameraResetViewHelper_)
        cameraResetViewHelper_->Disable();
}

// A main combat sets both sides on each other and takes the input from the player. Otherwise just
// the attacker's side is ordered and listed, and the input stays as it is.
void CombatManagerController::StartCombat(base::Ref<IUnitHelper> attacker,
                                          base::Ref<ITargetableHelper> target, bool mainCombat) {
    attacker_ = std::move(attacker);
    SetTargetOf(attacker_, target);
    BroadcastBeginAttackCommand(attacker_, target);
    target_ = std::move(target);
    if (mainCombat) {
        // A target that is not a unit gives an empty reference here and does not fight back.
        if (base::Ref<IUnitHelper> defender = target_.As<IUnitHelper>()) {
            SetTargetOf(defender, attacker_);
            BroadcastBeginAttackCommand(defender, attacker_);
        }
        SetPlayerInput(false);
        // The order matters: InitAttack clears the list, including what the broadcasts added,
        // while InitCounterAttack only appends.
        InitAttack();
        InitCounterAttack();
    } else {
        InitAttack();
    }
    combatManagerHelper_->HandleStartFaceOff(GetPendingUnits());
    combatManagerHelper_->HandleCombatBegin(attacker_, target_);
}

void CombatManagerController::BroadcastBeginAttackCommand(base::Ref<IUnitHelper> unit,
                                                          base::Ref<ITargetableHelper> target) {
    for (base::Ref<IUnitHelper>& sub : OrderSubUnits(unit, target))
        if (sub)
            pendingUnits_.push_back(std::move(sub));
}

void CombatManagerController::InitAttack() {
    // Starts afresh, so units that already finished are listed again. An attacker with two current
    // sub-units gives three entries.
    pendingUnits_.clear();
    if (attacker_)
        pendingUnits_.push_back(attacker_);
    for (base::Ref<IUnitHelper>& sub : CurrentSubUnitsOf(attacker_))
        if (sub)
            pendingUnits_.push_back(std::move(sub));
}

void CombatManagerController::InitCounterAttack() {
    base::Ref<IUnitHelper> defender = target_.As<IUnitHelper>();
    if (!defender)
        return;
    pendingUnits_.push_back(defender);
    for (base::Ref<IUnitHelper>& sub : CurrentSubUnitsOf(defender))
        if (sub)
            pendingUnits_.push_back(std::move(sub));
}

void CombatManagerController::HandleFaceOffComplete() {
    base::Ref<IUnitCombatHelper> combat = CombatOf(attacker_);
    if (combat && cameraFlyToHelper_ && combat->HasCombatView()) {
        base::Ref<ICombatViewPoint> viewPoint = combat->GetCombatViewPoint();
        // Remembered so that HandleCombatComplete flies back and restores the field of view only
        // after a flight was made.
        flewTo_ = true;
        cameraFlyToHelper_->StartFlyTo(combat->GetCombatViewPosition(viewPoint),
                                       combat->GetCombatViewRotation(viewPoint),
                                       WhileOwnerLives([this] { FlyToComplete(); }), true);
        cameraFlyToHelper_->LerpToFOV(CombatTurnActionController::kCombatViewFov);
        return;
    }
    // The face-off has emptied the pending list: the attack lists its units again, as
    // after a flight, or it would be over before the first shot landed.
    FlyToComplete();
}

void CombatManagerController::FlyToComplete() {
    InitAttack();
    InitCounterAttack();
    combatManagerHelper_->HandleStartAttack(attacker_, target_, GetPendingUnits());
}

void CombatManagerController::HandleCombatComplete() {
    if (flewTo_ && cameraFlyToHelper_) {
        flewTo_ = false;
        cameraFlyToHelper_->EndFlyTo(WhileOwnerLives([this] { FlyBackComplete(); }));
        cameraFlyToHelper_->LerpToFOV(CombatTurnActionController::kDefaultFov);
        return;
    }
    flewTo_ = false;
    FlyBackComplete();
}

void CombatManagerController::FlyBackComplete() {
    SetPlayerInput(true);
    // Reset clears the pair; the completion still names who fought.
    base::Ref<IUnitHelper> attacker = attacker_;
    base::Ref<ITargetableHelper> target = target_;
    // Comes before the completion is announced, so that a listener starting the next combat does
    // not have its new pair wiped.
    Reset();
    combatManagerHelper_->HandleCombatComplete(attacker, target);
}

// Runs before the list is counted, copied or checked, so a unit that vanished in the fight cannot
// keep the combat open.
void CombatManagerController::DropGonePending() {
    std::erase_if(pendingUnits_, [](const base::Ref<IUnitHelper>& unit) { return !unit; });
}

void CombatManagerController::HandlePendingUnitActionComplete(base::Ref<IUnitHelper> unit) {
    // Strikes out every entry of the unit; one that is not listed changes nothing.
    std::erase_if(pendingUnits_, [&unit](const base::Ref<IUnitHelper>& pending) { return pending == unit; });
    DropGonePending();
}

int CombatManagerController::GetPendingUnitCount() {
    DropGonePending();
    return static_cast<int>(pendingUnits_.size());
}

std::vector<base::Ref<IUnitHelper>> CombatManagerController::GetPendingUnits() {
    DropGonePending();
    // A copy, so the receiver can walk it while finished units leave the list itself.
    return pendingUnits_;
}

bool CombatManagerController::PendingUnitsCombatComplete() {
    DropGonePending();
    // Complete once no listed unit has a target, which includes an empty list. A unit without a
    // combat part does not hold the combat up.
    return std::none_of(pendingUnits_.begin(), pendingUnits_.end(), [](const base::Ref<IUnitHelper>& unit) {
        base::Ref<IUnitCombatHelper> combat = CombatOf(unit);
        return combat && combat->GetCurrentTarget();
    });
}

bool CombatManagerController::IsDestroyed(base::Ref<IDestructibleHelper> destructible) {
    // A missing part counts as not destroyed, so a target without one remains valid in
    // ValidateCombat.
    return destructible && destructible->HealthDepleted();
}

bool CombatManagerController::AttackIsComplete(base::Ref<IUnitHelper> unit, int roundsFired) {
    base::Ref<IUnitCombatHelper> combat = CombatOf(unit);
    // With a maximum of 3 rounds, 2 fired means go on and 3 means done.
    return !combat || roundsFired >= combat->GetMaxRounds();
}

bool CombatManagerController::ValidateCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper>,
                                             int roundsFired) {
    if (IsDepleted(unit))
        return false;
    base::Ref<IUnitCombatHelper> combat = CombatOf(unit);
    // The unit's own current target decides, not the one passed in, so firing stops once that
    // target is cleared.
    base::Ref<ITargetableHelper> current = combat ? combat->GetCurrentTarget() : nullptr;
    if (!current || IsDestroyed(current->GetDestructibleHelper()))
        return false;
    // The unit is surely there by now, as a target was reached through it. A sub-unit also stops
    // when the unit commanding it is depleted.
    if (base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper())
        if (base::Ref<IUnitHelper> commandUnit = command->GetCommandUnit();
            commandUnit && IsDepleted(commandUnit))
            return false;
    return !AttackIsComplete(unit, roundsFired);
}

void CombatManagerController::HandleUnitCombatEnded(base::Ref<IUnitHelper> unit) {
    // Taken before the combat part hears of the end, so whatever that call releases, the same
    // sub-units are struck off below. The unit's own entry is left alone here.
    const std::vector<base::Ref<IUnitHelper>> subUnits = CurrentSubUnitsOf(unit);
    if (base::Ref<IUnitCombatHelper> combat = CombatOf(unit))
        combat->HandleUnitCombatEnded();
    for (const base::Ref<IUnitHelper>& sub : subUnits)
        HandlePendingUnitActionComplete(sub);
}

void CombatManagerController::Reset() {
    auto restSide = [this](const base::Ref<IUnitHelper>& unit) {
        if (!unit)
            return;
        // A destroyed unit is not reset itself, but its sub-units still are, and its squad is
        // released.
        if (!IsDestroyed(unit->GetDestructHelper()))
            combatManagerHelper_->ResetUnit(unit);
        base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper();
        if (!command || !command->GetCurrentSubUnits())
            return;
        // Has to run before CancelCurrentSubUnits, while the sub-units can still be listed.
        for (const base::Ref<IUnitHelper>& sub : CurrentSubUnitsOf(unit))
            combatManagerHelper_->ResetUnit(sub);
        // Released here too: the fire sequences' own release may come after the reset.
        if (base::Ref<IUnitCombatHelper> combat = CombatOf(unit))
            combat->HandleUnitCombatEnded();
        command->CancelCurrentSubUnits();
    };
    // Kept for the steps below, since target_ is cleared before the end. It is empty for a target
    // that is not a unit, and restSide then returns at once.
    base::Ref<IUnitHelper> defender = target_.As<IUnitHelper>();
    restSide(attacker_);
    // The defender's squad is released whether or not the attacker had one.
    restSide(defender);
    SetTargetOf(attacker_, nullptr);
    attacker_ = nullptr;
    SetTargetOf(defender, nullptr);
    target_ = nullptr;
    pendingUnits_.clear();
}

}  // namespace varnholt::kestrane::core
