#pragma once
/// The kit itself: an ordered list of at most MaxPowerupCount powerup records. A record
/// is known by its Id.

#include <optional>
#include <string>
#include <vector>

#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class KitPowerupController {
public:
    static constexpr int MaxPowerupCount = 3;

    /// Appends it; nothing when the kit is full.
    void AddPowerup(const PowerupMetadata& powerup);
    /// Removes the first entry of that record; nothing when it is not in the kit.
    void RemovePowerup(const PowerupMetadata& powerup);
    std::vector<PowerupMetadata> GetPowerupsAll() const { return kitPowerups_; }
    std::optional<PowerupMetadata> GetPowerup(int powerupIndex) const;
    /// The entries of that id.
    int GetCount(const std::string& powerupId) const;

private:
    std::vector<PowerupMetadata> kitPowerups_;
};

}  // namespace varnholt::kestrane::core
