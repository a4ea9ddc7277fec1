/*
 * Adds the view helper, the object pool switch and the pool's remote call to a schema, on top of
 * what every weapon describes through DescribeCombat.
 */
#pragma once
// The templates of ProjectileCombatUnitHelper, for the source files of the turrets.

#include "helpers/combat/projectile_combat_unit_helper.h"
#include "helpers/combat/unit_combat_helper_inl.h"
#include "helpers/views/unit_view_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

// T is the concrete turret type, so these base-class members land in that type's own schema.
template <class T>
void ProjectileCombatUnitHelper::DescribeProjectileCombat(::stage::Schema<T>& schema) {
    DescribeCombat(schema);
    schema.Field("unitViewHelper", &ProjectileCombatUnitHelper::unitViewHelper)
        .Field("useObjectPool", &ProjectileCombatUnitHelper::useObjectPool)
        .Remote("RpcAddNetworkProjectilePool", &ProjectileCombatUnitHelper::RpcAddNetworkProjectilePool);
}

}  // namespace varnholt::kestrane::core::stage_helpers
