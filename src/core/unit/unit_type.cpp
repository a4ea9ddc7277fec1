/*
 * Converts unit types to and from text through one table, so both directions agree on every listed
 * name.
 */
#include "core/unit/unit_type.h"

#include <array>
#include <utility>

namespace varnholt::kestrane::core {

namespace {
// A new type needs a row here and a larger array size, or it prints as digits and cannot be
// parsed.
constexpr std::array<std::pair<UnitType, std::string_view>, 6> kNames{{
    {UnitType::Unknown, "Unknown"},
    {UnitType::Rifleman, "Rifleman"},
    {UnitType::Gunner, "Gunner"},
    {UnitType::Grenadier, "Grenadier"},
    {UnitType::Rocketman, "Rocketman"},
    {UnitType::Flamer, "Flamer"},
}};
}  // namespace

std::string UnitTypeName(UnitType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type)
            return std::string(name);
    }
    return std::to_string(static_cast<int>(type));
}

std::optional<UnitType> ParseUnitType(std::string_view name) {
    for (const auto& [value, valueName] : kNames) {
        if (valueName == name)
            return value;
    }
    // "Unknown" is in the table, so it parses to a value and does not end here.
    return std::nullopt;
}

}  // namespace varnholt::kestrane::core
