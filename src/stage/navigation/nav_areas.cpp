/*
 * Keeps a list of named areas whose position is their index, and checks each cost before storing
 * it. Names are looked up by linear search, and masks are built from the indices found. Areas are
 * never removed, so an index stays valid.
 */
#include "stage/navigation/nav_areas.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace stage {
namespace {
// The finite test is needed for NaN, which would pass `cost < 1.0f` as not smaller.
void CheckCost(std::string_view name, float cost) {
    if (!std::isfinite(cost) || cost < 1.0f)
        throw std::invalid_argument(
            fmt::format("navigation area \"{}\": cost {} is not a finite number of at least 1", name, cost));
}
}  // namespace

NavAreas::NavAreas() {
    // The order must match `kWalkable`, `kNotWalkable` and `kJump`.
    areas_ = {{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}};
}

int NavAreas::Define(std::string name, float cost) {
    CheckCost(name, cost);
    if (int index = GetAreaFromName(name); index >= 0) {
        areas_[static_cast<std::size_t>(index)].cost = cost;
        return index;
    }
    // Indices stay within 0 to 15, so each area fits a bit of the bake's 16-bit polygon flags.
    if (Count() >= kMaxAreas)
        throw std::invalid_argument(
            fmt::format("navigation area \"{}\": all {} areas are already defined", name, kMaxAreas));
    areas_.push_back({std::move(name), cost});
    return Count() - 1;
}

int NavAreas::GetAreaFromName(std::string_view name) const {
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::uint32_t NavAreas::AreaMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // "Walkable" and "Jump" give 1 | 4 = 5.
    for (std::string_view name : names)
        if (int index = GetAreaFromName(name); index >= 0)
            mask |= 1u << index;
    return mask;
}

std::uint32_t NavAreas::AreaMask(std::span<const std::string> names) const {
    std::uint32_t mask = 0;
    for (const std::string& name : names)
        if (int index = GetAreaFromName(name); index >= 0)
            mask |= 1u << index;
    return mask;
}

// The static empty string gives bad indices something lasting to refer to. A reference to a real
// name can dangle once `Define` adds an area.
const std::string& NavAreas::Name(int index) const {
    static const std::string none;
    if (index < 0 || index >= Count())
        return none;
    return areas_[static_cast<std::size_t>(index)].name;
}

float NavAreas::Cost(int index) const {
    if (index < 0 || index >= Count())
        return 1.0f;
    return areas_[static_cast<std::size_t>(index)].cost;
}

void NavAreas::SetCost(int index, float cost) {
    if (index < 0 || index >= Count())
        throw std::invalid_argument(fmt::format("navigation area index {} names no area", index));
    CheckCost(areas_[static_cast<std::size_t>(index)].name, cost);
    areas_[static_cast<std::size_t>(index)].cost = cost;
}

}  // namespace stage
