/*
 * Works out the weapon's whole rounds, clears the bonuses and raises the shared events around a
 * fire sequence. Without an events object both calls do nothing.
 */
#include "core/combat/unit_combat_controller.h"

#include "core/combat/unit_combat_events.h"

namespace varnholt::kestrane::core {

int UnitCombatController::GetMaxRounds() const {
    // The cast truncates: 6 rounds with a bonus of 0.25 make 7.5, so 7 are fired.
    return static_cast<int>(static_cast<float>(MaxRounds) + static_cast<float>(MaxRounds) * AttackCountBonus);
}

void UnitCombatController::ResetBonuses() {
    AccuracyBonus = 0;
    AttackCountBonus = 0;
    AttackRangeBonus = 0;
    AttackDamageBonus = 0;
}

void UnitCombatController::HandleCombatStart(base::Ref<IUnitHelper> attacker,
                                             base::Ref<ITargetableHelper> target) {
    if (events_)
        events_->OnCombatBegin.Raise(std::move(attacker), std::move(target));
}

void UnitCombatController::HandleCombatEnd(base::Ref<IUnitHelper> attacker,
                                           base::Ref<ITargetableHelper> target) {
    if (events_)
        events_->OnCombatEnd.Raise(std::move(attacker), std::move(target));
}

}  // namespace varnholt::kestrane::core
