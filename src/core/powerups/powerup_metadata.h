#pragma once
/// The records of the powerup table: one entry per powerup the player can put into a
/// kit, with its component kind, costs, bonus, cooldown and the input mode it is
/// offered in.

#include <memory>
#include <string>
#include <vector>

#include "core/currencies/currency.h"

namespace varnholt::kestrane::core {

/// What every consumable record has.
struct ConsumableMetadata {
    virtual ~ConsumableMetadata() = default;

    /// Unique within the table.
    std::string Id;
    /// The name of the powerup's component type.
    std::string Type;
    /// Carried with the table; no rule of the game reads them.
    std::vector<std::shared_ptr<Currency>> Costs;
};

struct PowerupMetadata : ConsumableMetadata {
    std::string ModifierKey;
    /// The bonus the powerup applies, as a fraction.
    float ModifierValue = 0;
    /// Rounds before a tool can be used again.
    int Cooldown = 0;
    /// The name of the input mode the powerup is offered in ("Move", "Combat", "Tool").
    std::string Category;
    /// Shown to the player.
    std::string Name;
    /// The experience tier from which the player may put it into a kit.
    int XPTier = 0;
};

/// The whole table, in table order.
struct PowerupCollection {
    std::vector<PowerupMetadata> Powerups;
};

}  // namespace varnholt::kestrane::core
