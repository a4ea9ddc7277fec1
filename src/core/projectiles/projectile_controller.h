#pragma once
/// Flight models: each sets a projectile's launch velocity once, and the physics body
/// carries it from there (with gravity for lobbed ones). LinearProjectileController
/// launches straight along the projectile's facing; ParabolicProjectileController lobs
/// toward the target at a fixed launch angle. Speeds are world units per second.

#include <optional>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IProjectileHelper;
class ITargetableHelper;
class IUnitHelper;

class ProjectileController {
public:
    virtual ~ProjectileController() = default;

    virtual void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                      const Vector3& startXYZ, float speed, float accuracyModifier);
    virtual void Update(float /*deltaTimeSeconds*/) {}

    void SetAttacker(base::Ref<IUnitHelper> unit) { attacker = unit; }
    base::Ref<IUnitHelper> GetAttacker() const { return attacker; }
    base::Ref<ITargetableHelper> GetTarget() const { return target; }
    void ClearTarget() { target = nullptr; }
    void SetProjectileHelper(base::Ref<IProjectileHelper> projectile) { projectileHelper = projectile; }
    /// Ends the projectile.
    void HandleCollision();

    base::Ref<IProjectileHelper> projectileHelper;
    base::Ref<ITargetableHelper> target;
    base::Ref<IUnitHelper> attacker;
    Vector3 startXYZ{};
    float speed = 0;

protected:
    TransformationHelper transformationHelper;
};

class LinearProjectileController : public ProjectileController {
public:
    /// Launches along the projectile's facing (already scattered) at speed.
    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float speed, float accuracyModifier) override;
    Vector3 GetNextPosition(const Vector3& currentPosition, const Vector3& direction, float speed,
                            float deltaTime) const;
};

class ParabolicProjectileController : public ProjectileController {
public:
    /// World units per second squared, downward.
    static constexpr float Gravity = 9.81f;
    /// Degrees above the horizontal.
    static constexpr float LaunchAngle = 25;

    /// Lobs toward the target's point, scattered by the accuracy.
    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float speed, float accuracyModifier) override;
    /// The lob that lands on the target point, or on the point at the attack range
    /// along its bearing when the target lies further. Where no lob reaches the point
    /// (straight above or below, or far below at short range) there is none.
    std::optional<Vector3> GetLaunchVelocity() const;
    /// The attacker's total attack range, but no more than range.
    float GetRangeMax(base::Ref<IUnitHelper> attacker, float range) const;
    float GetLaunchAngleRad(float angleDegrees) const;

    Vector3 launchXYZ{};
    Vector3 targetXYZ{};
};

}  // namespace varnholt::kestrane::core
