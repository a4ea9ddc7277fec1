#pragma once
/// The battleship's weapon: before each salvo it turns its gun (the part marked by a
/// `FaceOffHelper`) slowly along the ballistic launch direction toward the target, at
/// a launch angle of 35 degrees, and then fires its pooled shells. The shells fly
/// their own 25-degree lob, so the gun is seen aiming higher than they fly.

#include <functional>

#include "helpers/combat/projectile_combat_unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class BattleshipUnitCombatHelper : public ProjectileCombatUnitHelper {
public:
    /// Degrees above the horizontal.
    static constexpr float kLaunchAngle = 35;

    static void Describe(::stage::Schema<BattleshipUnitCombatHelper>& schema);

    std::function<void()> attackCompleteAction;

protected:
    ::stage::Routine DoFaceOff(std::function<void()> done) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
