#pragma once
/// The combat events shared by every unit of a game: a unit's fire sequence has
/// started or ended (sub-units included, each on its own). There is one per stage,
/// never a process-wide one: the component that owns a unit's combat controller hands
/// it the stage's copy, and listeners such as the match scores subscribe there.

#include "base/ref.h"
#include "core/combat/combat_manager_event_handler.h"

namespace varnholt::kestrane::core {

struct UnitCombatEvents : base::Trackable {
    CombatManagerEventHandler OnCombatBegin;
    CombatManagerEventHandler OnCombatEnd;
};

}  // namespace varnholt::kestrane::core
