#include "core/combat/combat_rules.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

bool IsDepleted(const base::Ref<IUnitHelper>& unit) {
    if (!unit)
        return true;
    const auto destruct = unit->GetDestructHelper();
    return !destruct || destruct->HealthDepleted();
}

bool ValidateCombat(const base::Ref<IUnitHelper>& unit, const base::Ref<ITargetableHelper>& target,
                    int roundsFired) {
    if (IsDepleted(unit) || !target || !target->Validate())
        return false;
    if (const auto command = unit->GetCommandHelper()) {
        const auto commandUnit = command->GetCommandUnit();
        if (commandUnit && IsDepleted(commandUnit))
            return false;
    }
    const auto combat = unit->GetCombatHelper();
    return combat && roundsFired < combat->GetMaxRounds();
}

}  // namespace varnholt::kestrane::core
