/*
 * Filters plain lists down to the candidates of the video offers and computes where a dropped unit
 * lands. The functions keep no state and draw nothing at random: the caller supplies distance and
 * angle. Null entries are skipped, and the order of the input list is kept.
 */
#include "core/results/reward_offer_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

bool RewardOfferRules::IsLowResource(int value, int cost, int baseCount) {
    if (baseCount <= 0 || cost <= 0)
        return value <= 0;
    // The bound is inclusive: at cost 10 with 3 bases, a value of 30 is short and 31 is not.
    return value <= cost * baseCount;
}

std::vector<base::Ref<IResourceHelper>> RewardOfferRules::LowResources(
    const std::vector<base::Ref<IResourceHelper>>& resources,
    const std::vector<base::Ref<IResourceCostHelper>>& costs, int baseCount) {
    std::vector<base::Ref<IResourceHelper>> low;
    for (const auto& resource : resources) {
        if (!resource)
            continue;
        // A resource the rifleman is not priced in is short only when it has run out.
        int cost = 0;
        // The scan does not stop at a match, so if a name is priced twice the last price counts.
        for (const auto& c : costs)
            if (c && c->GetResourceName() == resource->GetResourceName())
                cost = c->GetValue();
        if (IsLowResource(resource->GetValue(), cost, baseCount))
            low.push_back(resource);
    }
    return low;
}

std::vector<base::Ref<IUnitHelper>> RewardOfferRules::HurtUnits(
    const std::vector<base::Ref<IUnitHelper>>& units) {
    std::vector<base::Ref<IUnitHelper>> hurt;
    for (const auto& unit : units) {
        if (!unit || !unit->Validate())
            continue;
        base::Ref<IDestructibleHelper> health = unit->GetDestructibleHelper();
        if (health && health->GetHealth() <= HealthOfferMax)
            hurt.push_back(unit);
    }
    return hurt;
}

std::vector<base::Ref<IUnitHelper>> RewardOfferRules::LoneUnits(
    const std::vector<base::Ref<IUnitHelper>>& units, const TransformationHelper& transformation) {
    std::vector<base::Ref<IUnitHelper>> lone;
    for (const auto& unit : units) {
        if (!unit || !unit->Validate())
            continue;
        const Vector3 at = unit->GetPosition();
        bool alone = true;
        for (const auto& other : units) {
            // The unit is in the list it is compared with; without the id check its distance of 0
            // to itself would rule it out.
            if (!other || !other->Validate() || other->GetInstanceId() == unit->GetInstanceId())
                continue;
            base::Ref<IUnitCombatHelper> combat = other->GetCombatHelper();
            const float range = combat ? combat->GetRange() : 0.0f;
            // The test is not symmetric. With A (range 10) and B (range 20) standing 30 apart, A
            // is not alone because 30 < 40, while B is, because 30 is not below 20. A unit without
            // a combat helper has range 0 and so crowds nobody.
            if (transformation.GetDistance(at, other->GetPosition()) < 2.0f * range) {
                alone = false;
                break;
            }
        }
        if (alone)
            lone.push_back(unit);
    }
    return lone;
}

Vector3 RewardOfferRules::DropPoint(const Vector3& unitXYZ, const Vector3& centre, float arenaSize,
                                    float distance, float angleDegrees) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    // The arena's size is its width: a drop stays within half of it either way.
    const float s = (arenaSize < 0 ? 200.0f : arenaSize) / 2.0f;
    Vector3 point = unitXYZ;
    // The axes are clamped separately, so near an edge the drop can land closer than `distance`.
    // With the centre at 0 and size 200, a unit at x = 90 with distance 30 and angle 0 would reach
    // 120 and is held at 100.
    point[0] = std::clamp(unitXYZ[0] + distance * std::cos(radians), centre[0] - s, centre[0] + s);
    point[2] = std::clamp(unitXYZ[2] + distance * std::sin(radians), centre[2] - s, centre[2] + s);
    return point;
}

}  // namespace varnholt::kestrane::core
