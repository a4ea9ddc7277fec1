/*
 * Turns a component type name into a boost kind, and a boost kind into the one setter on the unit
 * that receives the value. Nothing is remembered here, so the caller must pass the same kind to
 * remove a bonus as it did to apply it.
 */
#include "core/powerups/powerup_boost_controller.h"

#include "core/powerups/i_unit_bonus_helper.h"

namespace varnholt::kestrane::core {

std::optional<BoostKind> BoostKindOfType(std::string_view powerupType) {
    // The match is exact and case-sensitive. A powerup type outside these five, such as
    // FlareBoostHelper, gives an empty result.
    if (powerupType == "CombatAccuracyBoostHelper")
        return BoostKind::Accuracy;
    if (powerupType == "CombatDamageBoostHelper")
        return BoostKind::Damage;
    if (powerupType == "CombatRangeBoostHelper")
        return BoostKind::AttackRange;
    if (powerupType == "CombatRoundsBoostHelper")
        return BoostKind::Rounds;
    if (powerupType == "MoveRangeBoostHelper")
        return BoostKind::MoveRange;
    return std::nullopt;
}

void PowerupBoostController::ApplyBonus(BoostKind kind, float value, base::Ref<IUnitBonusHelper> unit) const {
    if (!unit) {
        return;
    }
    // Removal also comes through this switch, with value 0.
    switch (kind) {
        case BoostKind::Accuracy:
            unit->ApplyAccuracyBonus(value);
            break;
        case BoostKind::Damage:
            unit->ApplyAttackDamageBonus(value);
            break;
        case BoostKind::AttackRange:
            unit->ApplyAttackRangeBonus(value);
            break;
        case BoostKind::Rounds:
            unit->ApplyAttackCountBonus(value);
            break;
        case BoostKind::MoveRange:
            unit->ApplyMoveRangeBonus(value);
            break;
    }
}

}  // namespace varnholt::kestrane::core
