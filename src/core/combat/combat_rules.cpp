/*
 * Decides whether a unit may fire another round and gives a squad its orders. Everything is read
 * through the unit's destruct, combat and command helpers, and a missing one has a fixed meaning:
 * no destruct helper counts as depleted, no weapon leaves no rounds, no command helper means no
 * sub-units.
 */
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
        // The empty check comes first because IsDepleted counts an empty ref as depleted; without
        // it a unit that has no commander could not fire.
        if (commandUnit && IsDepleted(commandUnit))
            return false;
    }
    const auto combat = unit->GetCombatHelper();
    return combat && roundsFired < combat->GetMaxRounds();
}

void SetTargetOf(const base::Ref<IUnitHelper>& unit, base::Ref<ITargetableHelper> target) {
    if (!unit)
        return;
    if (const auto combat = unit->GetCombatHelper())
        combat->SetTarget(std::move(target));
}

std::vector<base::Ref<IUnitHelper>> CurrentSubUnitsOf(const base::Ref<IUnitHelper>& unit) {
    const auto command = unit ? unit->GetCommandHelper() : nullptr;
    if (!command)
        return {};
    return command->GetCurrentSubUnits().value_or(std::vector<base::Ref<IUnitHelper>>{});
}

std::vector<base::Ref<IUnitHelper>> OrderSubUnits(const base::Ref<IUnitHelper>& unit,
                                                  const base::Ref<ITargetableHelper>& target) {
    const auto command = unit ? unit->GetCommandHelper() : nullptr;
    if (!command)
        return {};
    // Must run before the list is read, or the orders would go to an earlier squad or to none.
    command->InitSubUnits();
    std::vector<base::Ref<IUnitHelper>> subUnits = CurrentSubUnitsOf(unit);
    for (const base::Ref<IUnitHelper>& sub : subUnits) {
        // An empty entry gets no orders but stays in the returned list.
        if (!sub)
            continue;
        SetTargetOf(sub, target);
        if (const auto subCommand = sub->GetCommandHelper())
            subCommand->SetCommandUnit(unit);
    }
    return subUnits;
}

}  // namespace varnholt::kestrane::core
