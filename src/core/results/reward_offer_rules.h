#pragma once
/// Who may be offered help for a rewarded video, and where a dropped unit lands: the
/// candidate rules of the in-game offers, kept apart from the components so that they
/// can be checked on plain lists.
///
/// - A resource is short when the team could not pay one rifleman at each of its bases
///   from it (value <= cost x bases). With no base, or when the rifleman costs nothing
///   in it, only a value of 0 or less is short.
/// - A unit is hurt enough for the heal at `HealthOfferMax` health or less.
/// - A unit stands alone when no other unit of its team is closer to it than twice that
///   other unit's combat range.
/// - A drop lands 5 to 30 from the unit, in any direction, inside the arena's square.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IResourceCostHelper;
class IResourceHelper;
class IUnitHelper;

struct RewardOfferRules {
    /// What the resource offer grants.
    static constexpr int ResourceReward = 5;
    static constexpr float HealthOfferMax = 65.0f;
    /// The unit kind whose price says what is short.
    static constexpr const char* CostUnitName = "Rifleman";
    static constexpr float DropDistanceMin = 5.0f;
    static constexpr float DropDistanceMax = 30.0f;

    static bool IsLowResource(int value, int cost, int baseCount);
    /// The team's short resources, in the team's order.
    static std::vector<base::Ref<IResourceHelper>> LowResources(
        const std::vector<base::Ref<IResourceHelper>>& resources,
        const std::vector<base::Ref<IResourceCostHelper>>& costs, int baseCount);
    /// Units that are present, active, have health left and no more than `HealthOfferMax`.
    static std::vector<base::Ref<IUnitHelper>> HurtUnits(const std::vector<base::Ref<IUnitHelper>>& units);
    /// Units with no other unit of the list within twice that other's combat range.
    static std::vector<base::Ref<IUnitHelper>> LoneUnits(const std::vector<base::Ref<IUnitHelper>>& units,
                                                         const TransformationHelper& transformation);
    /// The drop point `distance` from the unit at `angleDegrees` (about y, from +x towards
    /// +z), kept inside the arena: the square `arenaSize` across round `centre` (200 when
    /// the size is unset, negative). y stays the unit's.
    static Vector3 DropPoint(const Vector3& unitXYZ, const Vector3& centre, float arenaSize, float distance,
                             float angleDegrees);
};

}  // namespace varnholt::kestrane::core
