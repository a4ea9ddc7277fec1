/*
 * Declares the battleship shell's remote calls and handles the one that prepares a mirrored shell,
 * leaving the rest to the shell base class.
 */
#include "helpers/projectiles/battleship_projectile_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void BattleshipProjectileHelper::Describe(stage::Schema<BattleshipProjectileHelper>& schema) {
    DescribeShell(schema);
    schema.Remote("Init", &BattleshipProjectileHelper::RpcInit)
        .Remote("RpcHandleProjectileImpact", &BattleshipProjectileHelper::RpcHandleProjectileImpact);
}

namespace {
const bool registered = ::stage::RegisterComponent<BattleshipProjectileHelper>("BattleshipProjectileHelper");
}  // namespace

void BattleshipProjectileHelper::RpcInit(int attackerNetworkId) {
    constexpr std::string_view call = "Init";
    if (!AcceptsCall(call))
        return;
    // The sweep starts only when the id resolves to a unit; otherwise the call leaves the shell
    // without a new attacker.
    if (auto attacker = FindNetworkUnit(attackerNetworkId, call)) {
        projectileController_.SetAttacker(attacker);
        StartCollisionCheck();
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers
