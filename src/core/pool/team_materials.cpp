/*
 * Maps a team and colour set to a position in a flat material table, and a team to fixed texture
 * offsets. The functions keep no state, and unknown input gives an empty result or a zero offset
 * instead of an error.
 */
#include "core/pool/team_materials.h"

namespace varnholt::kestrane::core {

std::optional<std::size_t> TeamMaterials::Index(int teamId, int materialSetId, std::size_t count) {
    if (teamId < 0 || teamId >= kTeamsPerSet || materialSetId < 0)
        return std::nullopt;
    // The sign checks above must precede these casts, since a negative int would wrap to a huge
    // size_t. Team 2 of set 1 gives 2 + 4 * 1 = 6, which needs a table of at least 7 entries.
    const std::size_t index = static_cast<std::size_t>(teamId) + static_cast<std::size_t>(kTeamsPerSet) *
                                                                     static_cast<std::size_t>(materialSetId);
    if (index >= count)
        return std::nullopt;
    return index;
}

std::array<float, 2> TeamMaterials::AtlasOffset(int teamId) {
    switch (teamId) {
        case 0:
            return {0, 0.5f};
        case 1:
            return {0.5f, 0.5f};
        case 3:
            return {0.5f, 0};
        default:  // -1, 2 and any other
            return {0, 0};
    }
}

std::array<float, 2> TeamMaterials::BaseAtlasOffset(int teamId) {
    switch (teamId) {
        case -1:
            return {0, 0.175f};
        case 0:
            return {0, 0.7f};
        case 1:
            return {0.25f, 0.7f};
        case 2:
            return {0, 0.45f};
        case 3:
            return {0.25f, 0.4f};
        default:
            return {0, 0};
    }
}

}  // namespace varnholt::kestrane::core
