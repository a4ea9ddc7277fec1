#pragma once
/// The machine-gun nest's weapon: a traverse part (`directionController`, turned about
/// the vertical) and an elevation part (`elevationController`, tilted) aim the gun,
/// which does not track after aiming. Targets closer than `minimumRange` are refused,
/// and a target more than 75 degrees above or below is fired at without turning.
/// `GetTargetPosition` answers the aim point stored at the last target test, which the
/// action's warning marker shows.
///
/// Scene fields besides the turret's: "directionController", "elevationController"
/// (objects under the view), "minimumRange" (15).

#include "helpers/combat/projectile_combat_unit_helper.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class MachineGunUnitCombatHelper : public ProjectileCombatUnitHelper {
public:
    /// Degrees: the gun elevates or dips no further.
    static constexpr float kElevationLimit = 75;

    static void Describe(::stage::Schema<MachineGunUnitCombatHelper>& schema);

    /// A valid target at least `minimumRange` from the gun; stores it and its aim point.
    bool ValidateTarget() override;
    Vector3 GetTargetPosition() override { return targetPosition; }

    base::Ref<::stage::Object> directionController;
    base::Ref<::stage::Object> elevationController;
    float minimumRange = 15;
    Vector3 targetPosition{0, 0, 0};
    base::Ref<ITargetableHelper> target;

protected:
    ::stage::Routine DoFaceOff(std::function<void()> done) override;
    ::stage::Routine DoTrackTarget() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
