/*
 * Lays out positions on both sides of a leader along the axis to a focus, and tells which units
 * stand near them. InitFormationPositions fills one shared position list from the leader, focus,
 * spacing and count limit, and the membership queries measure units against that list.
 * GetUnitsInFormation and FormationIsComplete lay it out again first; GetNextFormationPosition,
 * GetFormationUnits and UnitIsFormedUp read it as it stands, so a new leader, focus or spacing
 * reaches them only after another layout.
 */
#include "core/ai/v_formation_controller.h"

#include <algorithm>

#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_formation_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

constexpr float kZeroLength = 1e-5f;

}  // namespace

VFormationController::VFormationController(base::Ref<IFormationHelper> formationHelper)
    : formationHelper_(std::move(formationHelper)) {
    formationPositions_.reserve(formationCountMax_);
}

float VFormationController::GetMinSpacing() {
    return std::min(xSpacing_, zSpacing_);
}

void VFormationController::SetSpacing(float xSpacing, float zSpacing) {
    xSpacing_ = xSpacing;
    zSpacing_ = zSpacing;
}

void VFormationController::SetFormationCountMax(int value) {
    formationCountMax_ = value;
    // reserve takes an unsigned size, so a negative count would turn into a huge request and
    // throw; the layout loop simply runs zero times for it.
    formationPositions_.reserve(std::max(value, 0));
}

bool VFormationController::LeaderIsGroundUnit() {
    return leader_ && leader_->GetUnit() && leader_->GetUnit()->IsGroundUnit();
}

void VFormationController::InitFormationPositions() {
    // The clear stands between the two checks: without a focus the earlier positions stay, without
    // a valid leader the list is left empty.
    if (!focusXYZ_)
        return;
    formationPositions_.clear();
    if (!Validator::ValidateAIUnit(leader_))
        return;
    const Vector3 start = leader_->GetUnit()->GetPosition();
    const bool ground = LeaderIsGroundUnit();
    for (int i = 0; i < formationCountMax_; ++i) {
        // A focus on the leader itself gives no forward axis: the rows then stand on
        // the leader's spot.
        const Vector3 forward = transformationHelper_.GetDistance(start, *focusXYZ_) > kZeroLength
                                    ? transformationHelper_.GetDirection(*focusXYZ_, start)
                                    : Vector3{0, 0, 0};
        const Vector3 right = mathHelper_.CrossProduct(forward, transformationHelper_.GetUp());
        // Two indices share a row: 0 and 1 are the left and right of row 0, 2 and 3 those of row
        // 1.
        const Vector3 p = GetNextPositionInV(start, forward, right, i / 2, i % 2);
        if (ground) {
            const Vector3 leaderOnMesh = formationHelper_->GetPointOnNavMesh(start);
            if (formationHelper_->GetPathLength(leaderOnMesh, p) <= 0.5f * GetMinSpacing())
                continue;
        }
        // A position left out is not replaced, so the list can be shorter than the limit and later
        // ones move up: if i = 0 is skipped, i = 1 is stored at index 0.
        formationPositions_.push_back(p);
    }
}

Vector3 VFormationController::GetNextPositionInV(const Vector3& leadPosition, const Vector3& forward,
                                                 const Vector3& right, int rowIndex, int columnIndex) {
    const Vector3 side = columnIndex == 1 ? right : transformationHelper_.ScaleVector3D(right, -1.0f);
    // Row 0 is already one step out, so no position falls on the leader. With spacings 10 and -10,
    // row 1 gives 2 steps: 20 sideways and -20 along the forward axis.
    const float steps = static_cast<float>(rowIndex + 1);
    Vector3 p = transformationHelper_.AddVectors(
        transformationHelper_.AddVectors(leadPosition,
                                         transformationHelper_.ScaleVector3D(side, xSpacing_ * steps)),
        transformationHelper_.ScaleVector3D(forward, zSpacing_ * steps));
    if (LeaderIsGroundUnit()) {
        p = formationHelper_->GetFurthesWalkablePoint(leadPosition, p);
        p = formationHelper_->GetPointOnNavMesh(p);
    }
    return p;
}

std::optional<Vector3> VFormationController::GetFormationPosition(int formationIndex) {
    if (formationIndex < 0 || formationIndex >= static_cast<int>(formationPositions_.size()))
        return std::nullopt;
    return formationPositions_[formationIndex];
}

std::vector<base::Ref<IAIUnitHelper>> VFormationController::GetUnitsInFormation(
    const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll) {
    InitFormationPositions();
    return GetFormationUnits(teamUnitsAll);
}

bool VFormationController::FormationIsComplete(const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll,
                                               AILogger&) {
    InitFormationPositions();
    // The target is the number of positions kept, not the count limit, so an empty list counts as
    // complete.
    return GetFormationUnits(teamUnitsAll).size() >= formationPositions_.size();
}

std::optional<Vector3> VFormationController::GetNextFormationPosition(
    const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) {
    // The count of formed-up units serves as the index: with one unit in place the answer is index
    // 1, and once the count reaches the list's size it is empty.
    return GetFormationPosition(static_cast<int>(GetFormationUnits(teamAIUnitsAll).size()));
}

std::vector<base::Ref<IAIUnitHelper>> VFormationController::GetFormationUnits(
    const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) {
    std::vector<base::Ref<IAIUnitHelper>> units;
    for (const auto& aiUnit : teamAIUnitsAll) {
        if (static_cast<int>(units.size()) >= formationCountMax_)
            break;
        if (Validator::ValidateAIUnit(aiUnit) && UnitIsFormedUp(aiUnit, teamAIUnitsAll))
            units.push_back(aiUnit);
    }
    return units;
}

float VFormationController::GetFormationDistanceTolerance(const base::Ref<IAIUnitHelper>& aiUnit) {
    // A combat range of 30 gives 9.9. The unit is read unchecked, so callers validate it first.
    return formationToleranceFactor_ * aiUnit->GetUnit()->GetCombatRange();
}

bool VFormationController::UnitIsFormedUp(base::Ref<IAIUnitHelper> aiUnit,
                                          const std::vector<base::Ref<IAIUnitHelper>>&) {
    if (!Validator::ValidateAIUnit(aiUnit) || !aiUnit->IsAwake())
        return false;
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    // The leader is matched by instance id and never counts as one of its own followers.
    if (Validator::ValidateAIUnit(leader_) && leader_->GetUnit()->GetInstanceId() == unit->GetInstanceId())
        return false;
    const Vector3 position = unit->GetPosition();
    const float combatRange = unit->GetCombatRange();
    const float tolerance = GetFormationDistanceTolerance(aiUnit);
    for (const Vector3& formationPosition : formationPositions_) {
        float d = transformationHelper_.GetDistance(position, formationPosition);
        if (unit->IsGroundUnit()) {
            // The straight line is never longer than the walk, and the tolerance is below the
            // combat range, so a position this far off cannot match and the path query is spared.
            // At range 30, a position 8 away but 12 by path still fails the 9.9 tolerance.
            if (d >= combatRange)
                continue;
            d = formationHelper_->GetPathLength(position, formationPosition);
        }
        if (d <= tolerance)
            return true;
    }
    return false;
}

}  // namespace varnholt::kestrane::core
