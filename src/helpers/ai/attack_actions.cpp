/*
 * Turns the leaf a unit's decision tree ended on into one order for that unit. The fighting and
 * capturing actions look up the acting unit from the tree owner, find a target or a destination,
 * and pass it to the team's turn action or end the turn without an order. Where an action can also
 * be evaluated, `Evaluate` and `Act` share the same lookup, so the point shown is found in the
 * same way as the one acted on. The comparisons rank units for the same action: a first key
 * decides, and a second one breaks its ties.
 */
#include "helpers/ai/attack_actions.h"

#include <limits>
#include <string>

#include "core/ai/ai_logger.h"
#include "core/ai/ai_unit_order.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_formation_controller.h"
#include "core/ai/move_to_rules.h"
#include "core/bases/i_team_base_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/ai_action_owner.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Initialising this constant performs the registrations. The chain stops at the first one that
// returns false, so a later name is registered only when those before it succeeded.
const bool registered = RegisterAction<AttackEnemyAction>("AttackEnemyAction") &&
                        RegisterAction<CaptureEnemyBase>("CaptureEnemyBase") &&
                        RegisterAction<HitDestructibleAction>("HitDestructibleAction") &&
                        RegisterAction<Nil>("Nil");

const std::string kNoDestructibles = "No destructibles found.";

/// Attacks the target through the team's combat turn action, or gives up the turn
/// without one.
void AttackOrEndTurn(const base::Ref<IAIUnitHelper>& aiUnit, const base::Ref<ITargetableHelper>& target) {
    // The team is fetched before the checks because both early ways out need it to end the turn.
    base::Ref<ITeamHelper> team = aiUnit->GetTeam();
    if (!target || !Validator::ValidateUnit(aiUnit->GetUnit())) {
        EndTurnWithoutOrder(team);
        return;
    }
    // A unit without a team and a team without a combat action take the same way out below.
    base::Ref<ICombatTurnActionHelper> combat = team ? team->GetCombatTurnActionHelper() : nullptr;
    if (!combat) {
        EndTurnWithoutOrder(team);
        return;
    }
    combat->DoCombat(aiUnit->GetUnit(), target);
}

}  // namespace

// ---------------------------------------------------------------- AttackEnemyAction

base::Ref<ITargetableHelper> AttackEnemyAction::GetTarget(base::Ref<IAIUnitHelper> aiUnit) {
    // The order of the list is the ranking; distance and health are not compared here. With an
    // invalid first target and two valid ones after it, the second is returned.
    for (const base::Ref<ITargetableHelper>& target : aiUnit->GetTargets())
        if (Validator::ValidateTargetable(target))
            return target;
    return nullptr;
}

void AttackEnemyAction::Act(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    // The target may be empty here; `AttackOrEndTurn` then ends the turn.
    AttackOrEndTurn(aiUnit, GetTarget(aiUnit));
}

std::optional<Vector3> AttackEnemyAction::Evaluate(base::Ref<ITreeOwner> owner) {
    base::Ref<ITargetableHelper> target = GetTarget(ActingAIUnit(owner));
    if (!target)
        return std::nullopt;
    return target->GetTargetPointXYZ();
}

int AttackEnemyAction::CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) {
    // Any non-zero result settles the order, so combat range matters only between units equal in
    // the first key.
    if (int order = AIUnitOrder::CompareHealthTimesRank(a, b))
        return order;
    return AIUnitOrder::CompareCombatRange(a, b);
}

// ---------------------------------------------------------------- CaptureEnemyBase

Vector3 CaptureEnemyBase::GetBaseCapturePosition(base::Ref<IAIUnitHelper> aiUnit,
                                                 base::Ref<ITeamBaseHelper> enemyBase) {
    // The capture point is worked out from two positions and a radius, without regard to the map,
    // so it is turned into a navigation point before anyone walks to it.
    return NavPoint(MoveToRules::GetBaseCapturePoint(
        aiUnit->GetUnit()->GetPosition(), enemyBase->GetPosition(), enemyBase->GetCaptureRadius()));
}

std::optional<Vector3> CaptureEnemyBase::GetFormationMoveTo(IFormationController& formationController,
                                                            IAITeamHelper& aiTeam) {
    return formationController.GetNextFormationPosition(aiTeam.GetAITeamUnitsAll());
}

std::optional<Vector3> CaptureEnemyBase::Evaluate(base::Ref<ITreeOwner> owner) {
    // `Destination` needs the flag, but only `Act` makes use of it.
    bool intoCover = false;
    return Destination(std::move(owner), intoCover);
}

// Tries the squad's formation place first, then the base chosen for capture, and last swaps
// whichever was found for a cover point if there is one. `intoCover` is only ever set to true
// here, so the caller must pass it in as false.
std::optional<Vector3> CaptureEnemyBase::Destination(base::Ref<ITreeOwner> owner, bool& intoCover) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    std::optional<Vector3> destination;
    if (IsSquadMember(aiUnit))
        destination = GetSquadFormationMoveTo(aiUnit);
    // Also reached by a squad member for whom the formation gave no place, so it heads for the
    // base by itself.
    if (!destination)
        if (base::Ref<ITeamBaseHelper> base = aiUnit->GetBaseToCapture())
            destination = GetBaseCapturePosition(aiUnit, base);
    if (!destination)
        return std::nullopt;
    if (std::optional<Vector3> cover = GetNextCoverXYZ(aiUnit, *destination)) {
        intoCover = true;
        return cover;
    }
    return destination;
}

void CaptureEnemyBase::Act(base::Ref<ITreeOwner> owner) {
    bool intoCover = false;
    // The owner is passed as a copy, not moved as in `Evaluate`, because it is needed again below.
    const std::optional<Vector3> destination = Destination(owner, intoCover);
    // The flag is set only together with a cover point, so the destination holds a value whenever
    // this branch runs.
    if (intoCover)
        LogTakeCover(ActingAIUnit(owner), *destination);
    MoveOrEndTurn(ActingAIUnit(owner), destination);
}

int CaptureEnemyBase::CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) {
    if (int order = AIUnitOrder::CompareHealthTimesRank(a, b))
        return order;
    return AIUnitOrder::CompareMoveRange(a, b);
}

// ---------------------------------------------------------------- HitDestructibleAction

base::Ref<IDestructibleHelper> HitDestructibleAction::GetClosest(
    base::Ref<IUnitHelper> unit, const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    const Vector3 position = unit->GetPosition();
    base::Ref<IDestructibleHelper> closest;
    // Starting at infinity lets the first standing obstacle win at any finite distance. The strict
    // comparison below keeps the earlier of two equals: distances 12, 7 and 7 give the second
    // obstacle.
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const base::Ref<IDestructibleHelper>& destructible : destructibles) {
        // Empty entries and obstacles already destroyed are passed over, so a list that is not
        // empty can still give no result.
        if (!destructible || destructible->HealthDepleted())
            continue;
        const float distance = transformationHelper.GetDistance(position, destructible->GetPosition());
        if (distance < closestDistance) {
            closest = destructible;
            closestDistance = distance;
        }
    }
    return closest;
}

void HitDestructibleAction::Act(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    const std::vector<base::Ref<IDestructibleHelper>> destructibles = aiUnit->GetDestructibles();
    // This only writes the log entry and goes on: the empty list gives no closest obstacle, and
    // the call below then ends the turn. A list holding only destroyed obstacles ends the turn
    // too, but without this entry.
    if (destructibles.empty())
        owner->GetLog().AddEntry(kNoDestructibles);
    base::Ref<IDestructibleHelper> closest = GetClosest(aiUnit->GetUnit(), destructibles);
    AttackOrEndTurn(aiUnit, closest ? closest.As<ITargetableHelper>() : nullptr);
}

// ---------------------------------------------------------------- Nil

void Nil::Act(base::Ref<ITreeOwner> /*owner*/) {
    // Without a stage there is no log to write to, and the call does nothing. No turn is ended
    // here either.
    if (::stage::Stage* stage = GetStage())
        stage->Log().Error("Can never have a nil action.");
}

}  // namespace varnholt::kestrane::core::stage_helpers
