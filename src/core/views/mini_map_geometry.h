#pragma once
/// The minimap's sums: where a world point lies on the map and back, and the zoom's
/// limits. The map is `mapWidth` x `mapHeight` canvas units, its centre at (0, 0); the
/// arena it covers is `arenaWidth` (x) by `arenaDepth` (z) world units. A world
/// offset from the map's origin lands at offset x map size / arena size x scale, less
/// half the map; the map is centred on the origin's far corner, so it is centred on
/// the camera's target only where the arena's dimensions are twice the map's.

#include <array>

namespace varnholt::kestrane::core {

struct MiniMapGeometry {
    float mapWidth = 200;
    float mapHeight = 200;
    float arenaWidth = 400;
    float arenaDepth = 400;
    float mapScale = 2;

    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 15;

    /// The map point (canvas units from its centre, y up) of a world offset from the origin.
    std::array<float, 2> GetMapPosition(const std::array<float, 3>& offset) const;
    /// The world point under a map point when the icons are turned by `panelAngle`
    /// degrees (anticlockwise on the screen); y is the origin's.
    std::array<float, 3> MapToWorldPosition(const std::array<float, 2>& mapPoint, float panelAngle,
                                            const std::array<float, 3>& origin) const;
    /// The origin that puts `target` at the map's centre at this zoom.
    std::array<float, 3> OriginFor(const std::array<float, 3>& target) const;

    static float ClampScale(float scale);
    /// A map point turned anticlockwise by `degrees` about the map's centre.
    static std::array<float, 2> Turn(const std::array<float, 2>& point, float degrees);
};

}  // namespace varnholt::kestrane::core
