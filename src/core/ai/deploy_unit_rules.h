#pragma once
/// Where the AI deploys, free of the engine: which of the team's bases needs a new unit
/// most, and which place round a base is free. Points are world positions, radii world
/// units.

#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

struct DeployUnitRules {
    /// The places tried round a base, in order: on its capture circle at 0, 60, ... 300
    /// degrees.
    static constexpr int kSpawnPlaces = 6;

    /// Own units over enemy units near a base: infinite with no enemies, not a number
    /// with nobody near.
    static float BaseRatio(int ownUnits, int enemyUnits);

    /// Orders two bases for a deployment: negative when x needs it first. While either
    /// side is outnumbered or even (a ratio of at most 1) the lower ratio goes first, a
    /// base with nobody near counting as lowest; otherwise, or on equal ratios, the base
    /// with fewer own units.
    static int CompareBasesToDeploy(int ownX, int enemyX, int ownY, int enemyY);

    /// Place `index` (0 to 5) on the capture circle round `baseXYZ`.
    static Vector3 GetSpawnPlace(const Vector3& baseXYZ, float captureRadius, int index);

    /// The valid units standing within a quarter of their own move range of the point.
    static int GetUnitCountAtSpawnXYZ(const Vector3& spawnXYZ,
                                      const std::vector<base::Ref<IUnitHelper>>& teamUnits);

    /// The first place round the base where none of the units stands; the last place
    /// when all are taken.
    static Vector3 GetVacantSpawnPlace(const Vector3& baseXYZ, float captureRadius,
                                       const std::vector<base::Ref<IUnitHelper>>& teamUnits);

    /// The spawn point on the way from the base's centre `centerXYZ` to the walkable end
    /// `walkableXYZ` of the way to the chosen place: 0.7 of the shorter of the path length
    /// and 0.9 of the distance to the place. When the way is blocked at once (no
    /// direction) the point is the centre itself.
    static Vector3 GetSpawnPointOnWay(const Vector3& centerXYZ, const Vector3& walkableXYZ, float pathLength,
                                      float placeDistance);
};

}  // namespace varnholt::kestrane::core
