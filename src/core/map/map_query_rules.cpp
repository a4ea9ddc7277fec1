/*
 * Measures a path by adding up the straight 3D segments between neighbouring corners.
 */
#include "core/map/map_query_rules.h"

#include <cmath>

namespace varnholt::kestrane::core {

float MapQueryRules::PathLength(std::span<const Vector3> corners) {
    float length = 0;
    // Starts at 1 so that each corner has a predecessor; an empty or single-corner path gives 0.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float dx = corners[i][0] - corners[i - 1][0];
        const float dy = corners[i][1] - corners[i - 1][1];
        const float dz = corners[i][2] - corners[i - 1][2];
        length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return length;
}

}  // namespace varnholt::kestrane::core
