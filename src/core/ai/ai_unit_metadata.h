#pragma once
/// What one AI unit knows at the begin of an AI turn: the turn's units and bases and
/// their distances from the unit. Distances are straight unless the other is close
/// enough for the path around obstacles to matter; then they are navigation path
/// lengths (the largest float when there is no path, so such a one sorts last).
/// Lists keep the order of the arrays given.

#include <vector>

#include "base/ref.h"
#include "core/ai/distance_records.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IAIUtilsHelper;
class ITeamBaseHelper;
class IUnitHelper;

class AIUnitMetadata {
public:
    explicit AIUnitMetadata(base::Ref<IAIUtilsHelper> aiUtilsHelper) : aiUtilsHelper_(aiUtilsHelper) {}

    /// Keeps the arrays and measures each from the unit's current position: other
    /// valid AI units and valid enemies by path inside their combat range, bases by
    /// path between half and three times the unit's own combat range (bounds
    /// excluded). The turn reads only the enemies' and enemy bases' records: the own
    /// units' and bases' paths are measured when first asked for, between the places
    /// everything held here, so they come out as if measured here.
    void InitMetadata(base::Ref<IAIUnitHelper> aiUnit,
                      const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                      const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                      const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                      const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases);

    const std::vector<base::Ref<IAIUnitHelper>>& GetTeamAIUnits() const { return teamAIUnits_; }
    const std::vector<base::Ref<IUnitHelper>>& GetEnemyUnits() const { return enemyUnits_; }
    const std::vector<base::Ref<ITeamBaseHelper>>& GetTeamBases() const { return teamBases_; }
    const std::vector<base::Ref<ITeamBaseHelper>>& GetEnemyBases() const { return enemyBases_; }
    const std::vector<AIUnitDistance>& GetTeamAIUnitDistances();
    const std::vector<UnitDistance>& GetEnemyUnitDistances() const { return enemyUnitDistances_; }
    const std::vector<BaseDistance>& GetTeamBaseDistances();
    const std::vector<BaseDistance>& GetEnemyBaseDistances() const { return enemyBaseDistances_; }

    /// The straight distance, or the path length when it lies between 0.5 and 3 times
    /// `combatRange` (bounds excluded).
    float GetBaseDistance(const Vector3& unitXYZ, float combatRange, base::Ref<ITeamBaseHelper> teamBase,
                          const Vector3& baseXYZ);

private:
    /// Where an own unit or base stood at the turn's begin, for measuring it later.
    struct Place {
        Vector3 xyz;
        bool byPath;
    };

    base::Ref<IAIUtilsHelper> aiUtilsHelper_;
    Vector3 unitXYZ_{};
    std::vector<Place> teamAIUnitPlaces_;
    std::vector<Place> teamBasePlaces_;
    bool teamAIUnitsMeasured_ = true;
    bool teamBasesMeasured_ = true;
    std::vector<base::Ref<IAIUnitHelper>> teamAIUnits_;
    std::vector<base::Ref<IUnitHelper>> enemyUnits_;
    std::vector<base::Ref<ITeamBaseHelper>> teamBases_;
    std::vector<base::Ref<ITeamBaseHelper>> enemyBases_;
    std::vector<AIUnitDistance> teamAIUnitDistances_;
    std::vector<UnitDistance> enemyUnitDistances_;
    std::vector<BaseDistance> teamBaseDistances_;
    std::vector<BaseDistance> enemyBaseDistances_;
    TransformationHelper trans_;
    /// The last base distance computed.
    float distance_ = 0;
};

}  // namespace varnholt::kestrane::core
