/*
 * Takes a snapshot of the turn's units and bases and works out how far each is from one unit.
 * InitMetadata measures enemies and enemy bases at once, but for the own side it stores straight
 * distances plus the places needed to measure paths later. The two own-side getters replace the
 * marked distances with path lengths at their first call after each InitMetadata, then return the
 * finished lists.
 */
#include "core/ai/ai_unit_metadata.h"

#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

void AIUnitMetadata::InitMetadata(base::Ref<IAIUnitHelper> aiUnit,
                                  const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                                  const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                  const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                  const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) {
    teamAIUnits_ = teamAIUnits;
    enemyUnits_ = enemyUnits;
    teamBases_ = teamBases;
    enemyBases_ = enemyBases;
    // The records are appended below, so last turn's must go first. Distances and places are
    // cleared together because they are matched by index.
    teamAIUnitDistances_.clear();
    enemyUnitDistances_.clear();
    teamBaseDistances_.clear();
    enemyBaseDistances_.clear();
    teamAIUnitPlaces_.clear();
    teamBasePlaces_.clear();

    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    const Vector3 unitXYZ = unit->GetPosition();
    // Kept for the deferred paths, which must start from where the unit stood now, even if it has
    // moved by the time they are asked for.
    unitXYZ_ = unitXYZ;
    // Inside another's combat range the way around obstacles decides who can reach whom.
    auto measure = [&](IUnitHelper& other) {
        // The other unit's combat range decides, not this unit's. With a range of 10, an enemy 8
        // away is measured by path, while one exactly 10 away keeps its straight distance.
        const Vector3 otherXYZ = other.GetPosition();
        const float straight = trans_.GetDistance(unitXYZ, otherXYZ);
        return straight < other.GetCombatRange() ? aiUtilsHelper_->GetPathLength(unitXYZ, otherXYZ)
                                                 : straight;
    };
    for (const auto& other : teamAIUnits) {
        if (!Validator::ValidateAIUnit(other))
            continue;
        base::Ref<IUnitHelper> otherUnit = other->GetUnit();
        // The unit is normally part of its own team's list; a record of itself at distance 0 would
        // always come out nearest.
        if (otherUnit->GetInstanceId() == unit->GetInstanceId())
            continue;
        const Vector3 otherXYZ = otherUnit->GetPosition();
        const float straight = trans_.GetDistance(unitXYZ, otherXYZ);
        teamAIUnitDistances_.emplace_back(other, straight);
        // Pushed in step with the distance above, so index i means the same unit in both lists.
        // Skipped units enter neither.
        teamAIUnitPlaces_.push_back({otherXYZ, straight < otherUnit->GetCombatRange()});
    }
    // Reset only after the lists are filled, which makes the next getter call measure this turn's
    // places.
    teamAIUnitsMeasured_ = false;
    for (const auto& enemy : enemyUnits)
        if (Validator::ValidateUnit(enemy))
            enemyUnitDistances_.emplace_back(enemy, measure(*enemy));
    const float combatRange = unit->GetCombatRange();
    for (const auto& teamBase : teamBases)
        if (teamBase) {
            const Vector3 baseXYZ = teamBase->GetPosition();
            const float straight = trans_.GetDistance(unitXYZ, baseXYZ);
            teamBaseDistances_.emplace_back(teamBase, straight);
            // For a combat range of 10, bases more than 5 and less than 30 away are marked for a
            // path; at exactly 5 or 30 the straight distance stands. GetBaseDistance uses the same
            // bounds and must change along with these.
            teamBasePlaces_.push_back(
                {baseXYZ, straight > 0.5f * combatRange && straight < 3.0f * combatRange});
        }
    teamBasesMeasured_ = false;
    for (const auto& enemyBase : enemyBases)
        if (enemyBase)
            enemyBaseDistances_.emplace_back(
                enemyBase, GetBaseDistance(unitXYZ, combatRange, enemyBase, enemyBase->GetPosition()));
}

const std::vector<AIUnitDistance>& AIUnitMetadata::GetTeamAIUnitDistances() {
    if (!teamAIUnitsMeasured_) {
        teamAIUnitsMeasured_ = true;
        // Overwrites only the marked entries and never reorders, so the index match with the
        // places holds. The returned reference is to the member list, which the next InitMetadata
        // clears and refills.
        for (std::size_t i = 0; i < teamAIUnitPlaces_.size(); ++i)
            if (teamAIUnitPlaces_[i].byPath)
                teamAIUnitDistances_[i].distance =
                    aiUtilsHelper_->GetPathLength(unitXYZ_, teamAIUnitPlaces_[i].xyz);
    }
    return teamAIUnitDistances_;
}

const std::vector<BaseDistance>& AIUnitMetadata::GetTeamBaseDistances() {
    if (!teamBasesMeasured_) {
        teamBasesMeasured_ = true;
        for (std::size_t i = 0; i < teamBasePlaces_.size(); ++i)
            if (teamBasePlaces_[i].byPath)
                teamBaseDistances_[i].distance =
                    aiUtilsHelper_->GetPathLength(unitXYZ_, teamBasePlaces_[i].xyz);
    }
    return teamBaseDistances_;
}

float AIUnitMetadata::GetBaseDistance(const Vector3& unitXYZ, float combatRange,
                                      base::Ref<ITeamBaseHelper> /*teamBase*/, const Vector3& baseXYZ) {
    distance_ = trans_.GetDistance(unitXYZ, baseXYZ);
    if (distance_ > 0.5f * combatRange && distance_ < 3.0f * combatRange)
        distance_ = aiUtilsHelper_->GetPathLength(unitXYZ, baseXYZ);
    return distance_;
}

}  // namespace varnholt::kestrane::core
