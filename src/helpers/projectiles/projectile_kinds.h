#pragma once
/// The projectile kinds infantry fire: the bullet (a straight shot that damages only
/// its target and flies on through the ground layer), the grenade (a spinning lob that
/// bounces until its fuse runs out and then bursts) and the rocket (a straight shot
/// that bursts at its first contact, ground included). Bursts damage every unit and
/// destructible obstacle in the radius.

#include <memory>
#include <string_view>

#include "core/projectiles/damage_controller.h"
#include "core/projectiles/i_timer_helper.h"
#include "core/projectiles/timer_controller.h"
#include "helpers/projectiles/projectile_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class BulletProjectileHelper : public ProjectileHelper {
public:
    static void Describe(stage::Schema<BulletProjectileHelper>& schema);

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    RangedDamageController& GetDamageController() { return *damageController_; }
    void HandleCollision(stage::Collider& hit) override;
    float GetImpactDamage() override { return damageController_->GetDamage(); }
    void SetActive(bool active) override;

    void Awake() override;
    void Update() override;

    void RpcInit(Vector3 startXYZ, float baseDamage, float maxRange, int attackerNetworkId);
    void RpcSetActive(bool active);
    void RpcStartCollisionCheck();

private:
    LinearProjectileController projectileController_;
    std::unique_ptr<RangedDamageController> damageController_;
};

/// What the bursting kinds share: the area model and the explosion left behind.
class BurstingProjectileHelper : public ProjectileHelper {
public:
    float GetAOERadius() override { return aoeRadius_; }
    AreaOfEffectDamageController& GetDamageController() { return damageController_; }
    void OnEnable() override;

protected:
    /// The area blast at the projectile's position, the explosion, then the end. Only
    /// the owner bursts: the other clients are sent the explosion and the end, and the
    /// damage reaches them through the units it hurts, so it is dealt once.
    void Burst();
    /// The explosion alone, at the projectile's position.
    void StartDetonationEffects();
    /// The name of the kind's explosion call.
    virtual const char* DetonationCall() const { return "RpcStartDetonationEffects"; }
    void ReceiveDetonation(std::string_view call);

    float aoeRadius_ = 5;
    float minBlastDistance_ = 0.5f;
    base::Ref<stage::Object> detonationEffectTemplate_;
    AreaOfEffectDamageController damageController_;
};

class GrenadeProjectileHelper : public BurstingProjectileHelper, public ITimerHelper {
public:
    static void Describe(stage::Schema<GrenadeProjectileHelper>& schema);

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    /// Grenades ignore hits: they bounce.
    void HandleCollision(stage::Collider&) override {}
    void HandleTimerComplete() override { Burst(); }

    void OnEnable() override;
    void Update() override;

    void RpcInit(float baseDamage, float timer, int attackerNetworkId);
    void RpcStartDetonationEffects() { ReceiveDetonation("RpcStartDetonationEffects"); }

private:
    /// The grenade passes through its thrower's colliders.
    void IgnoreAttackerColliders(base::Ref<IUnitHelper> attacker);

    float timer_ = 2.5f;
    TimerController timerController_;
    ParabolicProjectileController projectileController_;
};

class RocketProjectileHelper : public BurstingProjectileHelper {
public:
    static void Describe(stage::Schema<RocketProjectileHelper>& schema);

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    void HandleCollision(stage::Collider&) override { Burst(); }

    void RpcInit(float baseDamage, int attackerNetworkId);
    void RpcStartDetinationEffects() { ReceiveDetonation("RpcStartDetinationEffects"); }
    void RpcStartCollisionCheck() { StartCollisionCheck(); }

protected:
    const char* DetonationCall() const override { return "RpcStartDetinationEffects"; }

private:
    LinearProjectileController projectileController_;
};

/// The anti-aircraft shell: a straight shot at a point ahead of its moving target that
/// bursts on a fuse timed to that point, ±20 percent, wherever it then is.
class AntiAircraftProjectile : public BurstingProjectileHelper, public ITimerHelper {
public:
    /// How far ahead of the target, along its facing, the shell is aimed.
    static constexpr float kLead = 30;

    static void Describe(stage::Schema<AntiAircraftProjectile>& schema);

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    void HandleCollision(stage::Collider&) override {}
    void HandleTimerComplete() override { Burst(); }
    float GetFuse() const { return timerController_.timer; }
    void SetActive(bool active) override;

    void OnEnable() override;
    void Update() override;

    void RpcInit(float baseDamage, float timer);
    void RpcStartDetonationEffects() { ReceiveDetonation("RpcStartDetonationEffects"); }
    void RpcSetActive(bool active);

private:
    TimerController timerController_;
    LinearProjectileController projectileController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
