#pragma once
/// The light a frame is drawn with, gathered from the scene's `Light` and `Environment`
/// components. Colours here are linear and already multiplied by their intensities.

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
};

}  // namespace stage
