#pragma once
/// The mortar's weapon: one tube (`elevationController`) that is tilted and turned
/// along the ballistic launch direction at 70 degrees before each salvo, each angle
/// the short way round, and does not track. Targets closer than `minimumRange` are
/// refused. `GetTargetPosition` answers the aim point stored at the last target test,
/// which the action's warning marker shows. It takes its targets from its own action
/// only, so the owner's "RpcSetTarget" is ignored here.
///
/// Scene fields besides the turret's: "elevationController" (the tube, under the
/// view), "minimumRange" (15).

#include "helpers/combat/projectile_combat_unit_helper.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class MortarUnitCombatHelper : public ProjectileCombatUnitHelper {
public:
    /// Degrees above the horizontal.
    static constexpr float kLaunchAngle = 70;

    static void Describe(::stage::Schema<MortarUnitCombatHelper>& schema);

    /// A valid target at least `minimumRange` from the mortar; stores its aim point.
    bool ValidateTarget() override;
    Vector3 GetTargetPosition() override { return targetPosition; }
    void RpcSetTarget(int /*id*/) override {}

    base::Ref<::stage::Object> elevationController;
    float minimumRange = 15;
    Vector3 targetPosition{0, 0, 0};

protected:
    ::stage::Routine DoFaceOff(std::function<void()> done) override;
    ::stage::Routine DoTrackTarget() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
