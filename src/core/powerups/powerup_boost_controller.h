#pragma once
/// The rule of a boost powerup: which of a unit's bonuses it sets to the record's
/// modifier value, and takes back to 0. A second boost of the same kind replaces the
/// first rather than adding to it.

#include <optional>
#include <string_view>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitBonusHelper;

enum class BoostKind { Accuracy, Damage, AttackRange, Rounds, MoveRange };

/// The kind a powerup component type boosts; none for types that are no boost.
std::optional<BoostKind> BoostKindOfType(std::string_view powerupType);

class PowerupBoostController {
public:
    void ApplyBonus(BoostKind kind, float modifierValue, base::Ref<IUnitBonusHelper> unit) const;
    void RemoveBonus(BoostKind kind, base::Ref<IUnitBonusHelper> unit) const { ApplyBonus(kind, 0, unit); }
};

}  // namespace varnholt::kestrane::core
