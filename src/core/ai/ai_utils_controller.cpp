/*
 * Answers which unit or base is nearest by navigation path instead of straight line, and how close
 * a unit must stay to give support. The queries skip invalid units or null bases, ask the
 * utilities helper for one path length per remaining entry, and keep nothing between calls. Each
 * call therefore costs as many path searches as it has usable entries.
 */
#include "core/ai/ai_utils_controller.h"

#include <algorithm>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {
// A stable sort, so entries at equal distance keep the order of the list given and the choice
// among them is repeatable.
template <class Record>
void SortByDistance(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.distance < b.distance; });
}
}  // namespace

std::vector<UnitDistance> AIUtilsController::GetUnitDistancesClosest(
    const Vector3& fromXYZ, const std::vector<base::Ref<IUnitHelper>>& units) {
    std::vector<UnitDistance> records;
    for (const auto& unit : units)
        if (Validator::ValidateUnit(unit))
            records.emplace_back(unit, aiUtilsHelper_->GetPathLength(unit->GetPosition(), fromXYZ));
    SortByDistance(records);
    return records;
}

base::Ref<IUnitHelper> AIUtilsController::GetClosestEnemyUnit(
    const Vector3& fromXYZ, const std::vector<base::Ref<IUnitHelper>>& enemyUnits) {
    auto records = GetUnitDistancesClosest(fromXYZ, enemyUnits);
    return records.empty() ? base::Ref<IUnitHelper>() : records.front().unit;
}

std::optional<UnitDistance> AIUtilsController::GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper> aiUnit) {
    const Vector3 fromXYZ = aiUnit->GetUnit()->GetPosition();
    std::optional<UnitDistance> closest;
    // A single pass replaces building and sorting a list. The strict comparison keeps the earlier
    // of two equally distant enemies, and the first valid one is taken whatever its length, so an
    // enemy without a path can still be returned.
    for (const auto& enemy : aiUnit->GetAITeam()->GetEnemyUnitsAll()) {
        if (!Validator::ValidateUnit(enemy))
            continue;
        const float length = aiUtilsHelper_->GetPathLength(fromXYZ, enemy->GetPosition());
        if (!closest || length < closest->distance)
            closest.emplace(enemy, length);
    }
    return closest;
}

base::Ref<ITeamBaseHelper> AIUtilsController::GetClosestEnemyBase(
    const Vector3& fromXYZ, const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases, int /*teamId*/,
    int N) {
    std::vector<BaseDistance> records;
    for (const auto& teamBase : enemyBases)
        if (teamBase)
            records.emplace_back(teamBase, aiUtilsHelper_->GetPathLength(fromXYZ, teamBase->GetPosition()));
    SortByDistance(records);
    // N counts from 0 in order of distance: with path lengths 30, 12 and 20, N = 0 picks the base
    // at 12, N = 1 the one at 20, and N = 3 gives a null reference. Null bases are not counted.
    if (N < 0 || static_cast<std::size_t>(N) >= records.size())
        return {};
    return records[N].teamBase;
}

float AIUtilsController::GetMinimumSupportRange(base::Ref<IUnitHelper> unit) {
    // The combat part wins once the range exceeds twice the command range: command range 20 and
    // range 60 give max(10, 15) = 15. The unit and both its helpers must exist.
    return std::max(0.5f * unit->GetCommandHelper()->GetCommandRange(),
                    0.25f * unit->GetCombatHelper()->GetRange());
}

}  // namespace varnholt::kestrane::core
