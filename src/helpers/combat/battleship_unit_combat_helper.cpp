/*
 * Registers the battleship's weapon and supplies its face-off, a routine that swings the gun
 * toward a launch direction over several frames and then calls back.
 */
#include "helpers/combat/battleship_unit_combat_helper.h"

#include <algorithm>
#include "helpers/combat/projectile_combat_unit_helper_inl.h"

#include "core/unit/i_targetable_helper.h"
#include "helpers/combat/face_off_helper.h"
#include "helpers/combat/unit_facing.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void BattleshipUnitCombatHelper::Describe(::stage::Schema<BattleshipUnitCombatHelper>& schema) {
    DescribeProjectileCombat(schema);
}

namespace {
const bool registered = ::stage::RegisterComponent<BattleshipUnitCombatHelper>("BattleshipUnitCombatHelper");
}  // namespace

::stage::Routine BattleshipUnitCombatHelper::DoFaceOff(std::function<void()> done) {
    FaceOffHelper* gun = FindFaceOffHelper();
    // The aim is worked out once, before the turn, so a target that moves meanwhile is not
    // followed.
    base::Ref<ITargetableHelper> target = GetCurrentTarget();
    const ::stage::Vec3 launch = target ? ::stage::Normalized(::stage::ToVec3(GetLaunchVelocity(
                                              target->GetTargetPointXYZ(), LaunchPoint(), kLaunchAngle)))
                                        : ::stage::Vec3(0);
    // A zero launch vector, as when there is no target, has no direction to look along, so the
    // turn is skipped.
    if (gun && launch != ::stage::Vec3(0)) {
        const ::stage::Quat wanted = ::stage::LookRotation(launch);
        // A heavy gun: it closes the frame time's share of the way, slower as it nears.
        while (gun && DegreesBetween(gun->GetTransform().Rotation(), wanted) > 0) {
            // A frame of 0.02 s closes a fiftieth of the angle left. The clamp keeps a frame
            // longer than a second from overshooting.
            gun->GetTransform().SetRotation(
                TurnToward(gun->GetTransform().Rotation(), wanted, std::clamp(DeltaTime(), 0.0f, 1.0f)));
            co_await ::stage::NextFrame{};
        }
        if (gun)
            gun->GetTransform().SetRotation(wanted);
    }
    // Reached with or without a turn, so a caller waiting on the callback is not held up by a
    // missing gun or target.
    if (done)
        done();
}

}  // namespace varnholt::kestrane::core::stage_helpers
