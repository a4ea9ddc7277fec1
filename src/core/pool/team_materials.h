#pragma once
/// Which entry of the scene's colour tables paints a team: each colour set holds four
/// consecutive entries, one per team slot 0 to 3, so team t of set m is entry t + 4 m.
/// Also the texture-atlas offsets kept per team beside the materials.

#include <array>
#include <cstddef>
#include <optional>

namespace varnholt::kestrane::core {

struct TeamMaterials {
    static constexpr int kTeamsPerSet = 4;

    /// The entry for the team and colour set in a table of `count` entries; none for a
    /// team outside 0..3, a negative set or an entry the table does not hold.
    static std::optional<std::size_t> Index(int teamId, int materialSetId, std::size_t count);

    /// x, y of a team's figure texture in the atlas; team -1 is the neutral one.
    static std::array<float, 2> AtlasOffset(int teamId);
    /// x, y of a team's base texture in the atlas; team -1 is the neutral one.
    static std::array<float, 2> BaseAtlasOffset(int teamId);
};

}  // namespace varnholt::kestrane::core
