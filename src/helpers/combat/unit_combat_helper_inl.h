/*
 * Lists the combat values and remote calls of UnitCombatHelper for a schema of any type T that
 * accepts its members. Each quoted name is a key separate from the member beside it.
 */
#pragma once
// The templates of UnitCombatHelper, for the source files of the weapons.

#include "helpers/combat/unit_combat_helper.h"
#include "stage/audio/audio_source.h"

namespace varnholt::kestrane::core::stage_helpers {

template <class T>
void UnitCombatHelper::DescribeCombat(::stage::Schema<T>& schema) {
    // Renaming a member leaves its key unchanged, while changing a key breaks whatever looks the
    // field or call up by that string. The Remote entries pair a call's name with the method that
    // receives it.
    schema.Field("projectileTemplate", &UnitCombatHelper::projectileTemplate)
        .Field("rounds", &UnitCombatHelper::rounds)
        .Field("roundsDelay", &UnitCombatHelper::roundsDelay)
        .Field("shotsPerRoound", &UnitCombatHelper::shotsPerRoound)
        .Field("shotDelay", &UnitCombatHelper::shotDelay)
        .Field("accuracyModifier", &UnitCombatHelper::accuracyModifier)
        .Field("attackRange", &UnitCombatHelper::attackRange)
        .Field("baseDamage", &UnitCombatHelper::baseDamage)
        .Field("attackSound", &UnitCombatHelper::attackSound)
        .Field("reloadSound", &UnitCombatHelper::reloadSound)
        .Remote("RpcSetTarget", &UnitCombatHelper::RpcSetTarget)
        .Remote("RpcHandleProjectileEmit", &UnitCombatHelper::RpcHandleProjectileEmit)
        .Remote("RpcHandleReload", &UnitCombatHelper::RpcHandleReload)
        .Remote("RpcReportShot", &UnitCombatHelper::RpcReportShot)
        .Remote("RpcEndWaitForCombat", &UnitCombatHelper::RpcEndWaitForCombat);
}

}  // namespace varnholt::kestrane::core::stage_helpers
