#pragma once
/// The anti-aircraft gun's weapon: a turret that fires its pooled shells at aircraft in
/// timed rounds and follows its target with the turning part. It takes its targets
/// from its own action only, so the owner's "RpcSetTarget" is ignored here.

#include <functional>

#include "helpers/combat/projectile_combat_unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class AntiAircraftUnitCombatHelper : public ProjectileCombatUnitHelper {
public:
    static void Describe(::stage::Schema<AntiAircraftUnitCombatHelper>& schema);

    void RpcSetTarget(int /*id*/) override {}

    std::function<void()> attackCompleteAction;
};

}  // namespace varnholt::kestrane::core::stage_helpers
