/*
 * Holds the loaded powerup table and answers lookups from it, and checks type names against a
 * fixed list. Load has to run before the record lookups: until then GetAll is empty and
 * FindPowerupById throws.
 */
#include "core/powerups/powerups_database_controller.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/kestrane_exception.h"
#include "core/powerups/i_powerups_database_helper.h"

namespace varnholt::kestrane::core {

namespace {
// A new powerup kind must be added here, or GetPowerupType rejects its records. Being listed does
// not make a type a boost: BoostKindOfType has its own list.
constexpr std::array<std::string_view, 6> kPowerupTypes = {
    "CombatAccuracyBoostHelper", "CombatDamageBoostHelper", "CombatRangeBoostHelper",
    "CombatRoundsBoostHelper",   "MoveRangeBoostHelper",    "FlareBoostHelper",
};
}  // namespace

bool IsPowerupType(const std::string& typeName) {
    return std::find(kPowerupTypes.begin(), kPowerupTypes.end(), typeName) != kPowerupTypes.end();
}

void PowerupsDatabaseController::Load() {
    // Dropping the old table first means that a load without a helper leaves no table instead of a
    // stale one.
    powerupCollection.reset();
    if (powerupsDatabaseHelper) {
        powerupCollection = powerupsDatabaseHelper->LoadPowerupsAll();
    }
}

std::vector<PowerupMetadata> PowerupsDatabaseController::GetAll() const {
    return powerupCollection ? powerupCollection->Powerups : std::vector<PowerupMetadata>{};
}

PowerupMetadata PowerupsDatabaseController::FindPowerupById(const std::string& powerupId) const {
    if (powerupCollection) {
        for (const auto& record : powerupCollection->Powerups) {
            if (record.Id == powerupId) {
                return record;
            }
        }
    }
    throw KestraneException("The Powerup Metadata was not found for the given powerup Id.");
}

std::string PowerupsDatabaseController::GetPowerupType(
    const std::string& powerupType, const std::function<bool(const std::string&)>& isRegistered) {
    // The fixed list is checked first, so isRegistered is asked only about names on it. An empty
    // isRegistered skips the second check.
    if (!IsPowerupType(powerupType) || (isRegistered && !isRegistered(powerupType))) {
        throw KestraneException("The powerup type is not a subclass of 'PowerupHelper.'");
    }
    return powerupType;
}

}  // namespace varnholt::kestrane::core
