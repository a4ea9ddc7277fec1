/*
 * Carries out in game time what the combat controller decides. StartCombat passes the request to
 * the controller, which calls back through the Handle methods; those start routines that turn the
 * units and fire their rounds. The routines report each finished unit to the controller and watch
 * its pending count, which is their shared signal: when it reaches zero, the face-off or the
 * combat is declared complete. Awake must have linked the controller to this component, and
 * OnEnable finds the peers and the camera, before an engagement starts.
 */
#include "helpers/combat/combat_manager_helper.h"

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/combat_rules.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/user_data/i_user_data_helper.h"
#include "core/views/i_camera_reset_view_helper.h"
#include "helpers/combat/unit_facing.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = ::stage::RegisterComponent<CombatManagerHelper>("CombatManagerHelper");

// Null both for an empty reference and for a unit that is not a UnitHelper.
UnitHelper* AsUnit(const base::Ref<IUnitHelper>& unit) {
    return dynamic_cast<UnitHelper*>(unit.Get());
}

// Units that are not UnitHelpers are left out, so the result can be shorter than the input and its
// indices need not match.
std::vector<UnitHelper*> AsUnits(const std::vector<base::Ref<IUnitHelper>>& units) {
    std::vector<UnitHelper*> helpers;
    for (const base::Ref<IUnitHelper>& unit : units)
        if (UnitHelper* helper = AsUnit(unit))
            helpers.push_back(helper);
    return helpers;
}

// Null when the unit, its weapon or the weapon's target is missing, so callers need only one
// check.
base::Ref<ITargetableHelper> CurrentTargetOf(const base::Ref<IUnitHelper>& unit) {
    base::Ref<IUnitCombatHelper> combat = unit ? unit->GetCombatHelper() : nullptr;
    return combat ? combat->GetCurrentTarget() : nullptr;
}

}  // namespace

void CombatManagerHelper::Describe(::stage::Schema<CombatManagerHelper>&) {}

void CombatManagerHelper::Awake() {
    combatManagerController_.SetCombatManagerHelper(base::Ref<ICombatManagerHelper>(this));
}

// Looks up the peers anew at each enabling, trying the reference register first and falling back
// to the scene, so references from an earlier game are replaced.
void CombatManagerHelper::OnEnable() {
    ::stage::Stage& stage = GetStage();
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    gameManagerHelper_ = reg ? reg->GetGameManagerHelper() : nullptr;
    if (!gameManagerHelper_)
        gameManagerHelper_ = GameManagerHelper::Instance(stage);
    UserDataHelper* userData = reg ? reg->GetUserDataHelper() : nullptr;
    userDataHelper_ =
        userData ? static_cast<IUserDataHelper*>(userData) : stage.FindObjectOfType<IUserDataHelper>(true);
    TurnControllerHelper* turns =
        gameManagerHelper_ ? gameManagerHelper_->GetTurnControllerHelper() : nullptr;
    turnControllerHelper_ = turns ? turns : stage.FindObjectOfType<TurnControllerHelper>(true);

    auto* camera = stage.FindObjectOfType<::varnholt::core::ICameraHelper>(true);
    gameCameraHelper_ = camera;
    // The fly-to helper is looked up on the camera's own object, which needs the component behind
    // the interface. Without a camera both setters receive null, which also clears what an earlier
    // enabling had set.
    auto* cameraComponent = dynamic_cast<::stage::Component*>(camera);
    combatManagerController_.SetCameraHelper(gameCameraHelper_);
    combatManagerController_.SetCameraFlyToHelper(
        cameraComponent ? cameraComponent->GetComponent<::varnholt::core::ICameraFlyToHelper>() : nullptr);
}

// ---------------------------------------------------------------- the engagement

void CombatManagerHelper::StartCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target,
                                      bool counterAttack) {
    // The HUD's reset button is greyed during the fight; the HUD may load after the managers.
    combatManagerController_.SetCameraResetViewHelper(GetStage().FindObjectOfType<ICameraResetViewHelper>());
    combatManagerController_.StartCombat(std::move(unit), std::move(target), counterAttack);
}

void CombatManagerHelper::HandleStartFaceOff(std::vector<base::Ref<IUnitHelper>> pendingUnits) {
    StartRoutine(DoFaceOff(std::move(pendingUnits)));
}

// The pending units are not used here, because the routines read the controller's live count
// instead.
void CombatManagerHelper::HandleStartAttack(base::Ref<IUnitHelper> attacker,
                                            base::Ref<ITargetableHelper> target,
                                            std::vector<base::Ref<IUnitHelper>>) {
    StartRoutine(DoTimedAttack(std::move(attacker), std::move(target)));
}

void CombatManagerHelper::HandleCombatBegin(base::Ref<IUnitHelper> attacker,
                                            base::Ref<ITargetableHelper> target) {
    combatBegin_.Raise(std::move(attacker), std::move(target));
}

void CombatManagerHelper::HandleCombatComplete(base::Ref<IUnitHelper> attacker,
                                               base::Ref<ITargetableHelper> target) {
    combatComplete_.Raise(std::move(attacker), std::move(target));
}

void CombatManagerHelper::ResetUnit(base::Ref<IUnitHelper> unitHelper) {
    ResetUnitToRest(unitHelper);
}

::stage::Routine CombatManagerHelper::DoFaceOff(std::vector<base::Ref<IUnitHelper>> pendingUnits) {
    for (const base::Ref<IUnitHelper>& unit : pendingUnits) {
        // A unit without a target must be reported too, or the pending count would not reach zero
        // and the wait below would not end.
        if (base::Ref<ITargetableHelper> target = CurrentTargetOf(unit))
            StartRoutine(DoFaceTarget(unit, target));
        else
            combatManagerController_.HandlePendingUnitActionComplete(unit);  // nothing to face
    }
    while (combatManagerController_.GetPendingUnitCount() > 0)
        co_await ::stage::NextFrame{};
    combatManagerController_.HandleFaceOffComplete();
}

::stage::Routine CombatManagerHelper::DoFaceTarget(base::Ref<IUnitHelper> unit,
                                                   base::Ref<ITargetableHelper> target) {
    // The turn is tried before the first wait, so a unit for which TurnViewToward returns true at
    // once is reported without losing a frame.
    while (!TurnViewToward(unit, target, GetStage().GetClock().DeltaTime()))
        co_await ::stage::NextFrame{};
    combatManagerController_.HandlePendingUnitActionComplete(unit);
}

::stage::Routine CombatManagerHelper::DoTimedAttack(base::Ref<IUnitHelper> attacker,
                                                    base::Ref<ITargetableHelper> target) {
    // Both squads as they stand now: a side that falls meanwhile still lets its
    // sub-units fire and finish.
    const std::vector<base::Ref<IUnitHelper>> attackerSubUnits = CurrentSubUnitsOf(attacker);
    const base::Ref<IUnitHelper> defender = target.As<IUnitHelper>();
    const std::vector<base::Ref<IUnitHelper>> defenderSubUnits = CurrentSubUnitsOf(defender);

    // Each DoCombat runs as its own routine, so the waits here only space out the starts. With
    // draws of 0.3 and 0.4 s, the attacker starts at 0, its sub-units between 0.35 and 0.45, the
    // defender at 0.65 and its sub-units between 1.10 and 1.20.
    StartRoutine(DoCombat(attacker, target, 0));
    co_await ::stage::Seconds(Random().Range(0.25f, 0.5f));
    for (const base::Ref<IUnitHelper>& sub : attackerSubUnits)
        StartRoutine(DoCombat(sub, target, Random().Range(0.05f, 0.15f)));
    co_await ::stage::Seconds(0.35f);
    // Null when the target is not a unit, and then nobody fires back. The counter-attack flag is
    // not consulted here; whether a defender shoots rests on ValidateCombat in DoCombat.
    if (defender) {
        StartRoutine(DoCombat(defender, attacker, 0));
        co_await ::stage::Seconds(Random().Range(0.25f, 0.5f));
        for (const base::Ref<IUnitHelper>& sub : defenderSubUnits)
            StartRoutine(DoCombat(sub, attacker, Random().Range(0.05f, 0.15f)));
    }
    while (combatManagerController_.GetPendingUnitCount() > 0)
        co_await ::stage::NextFrame{};
    combatManagerController_.HandleCombatComplete();
}

::stage::Routine CombatManagerHelper::DoCombat(base::Ref<IUnitHelper> unit,
                                               base::Ref<ITargetableHelper> target, float delay) {
    if (delay > 0)
        co_await ::stage::Seconds(delay);
    int shots = 0;
    int rounds = 0;
    base::Ref<IProjectileHelper> lastProjectile;
    // Asked again before every shot, not just every round, so a fight can stop in the middle of a
    // round. It is given the number of rounds completed so far.
    while (combatManagerController_.ValidateCombat(unit, target, rounds)) {
        base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper();
        lastProjectile = combat->EmitProjectile(target);
        ++shots;
        CountPlayerShot(unit);
        // With three shots per round, the first two are each followed by 0.15 s and the third by
        // the long pause, after which the shot count restarts and the round counts as done.
        if (shots < combat->GetShotsPerRound()) {
            co_await ::stage::Seconds(kShotDelay);
        } else {
            co_await ::stage::Seconds(Random().Range(1.0f, 1.5f));
            shots = 0;
            ++rounds;
        }
    }
    // The unit stays pending while its last projectile is active, which keeps the combat from
    // completing with that shell still in flight. A unit that fired nothing passes straight
    // through.
    while (lastProjectile && lastProjectile->IsActive())
        co_await ::stage::NextFrame{};
    // The unit must report itself before waiting on the count, since it is itself one of the
    // pending units. The second wait then holds back its end until the others have finished too.
    combatManagerController_.HandlePendingUnitActionComplete(unit);
    while (combatManagerController_.GetPendingUnitCount() > 0)
        co_await ::stage::NextFrame{};
    combatManagerController_.HandleUnitCombatEnded(unit);
}

// Called once per emitted shot. Comparing team ids makes the sub-units' shots count as well as the
// main unit's; without a profile or a player team nothing is counted.
void CombatManagerHelper::CountPlayerShot(const base::Ref<IUnitHelper>& unit) {
    if (!userDataHelper_ || !unit)
        return;
    const base::Ref<ITeamHelper> player = GetPlayerTeam();
    if (player && player->GetTeamId() == unit->GetTeamId())
        userDataHelper_->IncrementTotalShotsFired();
}

// ---------------------------------------------------------------- queries

base::Ref<IUnitHelper> CombatManagerHelper::CounterAttacker() const {
    return Target().As<IUnitHelper>();
}

base::Ref<ITargetableHelper> CombatManagerHelper::AttackerTarget() const {
    return CurrentTargetOf(Attacker());
}

base::Ref<ITargetableHelper> CombatManagerHelper::CounterAttackerTarget() const {
    return CurrentTargetOf(CounterAttacker());
}

// Read afresh at each call, unlike the lists DoTimedAttack copies at its start, so the two may
// differ during a fight.
std::vector<base::Ref<IUnitHelper>> CombatManagerHelper::AttackerSubUnits() const {
    return CurrentSubUnitsOf(Attacker());
}

std::vector<base::Ref<IUnitHelper>> CombatManagerHelper::CounterAttackerSubUnits() const {
    return CurrentSubUnitsOf(CounterAttacker());
}

UnitHelper* CombatManagerHelper::AttackerUnit() const {
    return AsUnit(Attacker());
}

UnitHelper* CombatManagerHelper::CounterAttackerUnit() const {
    return AsUnit(CounterAttacker());
}

std::vector<UnitHelper*> CombatManagerHelper::AttackerSubUnitHelpers() const {
    return AsUnits(AttackerSubUnits());
}

std::vector<UnitHelper*> CombatManagerHelper::CounterAttackerSubUnitHelpers() const {
    return AsUnits(CounterAttackerSubUnits());
}

base::Ref<ITeamHelper> CombatManagerHelper::GetPlayerTeam() {
    return turnControllerHelper_ ? turnControllerHelper_->GetPlayerTeam() : nullptr;
}

}  // namespace varnholt::kestrane::core::stage_helpers
