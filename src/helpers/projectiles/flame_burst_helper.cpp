#include "helpers/projectiles/flame_burst_helper.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/effects/aoe_effect_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/render/particle_system.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void AoEProjectileHelper::Describe(stage::Schema<AoEProjectileHelper>& schema) {
    DescribeProjectile(schema);
    schema.Field("aoEHelper", &AoEProjectileHelper::aoEHelper_)
        .Field("maxConeAngle", &AoEProjectileHelper::maxConeAngle_)
        .Field("accuracyMultiplier", &AoEProjectileHelper::accuracyMultiplier_);
}

void AoEProjectileHelper::Awake() {
    ProjectileHelper::Awake();
    // The template's own shape: every use widens from these, never from the last use.
    FlameShape shape;
    shape.coneAngle = maxConeAngle_;
    if (auto* particles = GetComponentInChildren<stage::ParticleSystem>(true)) {
        shape.sizeMultiplier = particles->endSize;
        shape.startLifetime = particles->lifetime;
    }
    flame_.SetTemplateShape(shape);
    flame_.shape = shape;
    flame_.accuracyMultiplier = accuracyMultiplier_;
}

void AoEProjectileHelper::OnEnable() {
    ProjectileHelper::OnEnable();
    damageController_.SetProjectileHelper(*this);
    if (auto* turns = GetStage().FindObjectOfType<TurnControllerHelper>()) {
        damageController_.SetTeamsHelper(base::Ref<ITeamsHelper>(static_cast<ITeamsHelper*>(turns)));
    }
    burnsStarted_ = 0;
    StartRoutine(BurnThenEnd());
}

void AoEProjectileHelper::OnDisable() {
    Unsubscribe();
}

void AoEProjectileHelper::Unsubscribe() {
    if (subscribed_ && attackerHealth_) {
        attackerHealth_->OnHealthChanged().Remove(healthHandler_);
    }
    subscribed_ = false;
}

void AoEProjectileHelper::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                               const Vector3& startXYZ, float accuracyModifier, float /*speed*/) {
    Unsubscribe();
    attacker_ = attacker;
    attackerHealth_ = attacker ? attacker->GetDestructibleHelper() : nullptr;
    if (attackerHealth_) {
        healthHandler_ = attackerHealth_->OnHealthChanged().Add(*this, [this](float health) {
            if (health <= 0) {
                Unsubscribe();
                Destroy();
            }
        });
        subscribed_ = true;
    }
    SetPosition(startXYZ);
    const Vector3 aim = target ? target->GetTargetPointXYZ() : startXYZ;
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    baseDamage_ = combat ? combat->GetDamage() : 0;
    damageController_.Init(baseDamage_);
    const FlameShape shape = flame_.Init(startXYZ, aim, combat ? combat->GetRange() : 0, accuracyModifier,
                                         combat ? combat->GetBonusRange() : 0);
    SetDirection(flame_.direction, accuracyModifier);
    if (auto* particles = GetComponentInChildren<stage::ParticleSystem>(true)) {
        particles->endSize = shape.sizeMultiplier;
        particles->lifetime = shape.startLifetime;
    }
}

stage::Routine AoEProjectileHelper::BurnThenEnd() {
    co_await stage::Seconds(kIgnitionDelay);
    if (!IsDestroyed()) {
        StartBurns();
    }
    co_await stage::Seconds(kBurnDuration);
    if (!IsDestroyed()) {
        Destroy();
    }
}

void AoEProjectileHelper::StartBurns() {
    const Vector3 burst = GetPosition();
    auto burn = [&](stage::Object& holder, const Vector3& at) {
        if (!flame_.Burns(burst, at)) {
            return;
        }
        ++burnsStarted_;
        if (aoEHelper_) {
            AoEEffectHelper::Create(*aoEHelper_, holder, true);
        }
    };
    if (damageController_.teamsHelper) {
        for (auto& unit : damageController_.teamsHelper->GetUnitsAll()) {
            if (auto* component = unit ? dynamic_cast<stage::Component*>(unit.Get()) : nullptr) {
                burn(component->Owner(), unit->GetPosition());
            }
        }
    }
    for (auto* obstacle : GetStage().FindObjectsOfType<IObstacleHelper>()) {
        auto* destructible = dynamic_cast<IDestructibleHelper*>(obstacle);
        auto* component = dynamic_cast<stage::Component*>(obstacle);
        if (destructible && component) {
            burn(component->Owner(), obstacle->GetPosition());
        }
    }
}

const bool registered = ::stage::RegisterComponent<AoEProjectileHelper>("AoEProjectileHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
