/*
 * Keeps the packed records in the order they were added, and answers lookups by position or by id.
 * Adding compares no ids, so the same record can fill several places.
 */
#include "core/powerups/kit_powerup_controller.h"

#include <algorithm>

namespace varnholt::kestrane::core {

void KitPowerupController::AddPowerup(const PowerupMetadata& powerup) {
    if (static_cast<int>(kitPowerups_.size()) >= MaxPowerupCount)
        return;
    kitPowerups_.push_back(powerup);
}

void KitPowerupController::RemovePowerup(const PowerupMetadata& powerup) {
    // Only the id is compared, and one call takes out one copy. Erasing shifts later entries down:
    // removing the first of A, B, C leaves B at index 0.
    auto it = std::find_if(kitPowerups_.begin(), kitPowerups_.end(),
                           [&](const PowerupMetadata& entry) { return entry.Id == powerup.Id; });
    if (it != kitPowerups_.end())
        kitPowerups_.erase(it);
}

std::optional<PowerupMetadata> KitPowerupController::GetPowerup(int powerupIndex) const {
    if (powerupIndex < 0 || powerupIndex >= static_cast<int>(kitPowerups_.size()))
        return std::nullopt;
    return kitPowerups_[powerupIndex];
}

int KitPowerupController::GetCount(const std::string& powerupId) const {
    return static_cast<int>(
        std::count_if(kitPowerups_.begin(), kitPowerups_.end(),
                      [&](const PowerupMetadata& entry) { return entry.Id == powerupId; }));
}

}  // namespace varnholt::kestrane::core
