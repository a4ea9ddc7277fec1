#pragma once
/// Whether a unit's fire sequence goes on.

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

}  // namespace varnholt::kestrane::core
