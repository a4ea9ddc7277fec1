/*
 * Converts between world and map points by scaling each axis separately, with world z becoming map
 * y. The arena sizes and mapScale are divisors and must not be 0.
 */
#include "core/views/mini_map_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnholt::kestrane::core {

std::array<float, 2> MiniMapGeometry::GetMapPosition(const std::array<float, 3>& offset) const {
    // With the defaults, an x offset of 100 gives 100 * 200 / 400 * 2 - 100 = 0, the centre;
    // offsets 0 and 200 give the edges, -100 and 100.
    return {offset[0] * mapWidth / arenaWidth * mapScale - mapWidth / 2,
            offset[2] * mapHeight / arenaDepth * mapScale - mapHeight / 2};
}

std::array<float, 3> MiniMapGeometry::MapToWorldPosition(const std::array<float, 2>& mapPoint,
                                                         float panelAngle,
                                                         const std::array<float, 3>& origin) const {
    // The turn is about the map's centre, so it is undone before half the map is added back.
    const std::array<float, 2> v = Turn(mapPoint, -panelAngle);
    return {(v[0] + mapWidth / 2) / mapScale * arenaWidth / mapWidth + origin[0], origin[1],
            (v[1] + mapHeight / 2) / mapScale * arenaDepth / mapHeight + origin[2]};
}

std::array<float, 3> MiniMapGeometry::OriginFor(const std::array<float, 3>& target) const {
    return {target[0] - mapWidth / mapScale, target[1], target[2] - mapHeight / mapScale};
}

float MiniMapGeometry::ClampScale(float scale) {
    return std::clamp(scale, kMinScale, kMaxScale);
}

std::array<float, 2> MiniMapGeometry::Turn(const std::array<float, 2>& point, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {point[0] * c - point[1] * s, point[0] * s + point[1] * c};
}

}  // namespace varnholt::kestrane::core
