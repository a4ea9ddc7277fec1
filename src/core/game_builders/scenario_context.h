#pragma once
/// A ready-made starting position for one arena, as a scenario file holds it: which
/// base belongs to which team and which units stand where.

#include <array>
#include <string>
#include <vector>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

struct UnitContext {
    /// A unit type's name: "Rifleman", "Gunner", "Grenadier", "Rocketman" or "Flamer".
    std::string unitName;
    /// 0 to 3.
    int teamId = 0;
    /// World position.
    Vector3 position{};
    /// x, y, z, w.
    std::array<float, 4> rotation{0, 0, 0, 1};

    friend bool operator==(const UnitContext&, const UnitContext&) = default;
};

struct TeamBaseContext {
    /// The id the builder gives the base: bases are numbered in creation order.
    int teamBaseId = 0;
    /// -1 for a neutral base.
    int ownerTeamId = -1;

    friend bool operator==(const TeamBaseContext&, const TeamBaseContext&) = default;
};

class IUnitHelper;
class ITeamBaseHelper;

struct ScenarioContext {
    /// Appends the unit's name, team id, position and rotation.
    void AddUnit(IUnitHelper& unit);
    /// Appends the base's id and owner.
    void AddTeamBase(ITeamBaseHelper& teamBase);

    std::vector<UnitContext> units;
    std::vector<TeamBaseContext> bases;

    friend bool operator==(const ScenarioContext&, const ScenarioContext&) = default;
};

}  // namespace varnholt::kestrane::core
