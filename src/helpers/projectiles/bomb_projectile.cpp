/*
 * Runs a bomb that bursts on contact or when its attacker is gone. Init prepares the bomb locally
 * and sends its damage and the attacker's id to the other clients, where RpcInit sets up their
 * copies. Burst is reached from HandleCollision and FixedUpdate, both of which test IsDestroyed
 * first so that a spent bomb does not burst again. Changes of the active state are sent on in the
 * same way.
 */
#include "helpers/projectiles/bomb_projectile.h"

#include "base/log.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/unit/i_unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void BombProjectile::Describe(stage::Schema<BombProjectile>& schema) {
    DescribeProjectile(schema);
    schema.Field("aoeRadius", &BombProjectile::aoeRadius_)
        .Field("minBlastDistance", &BombProjectile::minBlastDistance_)
        .Field("detonationEffectTemplate", &BombProjectile::detonationEffectTemplate_)
        .Remote("Init", &BombProjectile::RpcInit)
        .Remote("RpcHandleCollision", &BombProjectile::RpcHandleCollision)
        .Remote("RpcSetActive", &BombProjectile::RpcSetActive);
}
const bool bombProjectileRegistered = stage::RegisterComponent<BombProjectile>("BombProjectile");

void BombProjectile::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                          const Vector3& startXYZ, float accuracyModifier, float launchSpeed) {
    // Done before the bomb is placed, since its start position may overlap the attacker's own
    // collider.
    IgnoreAttackerCollider(attacker);
    SetPosition(startXYZ);
    projectileController_.Init(target, attacker, startXYZ, launchSpeed, accuracyModifier);
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    // A missing attacker, or one without a combat helper, gives a bomb with zero damage.
    damageController_.baseDamage = combat ? combat->GetDamage() : 0;
    auto* networked = dynamic_cast<INetworkEntityHelper*>(attacker.Get());
    // An attacker that is no network entity is sent as id -1. A receiver that finds no unit for
    // the id leaves its copy unchanged.
    SendToOthers("Init", damageController_.baseDamage, networked ? networked->GetNetworkId() : -1);
    StartCollisionCheck();
}

void BombProjectile::IgnoreAttackerCollider(base::Ref<IUnitHelper> attacker) {
    auto* own = GetComponent<stage::Collider>();
    auto* unit = dynamic_cast<stage::Component*>(attacker.Get());
    // Without a collider on the bomb or a component behind the attacker there is no pair to
    // exclude, so nothing is done.
    if (!own || !unit)
        return;
    if (auto* collider = unit->Owner().GetComponentInChildren<stage::Collider>(true))
        GetStage().Get<stage::Physics>().IgnoreCollision(*own, *collider);
}

void BombProjectile::HandleCollision(stage::Collider& /*hit*/) {
    if (IsDestroyed())
        return;
    Log().Info("Start detonation effects.");
    // The owner's burst deals the damage, shows the explosion and tells the others.
    Burst();
}

void BombProjectile::FixedUpdate() {
    // Only the owner bursts an active bomb whose attacker has vanished, so mirrored copies do not
    // each start a burst of their own. The return skips the base update for that step.
    if (!IsDestroyed() && !GetAttacker() && IsMine() && IsActive()) {
        Burst();
        return;
    }
    ProjectileHelper::FixedUpdate();
}

// Applies the state locally, then sends it on. RpcSetActive calls the base version directly,
// because calling this one would send the change out again from each receiver.
void BombProjectile::SetActive(bool active) {
    ProjectileHelper::SetActive(active);
    SendToOthers("RpcSetActive", active);
}

void BombProjectile::RpcInit(float baseDamage, int attackerNetworkId) {
    constexpr std::string_view call = "Init";
    // The call and the amount are checked, and the attacker is looked up, before anything is
    // stored, so a refused call leaves attacker and damage as they were.
    if (!AcceptsCall(call) || !CheckAmount(baseDamage, call, "damage"))
        return;
    auto attacker = FindNetworkUnit(attackerNetworkId, call);
    if (!attacker)
        return;
    projectileController_.SetAttacker(attacker);
    damageController_.baseDamage = baseDamage;
    StartCollisionCheck();
}

void BombProjectile::RpcHandleCollision() {
    ReceiveDetonation("RpcHandleCollision");
}

void BombProjectile::RpcSetActive(bool active) {
    if (AcceptsCall("RpcSetActive"))
        ProjectileHelper::SetActive(active);
}

}  // namespace varnholt::kestrane::core::stage_helpers
