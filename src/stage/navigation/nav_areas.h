#pragma once
/// The named areas of a navigation mesh and what crossing them costs.
///
/// Every triangle given to the bake carries an area index. Index 0 is "Walkable" (the
/// default), 1 is "Not Walkable" (such triangles are left out of the mesh) and 2 is
/// "Jump"; further areas may be defined up to `kMaxAreas`. A path's cost is the length
/// it travels in each area times that area's cost, so a path goes round a costly area
/// when the way round is cheaper. Queries take an area mask: bit i admits area i.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class NavAreas {
public:
    static constexpr int kMaxAreas = 16;
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    /// Admits every area.
    static constexpr std::uint32_t kAllAreas = 0xffffffffu;

    /// "Walkable" (cost 1), "Not Walkable" (cost 1) and "Jump" (cost 2).
    NavAreas();

    /// Adds an area, or changes the cost of the area that has the name; returns its index.
    /// Throws `std::invalid_argument` when all areas are taken or the cost is not a finite
    /// number of at least 1 (costs below 1 would let paths cheat the distance estimate).
    int Define(std::string name, float cost = 1.0f);
    /// The index of a named area; -1 for an unknown name.
    int GetAreaFromName(std::string_view name) const;
    /// A mask of named areas; unknown names add nothing.
    std::uint32_t AreaMask(std::initializer_list<std::string_view> names) const;
    std::uint32_t AreaMask(std::span<const std::string> names) const;

    int Count() const { return static_cast<int>(areas_.size()); }
    /// The name of an area index; empty for an index that names no area.
    const std::string& Name(int index) const;
    float Cost(int index) const;
    /// Throws `std::invalid_argument` as `Define` does.
    void SetCost(int index, float cost);

    friend bool operator==(const NavAreas&, const NavAreas&) = default;

private:
    struct Area {
        std::string name;
        float cost = 1;
        friend bool operator==(const Area&, const Area&) = default;
    };
    std::vector<Area> areas_;
};

}  // namespace stage
