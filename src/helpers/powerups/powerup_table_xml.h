#pragma once
/// Reads the powerup table from its XML text: root PowerupCollection, one Powerups
/// element holding PowerupMetadata records, costs as Currency elements typed "Gold" or
/// "CommandPoints" by xsi:type. An absent element leaves its member at its default.

#include <optional>
#include <string_view>

#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core::stage_helpers {

/// None when the root is not a PowerupCollection. Malformed XML, a number that is not
/// one, or a cost of another type raise a KestraneException that says where.
std::optional<PowerupCollection> ReadPowerupTable(std::string_view xml);

}  // namespace varnholt::kestrane::core::stage_helpers
