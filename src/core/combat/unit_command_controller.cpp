/*
 * Tracks a unit's kills and rank and picks the sub-units it may command. A kill reported by the
 * unit's weapon, or registered directly, runs through CountKill to Promote, and the new rank
 * widens the range GetSubUnits searches. InitSubUnits stores that search as a fixed list, which
 * does not follow later moves or deaths.
 */
#include "core/combat/unit_command_controller.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void UnitCommandController::SetUnitCommandHelper(base::Ref<IUnitCommandHelper> unitCommandHelper) {
    unitCommandHelper_ = std::move(unitCommandHelper);
}

void UnitCommandController::SetTeamsHelper(base::Ref<ITeamsHelper> teamsHelper) {
    teamsHelper_ = std::move(teamsHelper);
}

void UnitCommandController::SetUnitHelper(base::Ref<IUnitHelper> unitHelper) {
    // The handler has to come off before unitHelper_ is replaced, since the former weapon is
    // reached through it.
    if (unitHelper_) {
        if (auto combat = unitHelper_->GetCombatHelper())
            combat->OnTargetDestroyed().Remove(killHandler_);
    }
    unitHelper_ = std::move(unitHelper);
    if (!unitHelper_)
        return;
    if (auto combat = unitHelper_->GetCombatHelper())
        killHandler_ = combat->OnTargetDestroyed().Add(*this, [this] { HandleTargetDestroyed(); });
}

void UnitCommandController::InitSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    currentSubUnits_ = GetSubUnits(teamUnits);
}

void UnitCommandController::InitSubUnits() {
    currentSubUnits_ = GetSubUnits();
}

std::vector<base::Ref<IUnitHelper>> UnitCommandController::GetSubUnits() {
    if (!teamsHelper_ || !unitHelper_)
        return {};
    return GetSubUnits(teamsHelper_->GetTeamUnits(unitHelper_->GetTeamId()));
}

std::vector<base::Ref<IUnitHelper>> UnitCommandController::GetSubUnits(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    std::vector<base::Ref<IUnitHelper>> picked;
    if (!unitHelper_)
        return picked;
    const float range = GetCommandRange();
    const Vector3 here = unitHelper_->GetPosition();
    const int ownId = unitHelper_->GetInstanceId();
    const TransformationHelper transformation;
    for (const auto& unit : teamUnits) {
        // Equal rank is enough to be picked. The unit itself is left out by id, because its own
        // distance of 0 would pass the range test.
        if (!unit || !unit->Validate() || unit->GetUnitRank() > static_cast<int>(unitRank_) ||
            unit->GetInstanceId() == ownId)
            continue;
        if (transformation.GetDistance(here, unit->GetPosition()) <= range)
            picked.push_back(unit);
    }
    return picked;
}

float UnitCommandController::GetCommandRange() {
    if (!unitHelper_)
        return 0;
    const auto combat = unitHelper_->GetCombatHelper();
    const float combatRange = combat ? combat->GetRange() : 0.0f;
    // With a combat range of 10 this gives 0 at Rank1, 5 at Rank2 and 10 at Rank3.
    return static_cast<float>(static_cast<int>(unitRank_) - 1) * 0.5f * combatRange;
}

void UnitCommandController::RegisterUnitKill() {
    CountKill();
}

void UnitCommandController::HandleTargetDestroyed() {
    // A unit that dies in the same exchange earns nothing.
    if (unitHelper_) {
        const auto destruct = unitHelper_->GetDestructHelper();
        if (destruct && destruct->HealthDepleted())
            return;
    }
    CountKill();
}

void UnitCommandController::CountKill() {
    ++unitKills_;
    // The count is raised before the test against 0, 1 or 2 for the three ranks, so from Rank1 the
    // first kill brings Rank2 and the second Rank3.
    if (unitKills_ >= GetNextUnitRankKillCount())
        Promote();
}

void UnitCommandController::Promote() {
    if (unitRank_ != UnitRank::Rank1 && unitRank_ != UnitRank::Rank2)
        return;
    const UnitRank next = unitRank_ == UnitRank::Rank1 ? UnitRank::Rank2 : UnitRank::Rank3;
    // With a component set, unitRank_ is not written here; it then changes only through
    // SetUnitRank on this controller.
    if (unitCommandHelper_)
        unitCommandHelper_->SetUnitRank(next);
    else
        unitRank_ = next;
}

}  // namespace varnholt::kestrane::core
