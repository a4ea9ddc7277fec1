#pragma once
/// What a unit's own events carry: the unit concerned.

#include "base/event.h"
#include "base/ref.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

struct UnitEventArgs {
    base::Ref<IUnitHelper> Unit;
};

/// OnUnitDestroy.
using UnitEventHandler = base::Event<const UnitEventArgs&>;

}  // namespace varnholt::kestrane::core::stage_helpers
