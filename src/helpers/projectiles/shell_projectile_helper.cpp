/*
 * Launches a lobbed shell, keeps it turned along its launch velocity and shares its activation
 * with the other clients. Init readies flight and damage before AfterLaunch and the collision
 * check, whose contacts lead to Burst.
 */
#include "helpers/projectiles/shell_projectile_helper.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void ShellProjectileHelper::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                                 const Vector3& startXYZ, float accuracyModifier, float /*speed*/) {
    SetPosition(startXYZ);
    projectileController_.Init(target, attacker, startXYZ, 0, accuracyModifier);
    // The shell leaves through its own gun.
    auto* own = GetComponent<stage::Collider>();
    auto* unit = dynamic_cast<stage::Component*>(attacker.Get());
    // Only the first collider found on the firer is ignored, not all of them.
    if (own && unit)
        if (auto* gun = unit->Owner().GetComponentInChildren<stage::Collider>())
            GetStage().Get<stage::Physics>().IgnoreCollision(*own, *gun);
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    damageController_.baseDamage = combat ? combat->GetDamage() : 0;
    // A zero velocity has no direction to set, so it is skipped.
    if (GetLaunchVelocity() != Vector3{0, 0, 0})
        SetDirection(GetLaunchVelocity(), accuracyModifier);
    AfterLaunch();
    StartCollisionCheck();
}

void ShellProjectileHelper::Update() {
    if (IsDestroyed())
        return;
    ProjectileHelper::Update();
    const Vector3 launch = GetLaunchVelocity();
    // The base Update may have ended the shell, hence the second test; a zero vector would give no
    // usable rotation.
    if (!IsDestroyed() && FacesLaunchDirection() && launch != Vector3{0, 0, 0})
        GetTransform().SetRotation(stage::LookRotation(stage::ToVec3(launch)));
}

void ShellProjectileHelper::SetActive(bool active) {
    ProjectileHelper::SetActive(active);
    SendToOthers("RpcSetActive", active);
}

// The base version is used so that the change is not sent back out.
void ShellProjectileHelper::RpcSetActive(bool active) {
    if (AcceptsCall("RpcSetActive"))
        ProjectileHelper::SetActive(active);
}

}  // namespace varnholt::kestrane::core::stage_helpers
