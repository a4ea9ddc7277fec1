/*
 * Turns a two-part gun onto a target and reports when it is done. The target test stores the
 * target and its aim point, the face-off derives one pitch and one yaw from that point, and the
 * inherited turn step moves both parts frame by frame. The callback runs on refusal too, so the
 * caller is not left waiting.
 */
#include "helpers/combat/machine_gun_unit_combat_helper.h"

#include <cmath>
#include "helpers/combat/projectile_combat_unit_helper_inl.h"

#include "core/unit/i_targetable_helper.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void MachineGunUnitCombatHelper::Describe(::stage::Schema<MachineGunUnitCombatHelper>& schema) {
    DescribeProjectileCombat(schema);
    schema.Field("directionController", &MachineGunUnitCombatHelper::directionController)
        .Field("elevationController", &MachineGunUnitCombatHelper::elevationController)
        .Field("minimumRange", &MachineGunUnitCombatHelper::minimumRange);
}

namespace {
const bool registered = ::stage::RegisterComponent<MachineGunUnitCombatHelper>("MachineGunUnitCombatHelper");

/// Euler degrees in [0, 360) as a signed angle in (-180, 180].
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}
}  // namespace

bool MachineGunUnitCombatHelper::ValidateTarget() {
    if (!UnitCombatHelper::ValidateTarget())
        return false;
    // Both fields are stored before the range test, so a target refused as too close still
    // replaces the previous aim point.
    target = GetCurrentTarget();
    targetPosition = target->GetTargetPointXYZ();
    const ::stage::Vec3 from = GetTransform().Position();
    return glm::distance(from, ::stage::ToVec3(targetPosition)) >= minimumRange;
}

::stage::Routine MachineGunUnitCombatHelper::DoFaceOff(std::function<void()> done) {
    ::stage::Object* elevation = elevationController.Get();
    ::stage::Object* direction = directionController.Get();
    if (!ValidateTarget() || !elevation || !direction) {
        if (done)
            done();
        co_return;
    }
    const ::stage::Vec3 aim = ::stage::ToVec3(targetPosition);
    // Each part is measured from its own pivot, and the angles are worked out once, so a target
    // moving during the turn is not followed.
    const float wantedPitch =
        ::stage::ToEuler(::stage::LookRotation(aim - elevation->GetTransform().Position())).x;
    const float wantedYaw =
        ::stage::ToEuler(::stage::LookRotation(aim - direction->GetTransform().Position())).y;
    // Pitch is read in [0, 360): a gun dipping 10 degrees reads 10, one raised 10 reads 350.
    if (std::abs(Signed(wantedPitch)) >= kElevationLimit) {
        // A pitch of 280 reads as -80, past the limit of 75, so the parts stay as they are.
        if (done)
            done();
        co_return;
    }
    while (elevation && direction &&
           !TurnPitchAndYaw(elevation->GetTransform(), direction->GetTransform(), wantedPitch, wantedYaw))
        co_await ::stage::NextFrame{};
    if (done)
        done();
    target = nullptr;
}

::stage::Routine MachineGunUnitCombatHelper::DoTrackTarget() {
    // Ends after one frame, unlike the inherited endless loop, so the gun stays where the face-off
    // left it.
    co_await ::stage::NextFrame{};
}

}  // namespace varnholt::kestrane::core::stage_helpers
