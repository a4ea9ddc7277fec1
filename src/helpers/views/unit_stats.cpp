/*
 * Gives a unit's look distance, set per scene object, and the point it looks from.
 */
#include "helpers/views/unit_stats.h"

#include "core/unit/i_unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitStats::Describe(::stage::Schema<UnitStats>& schema) {
    schema.Field("lookDistance", &UnitStats::lookDistance_);
}

::stage::Vec3 UnitStats::GetLookFromPosition() const {
    // Asked afresh on each call, so the point follows the unit's current projectile origin.
    if (auto* unit = GetComponent<IUnitHelper>())
        return ::stage::ToVec3(unit->GetProjectileOrigin());
    return GetTransform().Position();
}

namespace {
const bool registered = ::stage::RegisterComponent<UnitStats>("UnitStats");
}

}  // namespace varnholt::kestrane::core::stage_helpers
