/*
 * Chooses where a unit goes and passes the point to the shared move code in MoveToAction, or gives
 * up the turn when there is no point. Where an action has an Evaluate, its Act works the
 * destination out by the same route, so the point reported and the point walked to follow the same
 * rules. Destinations may lie beyond the unit's reach, because HandleMoveTo cuts them to the move
 * range. The CompareTo methods rank two units for the same action and change nothing.
 */
#include "helpers/ai/movement_actions.h"

#include <limits>

#include "core/ai/ai_unit_order.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/move_to_rules.h"
#include "core/ai/squad.h"
#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/ai_action_owner.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Runs during static initialisation, before any tree data can name these actions. The && chain
// stops at the first registration that returns false: if MoveToAttackRange failed, the three after
// it would not be registered.
const bool registered = RegisterAction<ApproachEnemyBase>("ApproachEnemyBase") &&
                        RegisterAction<MoveToAttackRange>("MoveToAttackRange") &&
                        RegisterAction<MoveToLeaderFocus>("MoveToLeaderFocus") &&
                        RegisterAction<PatrolBaseAction>("PatrolBaseAction") &&
                        RegisterAction<SupportAllyAction>("SupportAllyAction");

}  // namespace

// ---------------------------------------------------------------- ApproachEnemyBase

std::optional<Vector3> ApproachEnemyBase::GetFormationMoveTo(IFormationController& formationController,
                                                             IAITeamHelper& aiTeam) {
    return formationController.GetNextFormationPosition(aiTeam.GetAITeamUnitsAll());
}

std::optional<Vector3> ApproachEnemyBase::GetMoveTo(base::Ref<IAIUnitHelper> aiUnit,
                                                    base::Ref<ITeamBaseHelper> enemyBase) {
    // A member whose formation has no free place falls through to the base, as do squad leaders
    // and units without a squad. The formation place is returned as it comes; the base's position
    // is first put on the navigation mesh.
    if (IsSquadMember(aiUnit))
        if (std::optional<Vector3> place = GetSquadFormationMoveTo(aiUnit))
            return place;
    if (!enemyBase)
        return std::nullopt;
    return NavPoint(enemyBase->GetPosition());
}

std::optional<Vector3> ApproachEnemyBase::Evaluate(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    return GetMoveTo(aiUnit, aiUnit->GetBaseToCapture());
}

void ApproachEnemyBase::Act(base::Ref<ITreeOwner> owner) {
    // Evaluate is asked anew here, so the destination reflects the moment of acting, not an
    // earlier evaluation.
    MoveOrEndTurn(ActingAIUnit(owner), Evaluate(owner));
}

int ApproachEnemyBase::CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) {
    if (!a || !b)
        return 0;
    base::Ref<ITeamBaseHelper> baseA = a->GetBaseToCapture();
    base::Ref<ITeamBaseHelper> baseB = b->GetBaseToCapture();
    base::Ref<IAITeamHelper> aiTeam = a->GetAITeam();
    base::Ref<IAIUtilsHelper> utils = aiTeam ? aiTeam->GetAIUtilsHelper() : nullptr;
    // Anything missing makes the pair a tie, so no path is measured for half a comparison.
    if (!baseA || !baseB || !utils || !a->GetUnit() || !b->GetUnit())
        return 0;
    auto pathToBase = [this, &utils](const base::Ref<IAIUnitHelper>& aiUnit,
                                     const base::Ref<ITeamBaseHelper>& base) {
        // Both ends are put on the navigation mesh before the path between them is measured. With
        // lengths of 30 and 45, the unit with 30 goes first.
        return utils->GetPathLength(NavPoint(aiUnit->GetUnit()->GetPosition()),
                                    NavPoint(base->GetPosition()));
    };
    return AIUnitOrder::LowestFirst(pathToBase(a, baseA), pathToBase(b, baseB));
}

// ---------------------------------------------------------------- MoveToAttackRange

Vector3 MoveToAttackRange::GetMoveToPosition(base::Ref<IAIUnitHelper> aiUnit, const Vector3& enemyXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    return MoveToRules::GetMoveToPosition(unit->GetPosition(), enemyXYZ, unit->GetCombatRange());
}

std::optional<Vector3> MoveToAttackRange::Evaluate(base::Ref<ITreeOwner> owner) {
    bool intoCover = false;
    // The last use of owner, so it can be moved; Act still needs its own afterwards and passes a
    // copy. Whether the point is cover matters to Act alone, for its log line.
    return Destination(std::move(owner), intoCover);
}

// Tries the destinations in a fixed order: the attack point when too close, then cover, then
// creeping out, then the threat itself. Without an AI team there is no helper to find a threat,
// and the result is empty, which makes Act give up the turn.
std::optional<Vector3> MoveToAttackRange::Destination(base::Ref<ITreeOwner> owner, bool& intoCover) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    base::Ref<IAIUtilsHelper> utils = aiTeam ? aiTeam->GetAIUtilsHelper() : nullptr;
    base::Ref<IUnitHelper> threat =
        utils ? utils->GetClosestEnemyUnit(aiUnit->GetUnit()->GetPosition(), aiUnit->GetThreats()) : nullptr;
    if (!Validator::ValidateUnit(threat))
        return std::nullopt;
    // Worked out from the threat's aim point, while the closeness test below uses its position.
    // This attack point is also the destination that cover is sought for.
    const Vector3 attackXYZ = GetMoveToPosition(aiUnit, threat->GetTargetPointXYZ());
    // Too close to fire: creeping towards the threat would keep the unit where it is,
    // turn after turn, so it steps back to its attack point.
    if (MoveToRules::TooCloseToAttack(aiUnit->GetUnit()->GetPosition(), threat->GetPosition(),
                                      aiUnit->GetUnit()->GetCombatRange()))
        return NavPoint(attackXYZ);
    // A cover or creep-out point that the move would not bring the unit nearer (a creep-out
    // that walks no step round an obstacle's short legs, a point the mesh does not reach)
    // would keep it where it stands, turn after turn: it heads for the threat instead.
    if (auto cover = GetNextCoverXYZ(aiUnit, attackXYZ); cover && MovesUnit(aiUnit, *cover)) {
        // Written on this branch alone, so callers must start the flag at false.
        intoCover = true;
        return cover;
    }
    if (auto creepOut = GetCreepOut(aiUnit); creepOut && MovesUnit(aiUnit, *creepOut))
        return creepOut;
    // The last resort needs no check that it moves the unit. With a move range of 20 and a path of
    // 50 to the threat, the unit walks the first 20 this turn.
    return threat->GetPosition();
}

void MoveToAttackRange::Act(base::Ref<ITreeOwner> owner) {
    bool intoCover = false;
    const std::optional<Vector3> destination = Destination(owner, intoCover);
    // The flag is set just where a cover point is returned, so the destination holds a value here.
    // The line is logged before the move starts.
    if (intoCover)
        LogTakeCover(ActingAIUnit(owner), *destination);
    MoveOrEndTurn(ActingAIUnit(owner), destination);
}

float MoveToAttackRange::PathLengthToClosestThreat(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IUnitHelper> unit = aiUnit ? aiUnit->GetUnit() : nullptr;
    base::Ref<IAITeamHelper> aiTeam = aiUnit ? aiUnit->GetAITeam() : nullptr;
    base::Ref<IAIUtilsHelper> utils = aiTeam ? aiTeam->GetAIUtilsHelper() : nullptr;
    // A missing unit or helper, like a missing valid threat below, gives length 0, which CompareTo
    // ranks as the shortest path. ApproachEnemyBase differs: it treats missing data as a tie.
    if (!unit || !utils)
        return 0;
    base::Ref<IUnitHelper> threat = utils->GetClosestEnemyUnit(unit->GetPosition(), aiUnit->GetThreats());
    if (!Validator::ValidateUnit(threat))
        return 0;
    return utils->GetPathLength(unit->GetPosition(), threat->GetPosition());
}

int MoveToAttackRange::CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) {
    // Each later criterion is consulted only on a tie in those before it. Path lengths come
    // fourth, so the two path measurements are skipped for pairs that health, rank or role already
    // separate.
    if (int order = AIUnitOrder::CompareHealthTimesRank(a, b))
        return order;
    if (int order = AIUnitOrder::CompareCommanderFirst(a, b))
        return order;
    if (int order = AIUnitOrder::CompareLeadersFirst(a, b))
        return order;
    if (int order = AIUnitOrder::LowestFirst(PathLengthToClosestThreat(a), PathLengthToClosestThreat(b)))
        return order;
    return AIUnitOrder::CompareMoveRange(a, b);
}

// ---------------------------------------------------------------- MoveToLeaderFocus

void MoveToLeaderFocus::DoMoveToFocus(base::Ref<IAIUnitHelper> leader, const Vector3& focus) {
    HandleMoveTo(leader->GetTeam(), leader, focus);
}

void MoveToLeaderFocus::Act(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = ActingAIUnit(owner);
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    IFormationController* formation = squad ? squad->GetFormationController() : nullptr;
    const std::optional<Vector3> focus = formation ? formation->GetFocus() : std::nullopt;
    // Reached without a squad, without a formation and with a formation that has no focus.
    if (!focus) {
        EndTurnWithoutOrder(aiUnit->GetTeam());
        return;
    }
    // The acting unit is passed whether or not it leads the squad; nothing here checks that.
    DoMoveToFocus(aiUnit, NavPoint(*focus));
}

// ---------------------------------------------------------------- PatrolBaseAction

base::Ref<IUnitHelper> PatrolBaseAction::GetNearestEnemyUnit(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    if (!aiTeam)
        return nullptr;
    const Vector3 position = aiUnit->GetUnit()->GetPosition();
    base::Ref<IUnitHelper> nearest;
    // Starting at infinity lets the first enemy at a finite distance win. The strict comparison
    // below keeps the earlier of two equally near enemies, so the list's order settles ties.
    float nearestDistance = std::numeric_limits<float>::infinity();
    // Goes through the team's enemy list, not the unit's own threats as MoveToAttackRange does.
    for (const base::Ref<IUnitHelper>& enemy : aiTeam->GetEnemyUnitsAll()) {
        if (!enemy)
            continue;
        const float distance = transformationHelper.GetDistance(position, enemy->GetPosition());
        if (distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Vector3 PatrolBaseAction::GetEnemyMoveToXYZ(base::Ref<IUnitHelper> unit, const Vector3& enemyXYZ,
                                            float optimalDistance) {
    return MoveToRules::GetEnemyMoveToXYZ(unit->GetPosition(), enemyXYZ, optimalDistance);
}

void PatrolBaseAction::Patrol(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IUnitHelper> enemy = GetNearestEnemyUnit(aiUnit);
    if (!enemy) {
        EndTurnWithoutOrder(aiUnit->GetTeam());
        return;
    }
    // The stopping distance comes from the enemy's combat range, not the unit's: an enemy with a
    // range of 40 gives 30. The nearest enemy is chosen in a straight line, but the walk is cut
    // along the navigation path.
    HandleMoveTo(aiUnit->GetTeam(), aiUnit,
                 GetEnemyMoveToXYZ(aiUnit->GetUnit(), enemy->GetPosition(), 0.75f * enemy->GetCombatRange()));
}

void PatrolBaseAction::Act(base::Ref<ITreeOwner> owner) {
    Patrol(ActingAIUnit(owner));
}

// ---------------------------------------------------------------- SupportAllyAction

std::optional<Vector3> SupportAllyAction::Evaluate(base::Ref<ITreeOwner> owner) {
    // Unlike ApproachEnemyBase, this does not ask whether the unit leads its squad, so a leader
    // gets a formation place too. There is no base to fall back on: without a place, Act gives up
    // the turn.
    return GetSquadFormationMoveTo(ActingAIUnit(owner));
}

void SupportAllyAction::Act(base::Ref<ITreeOwner> owner) {
    MoveOrEndTurn(ActingAIUnit(owner), Evaluate(owner));
}

}  // namespace varnholt::kestrane::core::stage_helpers
