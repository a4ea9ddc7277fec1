/*
 * Ranks a team's bases by the balance of units near them and picks a free point on a base's
 * capture circle, using only the arguments and keeping no state. The vacancy search tries the
 * places in index order, counting the units close to each, and stops at the first with none.
 */
#include "core/ai/deploy_unit_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ai/move_to_rules.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

/// A total order on ratios in which not-a-number comes before every number and equals
/// itself.
int CompareRatios(float x, float y) {
    const bool xNan = std::isnan(x);
    const bool yNan = std::isnan(y);
    // Both < and > are false for not-a-number, so without this branch it would tie with every
    // ratio.
    if (xNan || yNan)
        return xNan == yNan ? 0 : (xNan ? -1 : 1);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

float DeployUnitRules::BaseRatio(int ownUnits, int enemyUnits) {
    // Casting before dividing keeps fractions and makes zero enemies a defined float result
    // instead of an integer division by zero.
    return static_cast<float>(ownUnits) / static_cast<float>(enemyUnits);
}

int DeployUnitRules::CompareBasesToDeploy(int ownX, int enemyX, int ownY, int enemyY) {
    const float qx = BaseRatio(ownX, enemyX);
    const float qy = BaseRatio(ownY, enemyY);
    const int byRatio = CompareRatios(qx, qy);
    // Not-a-number fails both tests, so an empty base facing a ratio of 2 is ordered by own units,
    // where its 0 still goes first. With 4 against 2 and 3 against 1, both ratios exceed 1 and the
    // base with 3 wins.
    if ((qx <= 1 || qy <= 1) && byRatio != 0)
        return byRatio;
    return ownX < ownY ? -1 : (ownX > ownY ? 1 : 0);
}

Vector3 DeployUnitRules::GetSpawnPlace(const Vector3& baseXYZ, float captureRadius, int index) {
    const double angle = index * 60.0 * std::numbers::pi / 180.0;
    return {baseXYZ[0] + captureRadius * static_cast<float>(std::cos(angle)), baseXYZ[1],
            baseXYZ[2] + captureRadius * static_cast<float>(std::sin(angle))};
}

int DeployUnitRules::GetUnitCountAtSpawnXYZ(const Vector3& spawnXYZ,
                                            const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    const TransformationHelper trans;
    int count = 0;
    for (const base::Ref<IUnitHelper>& unit : teamUnits) {
        if (!Validator::ValidateUnit(unit))
            continue;
        const base::Ref<IUnitMoveHelper> move = unit->GetMoveHelper();
        // Without a move helper the unit blocks only the exact point; a range of 12 blocks 3 units
        // around.
        const float range = move ? move->GetRange() : 0.0f;
        if (trans.GetDistance(unit->GetPosition(), spawnXYZ) <= 0.25f * range)
            ++count;
    }
    return count;
}

Vector3 DeployUnitRules::GetVacantSpawnPlace(const Vector3& baseXYZ, float captureRadius,
                                             const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    for (int i = 0; i < kSpawnPlaces; ++i) {
        const Vector3 place = GetSpawnPlace(baseXYZ, captureRadius, i);
        if (GetUnitCountAtSpawnXYZ(place, teamUnits) == 0)
            return place;
    }
    return GetSpawnPlace(baseXYZ, captureRadius, kSpawnPlaces - 1);
}

Vector3 DeployUnitRules::GetSpawnPointOnWay(const Vector3& centerXYZ, const Vector3& walkableXYZ,
                                            float pathLength, float placeDistance) {
    // Path length 10 and place distance 10 give 0.7 * 9 = 6.3; a path of 4 gives 2.8.
    return MoveToRules::PointTowards(centerXYZ, walkableXYZ,
                                     0.7f * std::min(pathLength, 0.9f * placeDistance));
}

}  // namespace varnholt::kestrane::core
