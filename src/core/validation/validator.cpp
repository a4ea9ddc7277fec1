/*
 * Each check tests for an empty reference first, so Validate() is called only on an object that is
 * there.
 */
#include "core/validation/validator.h"

#include "core/ai/i_ai_unit_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

bool Validator::ValidateUnit(const base::Ref<IUnitHelper>& unit) {
    return unit && unit->Validate();
}

bool Validator::ValidateTargetable(const base::Ref<ITargetableHelper>& targetable) {
    return targetable && targetable->Validate();
}

bool Validator::ValidateAIUnit(const base::Ref<IAIUnitHelper>& aiUnit) {
    if (!aiUnit)
        return false;
    // The unit behind the AI helper decides, and it may be empty too.
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    return unit && unit->Validate();
}

}  // namespace varnholt::kestrane::core
