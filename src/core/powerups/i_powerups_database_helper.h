#pragma once
/// The powerup table and the powerup templates it names. A record's Type names a
/// powerup component type; a kit turns a record into a powerup with
/// GetPowerupTemplate(GetPowerupType(record.Type)).

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IPowerupHelper;

class IPowerupsDatabaseHelper {
public:
    virtual ~IPowerupsDatabaseHelper() = default;
    /// Reads the table; none when it is not a powerup table.
    virtual std::optional<PowerupCollection> LoadPowerupsAll() = 0;
    /// The first template whose component type is exactly `type`; a KestraneException
    /// when there is none.
    virtual base::Ref<IPowerupHelper> GetPowerupTemplate(const std::string& type) = 0;
    /// Every record, in table order.
    virtual std::vector<PowerupMetadata> GetAll() = 0;
    /// The registered component type of that name, when it is a powerup kind; a
    /// KestraneException otherwise.
    virtual std::string GetPowerupType(const std::string& powerupType) = 0;
    /// The first record with that exact id; a KestraneException when there is none.
    virtual PowerupMetadata FindPowerupById(const std::string& powerupId) = 0;
};

}  // namespace varnholt::kestrane::core
