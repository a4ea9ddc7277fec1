#pragma once
/// The light a frame is drawn with, gathered from the scene's `Light` and `Environment`
/// components. Colours here are linear and already multiplied by their intensities.

#include <cstddef>
#include <span>
#include <vector>

#include "stage/world/math.h"

namespace stage {

struct PointLight {
    Vec3 position{0, 0, 0};
    float range = 10;
    Vec3 color{1, 1, 1};
};

struct SceneLighting {
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // the way the light travels, length 1
    Vec3 sunColor{0, 0, 0};
    bool sunShadows = false;
    float shadowDistance = 40;
    float shadowSoftness = 2.5f;
    std::vector<PointLight> points;
    Vec3 sky{0.13f, 0.27f, 0.69f};
    Vec3 horizon{0.53f, 0.64f, 0.79f};
    Vec3 ground{0.08f, 0.06f, 0.05f};
    float ambient = 0.6f;
    float exposure = 1;
    /// The sky's clouds: cover 0 (clear) to 1 (overcast), the colour of their lit side,
    /// the size of their pattern (larger is finer) and how far the wind has carried it.
    float cloudCover = 0;
    Vec3 cloudColor{1, 1, 1};
    float cloudScale = 1.2f;
    Vec2 cloudOffset{0, 0};
    /// Game seconds, for surfaces that move with time (water).
    float time = 0;
};

struct View;

/// The ambient light from above: the sky's colour, greyed where clouds cover it.
Vec3 AmbientSky(const SceneLighting& lighting);

/// The point lights that light `view`, at most `most`: those whose reach touches the
/// view's volume, the ones that reach nearest to the eye first (the brighter first
/// among equals), so a flash beside the camera wins over a lamp far off.
std::vector<PointLight> SelectPointLights(std::span<const PointLight> lights, const View& view,
                                          std::size_t most);

}  // namespace stage
