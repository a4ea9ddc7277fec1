#pragma once
/// The shape of the combat events: an attacker and its target. The combat manager's
/// OnCombatBegin and OnCombatComplete and the events shared by every unit's weapon
/// when a fire sequence starts or ends have it.

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

using CombatManagerEventHandler = base::Event<base::Ref<IUnitHelper>, base::Ref<ITargetableHelper>>;

}  // namespace varnholt::kestrane::core
