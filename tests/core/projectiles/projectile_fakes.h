/*
 * Gives the tests public fields to set before a call and to read after it. The launch models push
 * a velocity into the projectile, the unit supplies points and a weapon range, and the obstacles
 * take damage. Nothing runs between calls: these fakes move no object and raise no event, so a
 * test that needs either has to do it itself.
 */
#pragma once
/// Doubles for the projectile rules' tests: a projectile that records its launch, a
/// unit with a position, a target point and a weapon range, and obstacles.

#include <gmock/gmock.h>

#include <optional>

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "support/battle_fakes.h"
#include "support/profile_fakes.h"

namespace projectile_fakes {

namespace core = varnholt::kestrane::core;

// Until SetInitialVelocity runs, velocity is empty and scatter is -1, which tells a projectile
// that was never launched from one launched at zero. Destroy just counts and IsActive stays true
// afterwards, so a repeated destroy shows up.
class FakeProjectile : public base::Trackable, public core::IProjectileHelper {
public:
    base::Ref<core::ITargetableHelper> GetTarget() override { return nullptr; }
    base::Ref<core::IUnitHelper> GetAttacker() override { return nullptr; }
    float GetMoveDistance() override { return moveDistance; }
    core::Vector3 GetDirection() override { return direction; }
    core::Vector3 GetPosition() override { return {}; }
    void SetPosition(const core::Vector3&) override {}
    float GetAOERadius() override { return 0; }
    // The accuracy is stored beside the velocity and not applied to it, so tests can compare exact
    // numbers.
    void SetInitialVelocity(const core::Vector3& v, float accuracy) override {
        velocity = v;
        scatter = accuracy;
    }
    void ApplyTorque(const core::Vector3&) override {}
    void Destroy() override { ++destroyed; }
    bool IsActive() override { return true; }
    float GetImpactDamage() override { return 0; }
    void ClearTarget() override {}
    base::Ref<core::IImpactEffectHelper> GetImpactEffect(core::ImpactMaterialId) override { return nullptr; }

    float moveDistance = 0;
    core::Vector3 direction{0, 0, 1};
    std::optional<core::Vector3> velocity;
    float scatter = -1;
    int destroyed = 0;
};

/// Only the range is read by the lob.
class RangeOnlyCombat : public profile_fakes::CombatStub {
public:
    explicit RangeOnlyCombat(float r) : range(r) {}
    float GetDamage() override { return damage; }
    float GetRange() override { return range; }

    float range;
    float damage = 20;
};

/// A unit that stands somewhere, aims at a point and records what hits it.
class PlacedUnit : public battle_fakes::UnitStub<base::Trackable> {
public:
    core::Vector3 position{};
    // Independent of position: moving the unit does not move the point at which it is aimed.
    core::Vector3 targetPoint{};
    // Without an emplaced range the unit has no combat helper. The helper lives inside the
    // optional, so emplacing again destroys the one handed out before.
    std::optional<RangeOnlyCombat> combat;
    // The attackers are plain pointers for comparison and are not kept alive by this list.
    std::vector<std::pair<core::IUnitHelper*, float>> damage;
    int thrown = 0;

    core::Vector3 GetPosition() override { return position; }
    core::Vector3 GetTargetPointXYZ() override { return targetPoint; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override {
        return combat ? base::Ref<core::IUnitCombatHelper>(*combat) : nullptr;
    }
    void ApplyCombatDamage(base::Ref<core::IUnitHelper> attacker, float amount) override {
        damage.emplace_back(attacker.Get(), amount);
    }
    void TryApplyExplosionForce(float, const core::Vector3&, float, float) override { ++thrown; }
};

/// A destructible obstacle; a targetable one is aimed at its position.
class FakeObstacle : public base::Trackable, public core::IDestructibleHelper {
public:
    int GetInstanceId() override { return 1; }
    float GetHealth() override { return health; }
    float GetResistivity() override { return resistivity; }
    // The log holds the amount before resistivity, while health falls by what is left after it:
    // 3.5 at a resistivity of 0.5 takes 1.75. Health is not clamped and can go below zero.
    void ApplyDamage(float amount) override {
        taken.push_back(amount);
        health -= amount * (1 - resistivity);
    }
    void AddHealth(float delta) override { health += delta; }
    void ResetHealth() override { health = 100; }
    bool HealthDepleted() override { return health <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    core::Vector3 GetPosition() override { return position; }
    core::HealthChangedEventHandler& OnHealthChanged() override { return healthChanged; }
    core::DestructEventHandler& OnDestruct() override { return destruct; }

    float health = 100;
    float resistivity = 0;
    core::Vector3 position{};
    std::vector<float> taken;
    core::HealthChangedEventHandler healthChanged;
    core::DestructEventHandler destruct;
};

// Has the same id 1 as a plain FakeObstacle, so tests must tell obstacles apart by object and not
// by id.
class TargetableObstacle : public FakeObstacle, public core::ITargetableHelper {
public:
    bool IsActive() override { return true; }
    float GetMoveSpeed() override { return 0; }
    core::Vector3 GetForward() override { return {0, 0, 1}; }
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return this; }
    int GetInstanceId() override { return 1; }
    core::Vector3 GetTargetPointXYZ() override { return position; }
    bool Validate() override { return true; }
};

}  // namespace projectile_fakes
