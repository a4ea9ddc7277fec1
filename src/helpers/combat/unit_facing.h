#pragma once
/// A unit's view turning to face what it fights, and back to rest afterwards: the same
/// for a turn's attack and for the combat manager's engagements.

#include "base/ref.h"
#include "stage/world/math.h"

namespace varnholt::kestrane::core {
class ITargetableHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

/// Below this angle (degrees) a turning view snaps to its target rotation.
inline constexpr float kFaceOffSnapDegrees = 5.0f;
/// The share of the way turned per second of the face-off.
inline constexpr float kFaceOffTurnRate = 3.0f;

/// The angle between two rotations, degrees: 0 when they are within about 0.16 degree.
float DegreesBetween(::stage::Quat a, ::stage::Quat b);
/// The normalised linear interpolation from one rotation toward another by `t` in [0, 1].
::stage::Quat TurnToward(::stage::Quat from, ::stage::Quat to, float t);

/// One frame of the unit's view turning from its projectile origin toward the
/// target's aim point, by kFaceOffTurnRate x `deltaTime` of the way. True once it
/// faces the target (snapped within kFaceOffSnapDegrees) or has nothing to turn: the
/// unit, its view or the target is gone.
bool TurnViewToward(const base::Ref<IUnitHelper>& unit, const base::Ref<ITargetableHelper>& target,
                    float deltaTime);

/// A valid unit's weapon bonuses back to 0 and its view to its rest orientation
/// (identity local rotation); nothing for a unit that is gone.
void ResetUnitToRest(const base::Ref<IUnitHelper>& unit);

}  // namespace varnholt::kestrane::core::stage_helpers
