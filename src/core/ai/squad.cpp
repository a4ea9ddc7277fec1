/*
 * Keeps the squad's leader and its formation's leader in step: SetLeader hands an accepted unit to
 * both. UnitIsLeader compares instance ids, so two different helpers of the same unit still match.
 */
#include "core/ai/squad.h"

#include "core/ai/i_ai_unit_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

void Squad::SetLeader(base::Ref<IAIUnitHelper> aiUnit) {
    if (!Validator::ValidateAIUnit(aiUnit))
        return;
    leader_ = aiUnit;
    if (formationController_)
        formationController_->SetLeader(aiUnit);
}

bool Squad::UnitIsLeader(const base::Ref<IAIUnitHelper>& aiUnit) const {
    if (!Validator::ValidateAIUnit(leader_) || !aiUnit)
        return false;
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    return unit && leader_->GetUnit()->GetInstanceId() == unit->GetInstanceId();
}

}  // namespace varnholt::kestrane::core
