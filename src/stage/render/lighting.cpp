/*
 * Works out ambient sky light and picks the point lights for one view. The selection drops lights
 * that cannot touch the view, ranks the rest and copies out the best few.
 */
#include "stage/render/lighting.h"

#include <algorithm>

#include "stage/render/view.h"

namespace stage {

Vec3 AmbientSky(const SceneLighting& lighting) {
    // Full cover goes 70% of the way to the overcast grey: a sky channel of 0.2 under white cloud
    // becomes 0.2 + (0.75 - 0.2) * 0.7 = 0.585.
    const Vec3 overcast = lighting.cloudColor * 0.75f;
    return lighting.sky + (overcast - lighting.sky) * (lighting.cloudCover * 0.7f);
}

std::vector<PointLight> SelectPointLights(std::span<const PointLight> lights, const View& view,
                                          std::size_t most) {
    const Frustum frustum(view.ViewProjection());
    struct Candidate {
        float reach;  // from the eye to the edge of the light's range; 0 inside it
        float brightness;
        const PointLight* light;
    };
    std::vector<Candidate> candidates;
    for (const PointLight& light : lights) {
        // Written negated so that a NaN range is dropped too.
        if (!(light.range > 0))
            continue;
        const Bounds reachBox{light.position - Vec3(light.range), light.position + Vec3(light.range)};
        if (!frustum.Intersects(reachBox))
            continue;
        const float reach = std::max(0.0f, glm::length(light.position - view.eye) - light.range);
        candidates.push_back({reach, light.color.r + light.color.g + light.color.b, &light});
    }
    // Lights around the eye share reach 0, so brightness ranks them; full ties keep their input
    // order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.reach != b.reach ? a.reach < b.reach : a.brightness > b.brightness;
    });
    std::vector<PointLight> chosen;
    for (std::size_t i = 0; i < candidates.size() && i < most; ++i)
        chosen.push_back(*candidates[i].light);
    return chosen;
}

}  // namespace stage
