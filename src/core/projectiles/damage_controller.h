#pragma once
/// How much damage a projectile deals. RangedDamageController serves direct hits: the
/// damage varies at random around the attacker's damage and falls off with the distance
/// flown, and the model ends the flight beyond the attacker's range.
/// AreaOfEffectDamageController serves blasts: every unit and destructible obstacle in
/// the radius takes base² / distance² and units are thrown. Distances are world units.

#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;
class IProjectileHelper;
class ITargetableHelper;
class ITeamsHelper;
class IUnitHelper;

class DamageController {
public:
    virtual ~DamageController() = default;
    void SetProjectileHelper(base::Ref<IProjectileHelper> projectile) { projectileHelper = projectile; }

    base::Ref<IProjectileHelper> projectileHelper;
    TransformationHelper transformationHelper;
};

class RangedDamageController : public DamageController {
public:
    /// The generator stays with its stage; the model only draws from it.
    explicit RangedDamageController(base::Random& random) : random_(random) {}

    void Init(const Vector3& startXYZ, float baseDamage, float maxRange);
    /// Reads the distance flown; ends the projectile once it is past the range.
    void Update(float deltaTimeSeconds);
    /// The full base damage up to about 57 percent of the range, then falling with the
    /// square of the distance; each call draws the spread anew.
    float GetDamage();

    Vector3 startXYZ{};
    float baseDamage = 0;
    float maxRange = 0;
    float moveDistance = 0;

private:
    base::Random& random_;
};

class AreaOfEffectDamageController : public DamageController {
public:
    /// Force and upward lift of the throw every unit in the blast gets.
    static constexpr float kExplosionForce = 2400;
    static constexpr float kUpwardsModifier = 8;

    void Init(float damage) { baseDamage = damage; }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }

    /// Damages and throws every valid unit whose position is within the radius, then
    /// damages every obstacle within it whose health is not depleted. The attacker is
    /// credited with the units' damage and is hit by its own blast like anyone else.
    void ApplyAoEDamage(base::Ref<IUnitHelper> attacker, float aoeRadius, const Vector3& aoePosition,
                        const std::vector<base::Ref<IDestructibleHelper>>& allObstacles);
    /// base² / d² at the targetable's target point, 0 beyond the radius or without a
    /// targetable. Closer than minDistance counts as minDistance, so a blast right on a
    /// target point stays finite.
    float GetAreaOfEffectDamageAtXYZ(base::Ref<ITargetableHelper> targetable, float aoeRadius,
                                     const Vector3& aoePosition);

    base::Ref<ITeamsHelper> teamsHelper;
    float baseDamage = 0;
    /// World units; a tuning value of the projectile template.
    float minDistance = 0.5f;
};

}  // namespace varnholt::kestrane::core
