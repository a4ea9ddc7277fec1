/*
 * Registers the anti-aircraft weapon as a component and describes it with the shared
 * projectile-combat fields, adding the remote call that starts an attack, which is bound to the
 * base class's method.
 */
#include "helpers/combat/anti_aircraft_unit_combat_helper.h"

#include "helpers/combat/projectile_combat_unit_helper_inl.h"
namespace varnholt::kestrane::core::stage_helpers {

void AntiAircraftUnitCombatHelper::Describe(::stage::Schema<AntiAircraftUnitCombatHelper>& schema) {
    DescribeProjectileCombat(schema);
    schema.Remote("RpcHandleStartAttack", &ProjectileCombatUnitHelper::RpcHandleStartAttack);
}

namespace {
const bool registered =
    ::stage::RegisterComponent<AntiAircraftUnitCombatHelper>("AntiAircraftUnitCombatHelper");
}  // namespace

}  // namespace varnholt::kestrane::core::stage_helpers
