#pragma once
/// Which enemy base a squad leader heads for: of the three enemy bases nearest to it
/// (by the distances recorded at the turn's begin), the one with the fewest enemy
/// units around it, the nearer on a tie. The choice becomes the unit's base to
/// capture, which it keeps from turn to turn until its team owns the base.

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IAIUtilsHelper;
class ITeamBaseHelper;
class ITreeOwner;
class IUnitHelper;

class ApproachBaseDecisionController {
public:
    /// Yes for a valid squad leader that has a base to head for.
    bool Decide(base::Ref<ITreeOwner> owner);
    /// The base chosen now; with no enemy bases left, the one held from earlier turns.
    base::Ref<ITeamBaseHelper> EvaluateBaseToApproach(base::Ref<IAIUnitHelper> aiUnit);
    /// The enemy units within 2.5 times the base's capture radius.
    int GetEnemyUnitCountAtBase(base::Ref<IAIUtilsHelper> aiUtils, base::Ref<ITeamBaseHelper> enemyBase,
                                const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll);
    /// Twice the unit's threat range.
    float GetDetectRange(base::Ref<IUnitHelper> unit);
    /// The unit's squad exists and names it as leader.
    static bool UnitIsLeader(base::Ref<IAIUnitHelper> aiUnit);

private:
    // The working state of the latest evaluation.
    std::vector<base::Ref<ITeamBaseHelper>> enemyBases_;
    std::vector<base::Ref<IUnitHelper>> enemyUnitsAll_;
    base::Ref<IAIUtilsHelper> aiUtils_;
    base::Ref<ITeamBaseHelper> baseToApproach_;
};

}  // namespace varnholt::kestrane::core
