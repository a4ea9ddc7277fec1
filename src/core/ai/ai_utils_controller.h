#pragma once
/// The sorted closest-of queries of the AI's utilities. Path lengths come from the
/// utilities themselves (`IAIUtilsHelper.GetPathLength`), so a candidate that cannot
/// be reached has the largest float as its length and sorts last. Ties keep the order
/// of the given lists.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/distance_records.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IAIUtilsHelper;
class ITeamBaseHelper;
class IUnitHelper;

class AIUtilsController {
public:
    void SetAIUtilsHelper(base::Ref<IAIUtilsHelper> aiUtilsHelper) { aiUtilsHelper_ = aiUtilsHelper; }

    /// Every valid unit with its path length to fromXYZ, shortest first.
    std::vector<UnitDistance> GetUnitDistancesClosest(const Vector3& fromXYZ,
                                                      const std::vector<base::Ref<IUnitHelper>>& units);
    /// Empty when there is no valid unit.
    base::Ref<IUnitHelper> GetClosestEnemyUnit(const Vector3& fromXYZ,
                                               const std::vector<base::Ref<IUnitHelper>>& enemyUnits);
    /// The valid enemy unit of the unit's AI team with the shortest path from the unit;
    /// none when there is none.
    std::optional<UnitDistance> GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper> aiUnit);
    /// The base at place N by path length from fromXYZ (0 is the closest); empty when
    /// there are not more than N. The team id does not filter: callers pass enemy bases.
    base::Ref<ITeamBaseHelper> GetClosestEnemyBase(const Vector3& fromXYZ,
                                                   const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases,
                                                   int teamId, int N);
    /// The range within which a unit counts as supporting another: the larger of half
    /// its command range and a quarter of its weapon range.
    float GetMinimumSupportRange(base::Ref<IUnitHelper> unit);

private:
    base::Ref<IAIUtilsHelper> aiUtilsHelper_;
};

}  // namespace varnholt::kestrane::core
