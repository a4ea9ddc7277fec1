#pragma once
/// The stage's one copy of the combat events shared by every unit's weapon.

#include "core/combat/unit_combat_events.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

class CombatEventsModule : public ::stage::Module {
public:
    explicit CombatEventsModule(::stage::Stage& /*stage*/) {}
    UnitCombatEvents events;
};

}  // namespace varnholt::kestrane::core::stage_helpers
