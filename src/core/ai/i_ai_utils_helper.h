#pragma once
/// The AI's shared queries: units and allies in range, threats, the closest enemy
/// unit and base, and paths. Results keep the order of the lists given unless they
/// are sorted by distance; only valid units are counted. Points are world positions,
/// ranges world units.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/distance_records.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IFormationHelper;
class ITeamBaseHelper;
class IUnitHelper;

class IAIUtilsHelper {
public:
    virtual ~IAIUtilsHelper() = default;
    virtual base::Ref<IFormationHelper> GetFormationHelper() = 0;
    /// The valid enemy unit of the unit's AI team with the shortest path; none when
    /// there is no valid enemy unit.
    virtual std::optional<UnitDistance> GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper> aiUnit) = 0;
    virtual int GetEnemyUnitCountAtBase(base::Ref<ITeamBaseHelper> enemyBase,
                                        const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll) = 0;
    /// Within range: distance at most range.
    virtual std::vector<base::Ref<IUnitHelper>> GetUnitsInRange(
        const std::vector<base::Ref<IUnitHelper>>& unitsAll, const Vector3& fromXYZ, float range) = 0;
    /// Within range: distance below range.
    virtual std::vector<base::Ref<IAIUnitHelper>> GetAIUnitsInRange(
        const std::vector<base::Ref<IAIUnitHelper>>& unitsAll, const Vector3& fromXYZ, float range) = 0;
    /// The unit's AI team's other AI units in range.
    virtual std::vector<base::Ref<IAIUnitHelper>> GetAllyUnitsInRange(base::Ref<IAIUnitHelper> aiUnit,
                                                                      float range) = 0;
    /// Every unit of the list but the unit itself.
    virtual std::vector<base::Ref<IAIUnitHelper>> GetAllyUnits(
        base::Ref<IAIUnitHelper> aiUnit, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) = 0;
    virtual std::vector<base::Ref<IAIUnitHelper>> GetAllyUnitsInRange(
        base::Ref<IAIUnitHelper> aiUnit, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
        float range) = 0;
    /// Enemy units within the unit's threat range.
    virtual std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsInThreatRange(
        base::Ref<IAIUnitHelper> aiUnit) = 0;
    /// By path length; empty when there is none.
    virtual base::Ref<IUnitHelper> GetClosestEnemyUnit(
        const Vector3& fromXYZ, const std::vector<base::Ref<IUnitHelper>>& enemyUnits) = 0;
    /// The base at place N by path length (0 is the closest); empty when there are not
    /// more than N bases.
    virtual base::Ref<ITeamBaseHelper> GetClosestEnemyBase(
        const Vector3& fromXYZ, const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases, int teamId,
        int N) = 0;
    /// The end of the navigation path: the destination, the reachable end of a partial
    /// path, or fromXYZ when there is no path.
    virtual Vector3 GetPath(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    /// The largest float when there is no path.
    virtual float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    virtual Vector3 GetPointOnNavMesh(const Vector3& xyz) = 0;
};

}  // namespace varnholt::kestrane::core
