/*
 * Lays a single tube along the launch direction of a high arc. The face-off runs the target test,
 * which stores the aim point, feeds that point to the inherited ballistics and eases the tube to
 * the resulting pitch and yaw. The callback runs at the end whether or not the tube was turned.
 */
#include "helpers/combat/mortar_unit_combat_helper.h"

#include "core/unit/i_targetable_helper.h"
#include "helpers/combat/projectile_combat_unit_helper_inl.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void MortarUnitCombatHelper::Describe(::stage::Schema<MortarUnitCombatHelper>& schema) {
    DescribeProjectileCombat(schema);
    schema.Field("elevationController", &MortarUnitCombatHelper::elevationController)
        .Field("minimumRange", &MortarUnitCombatHelper::minimumRange);
}

namespace {
const bool registered = ::stage::RegisterComponent<MortarUnitCombatHelper>("MortarUnitCombatHelper");
}  // namespace

bool MortarUnitCombatHelper::ValidateTarget() {
    if (!UnitCombatHelper::ValidateTarget())
        return false;
    targetPosition = GetCurrentTarget()->GetTargetPointXYZ();
    return glm::distance(GetTransform().Position(), ::stage::ToVec3(targetPosition)) >= minimumRange;
}

::stage::Routine MortarUnitCombatHelper::DoFaceOff(std::function<void()> done) {
    ::stage::Object* tube = elevationController.Get();
    // The test has to run before `targetPosition` is read, because it refreshes that field. A zero
    // vector stands for "no aim" and skips the turn.
    const ::stage::Vec3 launch = ValidateTarget() ? ::stage::Normalized(::stage::ToVec3(GetLaunchVelocity(
                                                        targetPosition, LaunchPoint(), kLaunchAngle)))
                                                  : ::stage::Vec3(0);
    if (tube && launch != ::stage::Vec3(0)) {
        const ::stage::Vec3 wanted = ::stage::ToEuler(::stage::LookRotation(launch));
        // The tube is passed as both parts, so one step changes its pitch and then its yaw.
        while (tube && !TurnPitchAndYaw(tube->GetTransform(), tube->GetTransform(), wanted.x, wanted.y))
            co_await ::stage::NextFrame{};
    }
    if (done)
        done();
}

::stage::Routine MortarUnitCombatHelper::DoTrackTarget() {
    co_await ::stage::NextFrame{};
}

}  // namespace varnholt::kestrane::core::stage_helpers
