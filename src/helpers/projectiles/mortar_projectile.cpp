/*
 * Receives the mortar owner's calls on the other clients, and acts on a damage only if the owner
 * sent it and it is finite and not negative.
 */
#include "helpers/projectiles/mortar_projectile.h"

namespace varnholt::kestrane::core::stage_helpers {

void MortarProjectile::Describe(stage::Schema<MortarProjectile>& schema) {
    DescribeShell(schema);
    // Calls are matched by this name, so it must stay equal to the "Init" that AfterLaunch sends,
    // although the method is called RpcInit.
    schema.Remote("Init", &MortarProjectile::RpcInit)
        .Remote("RpcStartDetonationEffects", &MortarProjectile::RpcStartDetonationEffects)
        .Remote("RpcStartCollisionCheck", &MortarProjectile::RpcStartCollisionCheck);
}

namespace {
const bool registered = ::stage::RegisterComponent<MortarProjectile>("MortarProjectile");
}  // namespace

void MortarProjectile::RpcInit(float damage) {
    constexpr std::string_view call = "Init";
    if (AcceptsCall(call) && CheckAmount(damage, call, "damage"))
        damageController_.baseDamage = damage;
}

void MortarProjectile::RpcStartCollisionCheck() {
    if (AcceptsCall("RpcStartCollisionCheck"))
        StartCollisionCheck();
}

}  // namespace varnholt::kestrane::core::stage_helpers
