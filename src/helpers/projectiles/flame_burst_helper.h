#pragma once
/// The flame-thrower's burst (AoEProjectileHelper): it has no flight of its own. After
/// 1.25 s it sets a burn on every unit, then every destructible obstacle, inside its
/// cone and closer than the attacker's range, and 2 s later it ends. A burst whose
/// attacker's health falls to 0 ends at once, setting no burns.

#include "core/projectiles/damage_controller.h"
#include "core/projectiles/flame_burst_controller.h"
#include "helpers/projectiles/projectile_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class AoEProjectileHelper : public ProjectileHelper {
public:
    static constexpr float kIgnitionDelay = 1.25f;
    static constexpr float kBurnDuration = 2;

    static void Describe(stage::Schema<AoEProjectileHelper>& schema);

    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return nullptr; }
    base::Ref<IUnitHelper> GetAttacker() override { return attacker_; }
    void HandleCollision(stage::Collider&) override {}
    const FlameShape& Shape() const { return flame_.shape; }
    int BurnsStarted() const { return burnsStarted_; }
    AreaOfEffectDamageController& GetDamageController() { return damageController_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RpcInit(Vector3 startXYZ, float baseDamage, float maxRange, int attackerNetworkId);
    /// Starts the owner's burn on the object of that networked view; the copy only shows.
    void RpcStartAoE(int holderNetworkId);

private:
    stage::Routine BurnThenEnd();
    void StartBurns();
    void Unsubscribe();

    base::Ref<stage::Object> aoEHelper_;
    float maxConeAngle_ = 60;
    float accuracyMultiplier_ = 0.25f;
    float baseDamage_ = 0;
    FlameBurstController flame_;
    AreaOfEffectDamageController damageController_;
    base::Ref<IUnitHelper> attacker_;
    base::Ref<IDestructibleHelper> attackerHealth_;
    base::HandlerId healthHandler_{};
    bool subscribed_ = false;
    int burnsStarted_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
