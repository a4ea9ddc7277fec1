/*
 * Records who fires at what, then gives the projectile its launch velocity. Both derived Init
 * methods run the base Init first, because it stores the target and speed, and both launch nothing
 * unless the projectile helper was set beforehand. The straight model scales the facing by the
 * speed; the lob does not use the speed passed in, but works one out from the fixed angle, the
 * distance and the height difference.
 */
#include "core/projectiles/projectile_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/combat/i_unit_combat_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void ProjectileController::Init(base::Ref<ITargetableHelper> newTarget, base::Ref<IUnitHelper> newAttacker,
                                const Vector3& start, float newSpeed, float /*accuracyModifier*/) {
    target = newTarget;
    attacker = newAttacker;
    startXYZ = start;
    speed = newSpeed;
}

void ProjectileController::HandleCollision() {
    if (projectileHelper) {
        projectileHelper->Destroy();
    }
}

void LinearProjectileController::Init(base::Ref<ITargetableHelper> newTarget,
                                      base::Ref<IUnitHelper> newAttacker, const Vector3& start,
                                      float newSpeed, float accuracyModifier) {
    ProjectileController::Init(newTarget, newAttacker, start, newSpeed, accuracyModifier);
    if (projectileHelper) {
        // The 0 adds no second scatter to the one the facing already carries.
        projectileHelper->SetInitialVelocity(
            transformationHelper.ScaleVector3D(projectileHelper->GetDirection(), speed), 0);
    }
}

Vector3 LinearProjectileController::GetNextPosition(const Vector3& currentPosition, const Vector3& direction,
                                                    float stepSpeed, float deltaTime) const {
    // Works from its arguments alone and adds no gravity: a unit direction at speed 100 moves 2
    // units in 0.02 seconds.
    return transformationHelper.AddVectors(
        currentPosition, transformationHelper.ScaleVector3D(direction, stepSpeed * deltaTime));
}

void ParabolicProjectileController::Init(base::Ref<ITargetableHelper> newTarget,
                                         base::Ref<IUnitHelper> newAttacker, const Vector3& start,
                                         float newSpeed, float accuracyModifier) {
    ProjectileController::Init(newTarget, newAttacker, start, newSpeed, accuracyModifier);
    launchXYZ = start;
    // Without a target the aim is the start itself; the horizontal distance is then 0,
    // GetLaunchVelocity returns nothing and the projectile gets a zero velocity.
    targetXYZ = target ? target->GetTargetPointXYZ() : start;
    if (!projectileHelper) {
        return;
    }
    const auto velocity = GetLaunchVelocity();
    // Without a lob it is dropped where it is: better a grenade at the thrower's feet
    // than one flying off with a velocity that is not a number.
    projectileHelper->SetInitialVelocity(velocity.value_or(Vector3{}), accuracyModifier);
}

std::optional<Vector3> ParabolicProjectileController::GetLaunchVelocity() const {
    const Vector3 d = transformationHelper.SubstractVectors(targetXYZ, launchXYZ);
    // Index 1 is the height; the horizontal distance below uses the other two.
    const float h = d[1];
    const float r = std::sqrt(d[0] * d[0] + d[2] * d[2]);
    const float rangeMax = GetRangeMax(attacker, r);
    const float t = GetLaunchAngleRad(LaunchAngle);
    const double tanT = std::tan(static_cast<double>(t));
    const double sin2T = std::sin(2.0 * static_cast<double>(t));
    // Height is converted into level distance. At 25 degrees the tangent is about 0.466, so a
    // target 2 units higher adds about 4.3 to the reach and one 2 units lower takes 4.3 off.
    const float reach = rangeMax + static_cast<float>(h / tanT);
    // A target 2 units down at a range of 4 leaves a negative reach, whose square root below would
    // not be a number; r = 0 leaves no bearing to launch along.
    if (r <= 0 || rangeMax <= 0 || reach <= 0) {
        return std::nullopt;
    }
    const Vector3 direction =
        transformationHelper.GetNormalized({d[0], rangeMax * static_cast<float>(tanT), d[2]});
    // The range formula for level ground, solved for speed: a reach of 20 gives 20 * 9.81 / 0.766,
    // about 256, so a speed of about 16.
    const float launchSpeed = std::sqrt(static_cast<float>(reach * Gravity / sin2T));
    return transformationHelper.ScaleVector3D(direction, launchSpeed);
}

float ParabolicProjectileController::GetRangeMax(base::Ref<IUnitHelper> unit, float range) const {
    // Without a unit or its combat helper the range passed in stands uncapped.
    auto combat = unit ? unit->GetCombatHelper() : nullptr;
    return combat ? std::min(combat->GetRange(), range) : range;
}

float ParabolicProjectileController::GetLaunchAngleRad(float angleDegrees) const {
    return angleDegrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace varnholt::kestrane::core
