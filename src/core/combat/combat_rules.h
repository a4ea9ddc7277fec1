#pragma once
/// Whether a unit's fire sequence goes on, and the orders of an attack that every
/// staging of one gives alike (the turn's combat and the combat manager).

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

/// False when the unit is gone or its health is depleted, when the target is gone or
/// may no longer be attacked, or when the unit follows a command unit whose health is
/// depleted (a sub-unit stops when its commander dies); otherwise whether the unit has
/// rounds left: `roundsFired` below its maximum rounds.
bool ValidateCombat(const base::Ref<IUnitHelper>& unit, const base::Ref<ITargetableHelper>& target,
                    int roundsFired);

/// A destructible is gone or its health is depleted.
bool IsDepleted(const base::Ref<IUnitHelper>& unit);

/// Points the unit's weapon at `target` (an empty ref clears it); nothing for a unit
/// that is gone or has no weapon.
void SetTargetOf(const base::Ref<IUnitHelper>& unit, base::Ref<ITargetableHelper> target);
/// The unit's current sub-units; empty while none are fixed.
std::vector<base::Ref<IUnitHelper>> CurrentSubUnitsOf(const base::Ref<IUnitHelper>& unit);
/// Fixes the unit's current sub-units, points each at `target` under the unit's
/// command, and returns them.
std::vector<base::Ref<IUnitHelper>> OrderSubUnits(const base::Ref<IUnitHelper>& unit,
                                                  const base::Ref<ITargetableHelper>& target);

}  // namespace varnholt::kestrane::core
