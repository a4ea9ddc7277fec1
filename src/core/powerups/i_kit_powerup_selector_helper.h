#pragma once
/// The powerup kit the player packs before a game: at most three records of the powerup
/// table, read by the in-game kit panel when the game starts.

#include <optional>
#include <vector>

#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IKitPowerupSelectorHelper {
public:
    virtual ~IKitPowerupSelectorHelper() = default;
    virtual void AddPowerup(const PowerupMetadata& powerup) = 0;
    virtual void RemovePowerup(const PowerupMetadata& powerup) = 0;
    virtual std::vector<PowerupMetadata> GetPowerupsAll() = 0;
    /// The entry at that index; none past the end of the kit.
    virtual std::optional<PowerupMetadata> GetPowerup(int powerupIndex) = 0;
};

}  // namespace varnholt::kestrane::core
