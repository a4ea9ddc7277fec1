/*
 * Registers the bomber's weapon, exposes the start-attack remote call, and supplies a face-off
 * that reports completion without turning anything.
 */
#include "helpers/combat/bomber_unit_combat_helper.h"

#include "helpers/combat/projectile_combat_unit_helper_inl.h"
namespace varnholt::kestrane::core::stage_helpers {

void BomberUnitCombatHelper::Describe(::stage::Schema<BomberUnitCombatHelper>& schema) {
    DescribeProjectileCombat(schema);
    schema.Remote("RpcHandleStartAttack", &ProjectileCombatUnitHelper::RpcHandleStartAttack);
}

namespace {
const bool registered = ::stage::RegisterComponent<BomberUnitCombatHelper>("BomberUnitCombatHelper");
}  // namespace

::stage::Routine BomberUnitCombatHelper::DoFaceOff(std::function<void()> done) {
    // The callback runs before the routine's first wait. The co_await after it is also what makes
    // this function a coroutine.
    if (done)
        done();
    co_await ::stage::NextFrame{};
}

}  // namespace varnholt::kestrane::core::stage_helpers
