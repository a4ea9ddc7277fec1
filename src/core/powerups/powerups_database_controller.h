#pragma once
/// The powerup table once loaded, and the lookups a kit needs: a record by id, the
/// powerup component type a record names, and the template of that type. The table
/// is loaded once, when the database is enabled, and never changes afterwards.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IPowerupsDatabaseHelper;

class PowerupsDatabaseController {
public:
    void SetPowerupsDatabaseHelper(base::Ref<IPowerupsDatabaseHelper> helper) {
        powerupsDatabaseHelper = helper;
    }
    /// Asks the helper for the table and keeps it (none when it is not a powerup table).
    void Load();
    /// Every record, in table order; none without a table.
    std::vector<PowerupMetadata> GetAll() const;
    /// The first record with exactly that id; a KestraneException when there is none.
    PowerupMetadata FindPowerupById(const std::string& powerupId) const;

    /// The name when it names one of the powerup kinds; a KestraneException otherwise.
    /// isRegistered tells whether any component type of that name exists.
    static std::string GetPowerupType(const std::string& powerupType,
                                      const std::function<bool(const std::string&)>& isRegistered);

    base::Ref<IPowerupsDatabaseHelper> powerupsDatabaseHelper;
    std::optional<PowerupCollection> powerupCollection;
};

/// Whether a component type name is one of the powerup kinds.
bool IsPowerupType(const std::string& typeName);

}  // namespace varnholt::kestrane::core
