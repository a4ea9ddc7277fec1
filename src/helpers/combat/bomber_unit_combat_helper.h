#pragma once
/// A bomber's weapon: it drops its bombs in timed rounds without turning first (its
/// face-off ends at once), and takes its targets from its fly-over only, so the
/// owner's "RpcSetTarget" is ignored here.

#include <functional>

#include "helpers/combat/projectile_combat_unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class BomberUnitCombatHelper : public ProjectileCombatUnitHelper {
public:
    static void Describe(::stage::Schema<BomberUnitCombatHelper>& schema);

    void RpcSetTarget(int /*id*/) override {}

    std::function<void()> attackCompleteAction;

protected:
    ::stage::Routine DoFaceOff(std::function<void()> done) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
