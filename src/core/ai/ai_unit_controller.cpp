/*
 * Holds what one AI unit knows and has found during a turn. HandleTurnBegin passes the turn's
 * lists to a metadata object that records and measures them, and the list and distance getters
 * forward to that object, answering with empty results until it exists. Targets, threats and
 * destructibles pile up through the Add methods until CancelUnitAI empties them.
 */
#include "core/ai/ai_unit_controller.h"

#include <algorithm>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

namespace {
// Returns a copy of the record with the smallest distance, or none for an empty list. The earliest
// of equal distances wins, so list order breaks ties: 7, 4, 4 gives the second record.
template <class Record>
std::optional<Record> Closest(const std::vector<Record>& records) {
    auto it = std::min_element(records.begin(), records.end(),
                               [](const Record& a, const Record& b) { return a.distance < b.distance; });
    if (it == records.end())
        return std::nullopt;
    return *it;
}

// Keeps duplicates and the order of both lists. The two vectors must be different objects, since
// inserting a vector's own range into itself is undefined.
template <class V>
void Append(std::vector<V>& to, const std::vector<V>& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

void AIUnitController::HandleTurnBegin(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                                       const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                       const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                       const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) {
    // Created once, with the utilities the AI team has at that moment; later turns only refill it.
    // The unit helper must be set before the first call, as it is dereferenced here.
    if (!aiUnitMetadata_)
        aiUnitMetadata_ = std::make_unique<AIUnitMetadata>(aiUnitHelper_->GetAITeam()->GetAIUtilsHelper());
    aiUnitMetadata_->InitMetadata(aiUnitHelper_, teamAIUnits, enemyUnits, teamBases, enemyBases);
}

std::vector<base::Ref<IAIUnitHelper>> AIUnitController::GetTeamAIUnitsAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetTeamAIUnits() : std::vector<base::Ref<IAIUnitHelper>>{};
}

std::vector<base::Ref<ITeamBaseHelper>> AIUnitController::GetTeamBasesAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetTeamBases() : std::vector<base::Ref<ITeamBaseHelper>>{};
}

std::vector<base::Ref<ITeamBaseHelper>> AIUnitController::GetEnemyBasesAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetEnemyBases() : std::vector<base::Ref<ITeamBaseHelper>>{};
}

std::vector<base::Ref<IUnitHelper>> AIUnitController::GetEnemyUnitsAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetEnemyUnits() : std::vector<base::Ref<IUnitHelper>>{};
}

std::vector<BaseDistance> AIUnitController::GetEnemyBaseDistancesAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetEnemyBaseDistances() : std::vector<BaseDistance>{};
}

// More than a plain read: the first request of a turn makes the metadata measure its outstanding
// paths. The const covers the pointer, not the object behind it.
std::vector<BaseDistance> AIUnitController::GetTeamBaseDistancesAll() const {
    return aiUnitMetadata_ ? aiUnitMetadata_->GetTeamBaseDistances() : std::vector<BaseDistance>{};
}

std::optional<BaseDistance> AIUnitController::GetClosestEnemyBaseDistance() const {
    return aiUnitMetadata_ ? Closest(aiUnitMetadata_->GetEnemyBaseDistances()) : std::nullopt;
}

std::optional<UnitDistance> AIUnitController::GetClosestEnemyUnitDistance() const {
    return aiUnitMetadata_ ? Closest(aiUnitMetadata_->GetEnemyUnitDistances()) : std::nullopt;
}

std::vector<base::Ref<ITeamBaseHelper>> AIUnitController::GetTeamBasesInRange(const Vector3& /*fromXYZ*/,
                                                                              float range) const {
    std::vector<base::Ref<ITeamBaseHelper>> inRange;
    // The bound is included: for a range of 10, records at 4 and 10 pass and one at 10.5 does not.
    // The result keeps the recorded order, not nearest first.
    for (const BaseDistance& record : GetTeamBaseDistancesAll())
        if (record.distance <= range)
            inRange.push_back(record.teamBase);
    return inRange;
}

void AIUnitController::AddTargets(const std::vector<base::Ref<ITargetableHelper>>& targets) {
    Append(targets_, targets);
}

void AIUnitController::AddThreats(const std::vector<base::Ref<IUnitHelper>>& threats) {
    Append(threats_, threats);
}

void AIUnitController::AddDestribles(const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    Append(destructibles_, destructibles);
}

base::Ref<IUnitHelper> AIUnitController::GetUnit() const {
    return aiUnitHelper_ ? aiUnitHelper_->GetUnit() : base::Ref<IUnitHelper>();
}

void AIUnitController::CancelUnitAI() {
    targets_.clear();
    threats_.clear();
    destructibles_.clear();
    base::Ref<IUnitHelper> unit = GetUnit();
    // A base still held by another team stays the goal for the next turn. If the unit is gone,
    // ownership can't be compared and the base is kept too.
    if (!baseToCapture_ || (unit && baseToCapture_->GetOwner() == unit->GetTeamId()))
        baseToCapture_.Reset();
}

}  // namespace varnholt::kestrane::core
