#pragma once
/// The stage's one copy of the combat events shared by every unit: the unit combat
/// components raise their fire sequences' begin and end here, and listeners such as
/// the match scores subscribe here. `Stage::Get<UnitCombatEventsModule>()` makes it
/// on first use, so raisers and listeners meet whichever comes first.

#include "core/combat/unit_combat_events.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

class UnitCombatEventsModule : public ::stage::Module {
public:
    explicit UnitCombatEventsModule(::stage::Stage&) {}
    UnitCombatEvents& Events() { return events_; }

private:
    UnitCombatEvents events_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
