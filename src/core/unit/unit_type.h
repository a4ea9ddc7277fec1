#pragma once
/// The kind of a unit. The value names double as unit names: deployment costs,
/// allowed units and scenario files name units "Rifleman", "Gunner" and so on.

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::kestrane::core {

enum class UnitType {
    Unknown = -1,
    Rifleman = 0,
    Gunner = 1,
    Grenadier = 2,
    Rocketman = 3,
    Flamer = 4,
};

/// The value's name ("Rifleman"); a number without a name gives its digits.
std::string UnitTypeName(UnitType type);
/// The value of that exact name (case-sensitive), none for any other text.
std::optional<UnitType> ParseUnitType(std::string_view name);

}  // namespace varnholt::kestrane::core
