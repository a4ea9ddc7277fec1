/*
 * Answers an AI team's questions about who and what is near, and how far away by path. Range
 * queries filter the caller's list by validity and straight-line distance, while collider queries
 * turn physics colliders into units or bases through two shared templates. Closest-of queries go
 * to the controller, which needs the reference set in OnEnable to ask back for path lengths. Those
 * lengths are remembered for one frame. Queries that take only an AI unit fetch the lists, and the
 * helper that filters them, from that unit's team.
 */
#include "helpers/ai/ai_utils_helper.h"

#include <algorithm>
#include <cmath>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_formation_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/map/map_utils.h"
#include "helpers/unit/unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Compares the units' instance ids, not the references. A missing unit on either side gives false,
// even when both are missing, so such an entry is never taken for the asking unit.
bool SameUnit(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    base::Ref<IUnitHelper> unitA = a ? a->GetUnit() : nullptr;
    base::Ref<IUnitHelper> unitB = b ? b->GetUnit() : nullptr;
    return unitA && unitB && unitA->GetInstanceId() == unitB->GetInstanceId();
}

bool HasHealth(IUnitHelper& unit) {
    base::Ref<IUnitDestructHelper> destruct = unit.GetDestructHelper();
    // A unit with no destruct helper counts as having health.
    return !destruct || !destruct->HealthDepleted();
}

// Keeps collider order and adds one entry per matching collider, so a unit reached through two
// colliders is listed twice. Null colliders and colliders without a unit are skipped, and `keep`
// runs only for units with health left.
template <class Keep>
std::vector<base::Ref<IUnitHelper>> UnitsOn(const std::vector<::stage::Collider*>& colliders, Keep keep) {
    std::vector<base::Ref<IUnitHelper>> units;
    for (const ::stage::Collider* collider : colliders) {
        UnitHelper* unit = collider ? UnitHelper::GetUnitFromCollider(*collider) : nullptr;
        if (unit && HasHealth(*unit) && keep(*unit))
            units.emplace_back(unit);
    }
    return units;
}

// Looks for the base on the collider's own object and, unlike UnitsOn, applies no health test.
template <class Keep>
std::vector<base::Ref<ITeamBaseHelper>> BasesOn(const std::vector<::stage::Collider*>& colliders, Keep keep) {
    std::vector<base::Ref<ITeamBaseHelper>> bases;
    for (const ::stage::Collider* collider : colliders) {
        ITeamBaseHelper* teamBase = collider ? collider->Owner().GetComponent<ITeamBaseHelper>() : nullptr;
        if (teamBase && keep(*teamBase))
            bases.emplace_back(teamBase);
    }
    return bases;
}

}  // namespace

void AIUtilsHelper::Describe(::stage::Schema<AIUtilsHelper>& /*schema*/) {}

void AIUtilsHelper::Awake() {
    IFormationHelper* formation = GetComponent<IFormationHelper>();
    // The type is looked up first so that AddComponent is not called with an unknown name. If the
    // type is unknown, or the added component is no IFormationHelper, the cast or the skipped
    // branch leaves the formation helper empty, and users of GetFormationHelper must expect that.
    if (!formation && ::stage::FindComponentType("VFormationHelper"))
        formation = dynamic_cast<IFormationHelper*>(&Owner().AddComponent("VFormationHelper"));
    formationHelper_ = formation;
}

void AIUtilsHelper::OnEnable() {
    aiUtilsController_.SetAIUtilsHelper(base::Ref<IAIUtilsHelper>(this));
}

std::optional<UnitDistance> AIUtilsHelper::GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper> aiUnit) {
    return aiUtilsController_.GetClosestEnemyUnitDistance(aiUnit);
}

// For a capture radius of 4 the limit is 10: a valid unit exactly 10 away counts, one at 10.1 does
// not. The base must not be null.
int AIUtilsHelper::GetEnemyUnitCountAtBase(base::Ref<ITeamBaseHelper> enemyBase,
                                           const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll) {
    return static_cast<int>(
        GetUnitsInRange(enemyUnitsAll, enemyBase->GetPosition(), 2.5f * enemyBase->GetCaptureRadius())
            .size());
}

std::vector<base::Ref<IUnitHelper>> AIUtilsHelper::GetUnitsInRange(
    const std::vector<base::Ref<IUnitHelper>>& unitsAll, const Vector3& fromXYZ, float range) {
    std::vector<base::Ref<IUnitHelper>> inRange;
    // Validity is tested first, so the position is read only from units that passed. The limit is
    // inclusive: at range 5, a unit 5 away is in.
    for (const auto& unit : unitsAll)
        if (Validator::ValidateUnit(unit) &&
            transformationHelper_.GetDistance(fromXYZ, unit->GetPosition()) <= range)
            inRange.push_back(unit);
    return inRange;
}

std::vector<base::Ref<IAIUnitHelper>> AIUtilsHelper::GetAIUnitsInRange(
    const std::vector<base::Ref<IAIUnitHelper>>& unitsAll, const Vector3& fromXYZ, float range) {
    std::vector<base::Ref<IAIUnitHelper>> inRange;
    // The limit is exclusive here, so at range 5 a unit exactly 5 away is out, and a range of 0
    // finds nobody.
    for (const auto& aiUnit : unitsAll)
        if (Validator::ValidateAIUnit(aiUnit) &&
            transformationHelper_.GetDistance(fromXYZ, aiUnit->GetUnit()->GetPosition()) < range)
            inRange.push_back(aiUnit);
    return inRange;
}

// Uses the team's full unit list and the team's own utils helper. The unit is not validated, so
// it, its team and the team's helper must all exist.
std::vector<base::Ref<IAIUnitHelper>> AIUtilsHelper::GetAllyUnitsInRange(base::Ref<IAIUnitHelper> aiUnit,
                                                                         float range) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    std::vector<base::Ref<IAIUnitHelper>> allies;
    // The asking unit is at distance 0 from itself and passes any positive range, so it has to be
    // taken out by id.
    for (const auto& other : aiTeam->GetAIUtilsHelper()->GetAIUnitsInRange(
             aiTeam->GetAITeamUnitsAll(), aiUnit->GetUnit()->GetPosition(), range))
        if (!SameUnit(other, aiUnit))
            allies.push_back(other);
    return allies;
}

// Tests neither validity nor range: entries keep their order, and those without a unit stay in.
std::vector<base::Ref<IAIUnitHelper>> AIUtilsHelper::GetAllyUnits(
    base::Ref<IAIUnitHelper> aiUnit, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) {
    std::vector<base::Ref<IAIUnitHelper>> allies;
    for (const auto& other : teamAIUnitsAll)
        if (!SameUnit(other, aiUnit))
            allies.push_back(other);
    return allies;
}

std::vector<base::Ref<IAIUnitHelper>> AIUtilsHelper::GetAllyUnitsInRange(
    base::Ref<IAIUnitHelper> aiUnit, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
    float range) {
    // An invalid unit has no position to measure from, so it gets an empty list instead of a
    // failure.
    if (!Validator::ValidateAIUnit(aiUnit))
        return {};
    std::vector<base::Ref<IAIUnitHelper>> allies;
    for (const auto& other : GetAIUnitsInRange(teamAIUnitsAll, aiUnit->GetUnit()->GetPosition(), range))
        if (!SameUnit(other, aiUnit))
            allies.push_back(other);
    return allies;
}

// The radius is the asking unit's own threat range, not the enemies', and its limit is inclusive.
// The unit needs a team and a combat helper.
std::vector<base::Ref<IUnitHelper>> AIUtilsHelper::GetEnemyUnitsInThreatRange(
    base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    return aiTeam->GetAIUtilsHelper()->GetUnitsInRange(aiTeam->GetEnemyUnitsAll(), unit->GetPosition(),
                                                       unit->GetCombatHelper()->GetThreatRange());
}

base::Ref<IUnitHelper> AIUtilsHelper::GetClosestEnemyUnit(
    const Vector3& fromXYZ, const std::vector<base::Ref<IUnitHelper>>& enemyUnits) {
    return aiUtilsController_.GetClosestEnemyUnit(fromXYZ, enemyUnits);
}

base::Ref<ITeamBaseHelper> AIUtilsHelper::GetClosestEnemyBase(
    const Vector3& fromXYZ, const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases, int teamId, int N) {
    return aiUtilsController_.GetClosestEnemyBase(fromXYZ, enemyBases, teamId, N);
}

// Returns only the point where the path ends, not the route, and that point need not equal toXYZ.
// With no usable path it returns fromXYZ, which reads as staying put.
Vector3 AIUtilsHelper::GetPath(const Vector3& fromXYZ, const Vector3& toXYZ) {
    std::optional<::stage::NavPath> path = MapUtils::GetPath(GetStage(), fromXYZ, toXYZ);
    if (!path || path->status == ::stage::NavPathStatus::Invalid || path->corners.empty())
        return fromXYZ;
    return ::stage::ToArray(path->corners.back());
}

float AIUtilsHelper::GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) {
    const std::int64_t frame = GetStage().GetClock().FrameCount();
    // The kept lengths last one frame. The starting value of -1 matches no real frame count, so
    // the first call also begins with an empty map.
    if (frame != pathLengthsFrame_) {
        pathLengths_.clear();
        pathLengthsFrame_ = frame;
    }
    // The key has a direction: A to B and B to A are stored apart.
    const std::array<float, 6> ends{fromXYZ[0], fromXYZ[1], fromXYZ[2], toXYZ[0], toXYZ[1], toXYZ[2]};
    // NaN compares as neither less nor greater than any number, so the map could mistake such a
    // key for another and return the wrong length. Infinite ends skip the map as well.
    if (!std::all_of(ends.begin(), ends.end(), [](float v) { return std::isfinite(v); }))
        return MapUtils::GetPathLength(GetStage(), fromXYZ, toXYZ);  // no order to keep it by
    if (auto kept = pathLengths_.find(ends); kept != pathLengths_.end())
        return kept->second;
    const float length = MapUtils::GetPathLength(GetStage(), fromXYZ, toXYZ);
    pathLengths_.emplace(ends, length);
    return length;
}

Vector3 AIUtilsHelper::GetPointOnNavMesh(const Vector3& xyz) {
    return MapUtils::GetPointOnNavMesh(GetStage(), xyz, 0);
}

std::vector<base::Ref<IUnitHelper>> AIUtilsHelper::GetTeamUnits(
    const std::vector<::stage::Collider*>& colliders, int teamId) {
    return UnitsOn(colliders, [teamId](UnitHelper& unit) { return unit.GetTeamId() == teamId; });
}

std::vector<base::Ref<IUnitHelper>> AIUtilsHelper::GetEnemyUnits(
    const std::vector<::stage::Collider*>& colliders, int teamId) {
    // Any other team id passes, so units of every team but `teamId` are returned together.
    return UnitsOn(colliders, [teamId](UnitHelper& unit) { return unit.GetTeamId() != teamId; });
}

std::vector<base::Ref<ITeamBaseHelper>> AIUtilsHelper::GetTeamBases(
    base::Ref<IAIUnitHelper> aiUnit, const std::vector<::stage::Collider*>& colliders) {
    const int teamId = aiUnit->GetUnit()->GetTeamId();
    return BasesOn(colliders, [teamId](ITeamBaseHelper& teamBase) { return teamBase.GetOwner() == teamId; });
}

std::vector<base::Ref<ITeamBaseHelper>> AIUtilsHelper::GetEnemyBases(
    const std::vector<::stage::Collider*>& colliders, int teamId) {
    // Tests only that the owner differs, so a base nobody holds is included as long as its owner
    // value is not `teamId`.
    return BasesOn(colliders, [teamId](ITeamBaseHelper& teamBase) { return teamBase.GetOwner() != teamId; });
}

// Registers the type by name during static initialisation, which lets code and data create it from
// the string alone, as Awake does with "VFormationHelper".
const bool registered = ::stage::RegisterComponent<AIUtilsHelper>("AIUtilsHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
