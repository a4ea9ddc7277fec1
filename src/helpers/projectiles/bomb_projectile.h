#pragma once
/// The bomber's bomb: let go at rest below the aircraft (`BombProjectileController`), it
/// falls under gravity and bursts at its first contact with the ground, a structure, an
/// obstacle or a unit: area damage of base² / distance² within `aoeRadius`, and the
/// explosion. The blast's base is the bomber's total combat damage at the release.
/// A bomb still falling at `maxFlightTime` ends without a blast, so that time must
/// exceed the longest fall.
///
/// In a multiplayer game the bomber's owner releases, sweeps and bursts the bomb; the
/// others get "Init"(damage, bomber's network id) and, at the burst, "RpcHandleCollision",
/// on which they show the explosion only: the damage reaches them through the units it
/// hurt, so it is dealt once.
///
/// A bomb that outlives its bomber bursts at once.
///
/// Scene fields: those of every projectile, "aoeRadius" (10), "minBlastDistance" (0.5),
/// "detonationEffectTemplate" (optional).

#include "core/projectiles/bomb_projectile_controller.h"
#include "helpers/projectiles/projectile_kinds.h"

namespace varnholt::kestrane::core::stage_helpers {

class BombProjectile : public BurstingProjectileHelper {
public:
    static void Describe(stage::Schema<BombProjectile>& schema);

    BombProjectile() { aoeRadius_ = 10; }

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    void HandleCollision(stage::Collider& hit) override;
    void SetActive(bool active) override;
    /// A bomb whose bomber is gone (shot down, or removed with its fly-over) goes up
    /// where it is: its owner bursts it, with nobody to credit.
    void FixedUpdate() override;

    void RpcInit(float baseDamage, int attackerNetworkId);
    void RpcHandleCollision();
    void RpcSetActive(bool active);

protected:
    const char* DetonationCall() const override { return "RpcHandleCollision"; }

private:
    void IgnoreAttackerCollider(base::Ref<IUnitHelper> attacker);

    BombProjectileController projectileController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
