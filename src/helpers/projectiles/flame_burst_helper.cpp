/*
 * Runs a flame burst from its launch to its end. Awake keeps the template's cone and particle
 * shape, OnEnable starts the timed routine, and Init aims the flame and watches the attacker's
 * health. When the delay is over, StartBurns tests the position of each unit and destructible
 * obstacle against the cone, then creates an effect on those that burn. In a multiplayer game the
 * owner names each networked holder through RpcStartAoE, and the receiving client creates its own
 * effect there. Either the routine or the attacker's death ends the burst.
 */
#include "helpers/projectiles/flame_burst_helper.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/effects/aoe_effect_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/render/particle_system.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void AoEProjectileHelper::Describe(stage::Schema<AoEProjectileHelper>& schema) {
    DescribeProjectile(schema);
    schema.Field("aoEHelper", &AoEProjectileHelper::aoEHelper_)
        .Field("maxConeAngle", &AoEProjectileHelper::maxConeAngle_)
        .Field("accuracyMultiplier", &AoEProjectileHelper::accuracyMultiplier_)
        .Remote("RpcInit", &AoEProjectileHelper::RpcInit)
        .Remote("RpcStartAoE", &AoEProjectileHelper::RpcStartAoE);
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
    // The template shape and the working shape start out equal. Without a particle system, the
    // size and lifetime keep the defaults of FlameShape.
    flame_.SetTemplateShape(shape);
    flame_.shape = shape;
    flame_.accuracyMultiplier = accuracyMultiplier_;
}

// The countdown starts here and not in Init, so Init must follow within kIgnitionDelay for the
// burns to use its aim and range. If the stage has no turn controller, no teams helper is handed
// over here; StartBurns skips the units when that helper is null and goes on to the obstacles.
void AoEProjectileHelper::OnEnable() {
    ProjectileHelper::OnEnable();
    damageController_.SetProjectileHelper(*this);
    if (auto* turns = GetStage().FindObjectOfType<TurnControllerHelper>()) {
        damageController_.SetTeamsHelper(base::Ref<ITeamsHelper>(static_cast<ITeamsHelper*>(turns)));
    }
    burnsStarted_ = 0;
    StartRoutine(BurnThenEnd());
}

// The health handler captures this object, so it must not stay registered while the burst is
// disabled.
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
    // This must run before attackerHealth_ and healthHandler_ are overwritten, because they are
    // what is needed to remove the handler of an earlier launch.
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
    // Without a target the aim equals the start point, so the flame is given no distance to aim
    // along.
    const Vector3 aim = target ? target->GetTargetPointXYZ() : startXYZ;
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    baseDamage_ = combat ? combat->GetDamage() : 0;
    damageController_.Init(baseDamage_);
    // This has to come before SetDirection and the "RpcInit" call, which read the direction and
    // maximum range from flame_.
    const FlameShape shape = flame_.Init(startXYZ, aim, combat ? combat->GetRange() : 0, accuracyModifier,
                                         combat ? combat->GetBonusRange() : 0);
    // The scatter turns only the object's facing. The direction held by flame_ stays as it was
    // computed.
    SetDirection(flame_.direction, accuracyModifier);
    if (auto* particles = GetComponentInChildren<stage::ParticleSystem>(true)) {
        particles->endSize = shape.sizeMultiplier;
        particles->lifetime = shape.startLifetime;
    }
    auto* networked = dynamic_cast<INetworkEntityHelper*>(attacker.Get());
    // An attacker that is not networked is sent as -1, which FindNetworkUnit on the receiving side
    // logs and rejects, so that RpcInit changes nothing.
    SendToOthers("RpcInit", startXYZ, baseDamage_, flame_.maxRange,
                 networked ? networked->GetNetworkId() : -1);
}

void AoEProjectileHelper::RpcInit(Vector3 startXYZ, float baseDamage, float maxRange, int attackerNetworkId) {
    constexpr std::string_view call = "RpcInit";
    if (!AcceptsCall(call) || !CheckVector(startXYZ, call) || !CheckAmount(baseDamage, call, "damage") ||
        !CheckAmount(maxRange, call, "range")) {
        return;
    }
    auto attacker = FindNetworkUnit(attackerNetworkId, call);
    if (!attacker) {
        return;
    }
    Log().Infof("RpcInit: damage {} range {} from attacker {}", baseDamage, maxRange, attackerNetworkId);
    attacker_ = attacker;
    // The range is left at 0: burns reach this copy only through the owner's calls.
    auto combat = attacker->GetCombatHelper();
    // The damage of the attacker as known on this client wins. The sent amount is used only when
    // that unit has no combat helper.
    baseDamage_ = combat ? combat->GetDamage() : baseDamage;
    damageController_.Init(baseDamage_);
}

void AoEProjectileHelper::RpcStartAoE(int holderNetworkId) {
    constexpr std::string_view call = "RpcStartAoE";
    if (!AcceptsCall(call)) {
        return;
    }
    // A negative id is sorted out before the cast to ViewId, and ends in the same logged drop as
    // an id that no view carries.
    services::NetworkView* view =
        holderNetworkId < 0
            ? nullptr
            : GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(holderNetworkId));
    if (!view) {
        Log().Errorf("{}: {} names object {}, which is not here; dropped", Owner().Path(), call,
                     holderNetworkId);
        return;
    }
    ++burnsStarted_;
    if (aoEHelper_) {
        AoEEffectHelper::Create(*aoEHelper_, view->Owner(), false);
    }
}

// The burst lasts 1.25 + 2 = 3.25 s from OnEnable. Each wait is followed by a check of
// IsDestroyed, since the attacker may die meanwhile and Destroy must not run a second time. The
// base Update does no timing here because this kind has no projectile controller, so maxFlightTime
// does not end it.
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
        // The burn is counted even if no effect template is set, as it is in RpcStartAoE.
        ++burnsStarted_;
        if (aoEHelper_) {
            AoEEffectHelper::Create(*aoEHelper_, holder, true);
        }
        if (SendsToOthers()) {
            // The holder is named by its view id, the only handle the other clients can look up. A
            // holder without a view still burns on this client.
            if (auto* view = holder.GetComponent<services::NetworkView>()) {
                SendToOthers("RpcStartAoE", static_cast<int>(view->ViewId()));
            } else {
                Log().Warningf("{}: {} burns, but has no networked view to name it to the other players",
                               Owner().Path(), holder.Path());
            }
        }
    };
    if (damageController_.teamsHelper) {
        for (auto& unit : damageController_.teamsHelper->GetUnitsAll()) {
            // The effect needs the stage object that carries the unit, and IUnitHelper does not
            // give it, hence the cast to Component. Null units and those that are no component are
            // passed over.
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
