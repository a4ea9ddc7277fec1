#pragma once
/// A light on its object. A directional light (the sun) shines along the object's +z
/// and may cast soft shadows; the first enabled one in hierarchy order is the sun, the
/// others add no light. Point lights shine from the object's position out to `range`;
/// the nearest few to each view are used.
///
/// Colours are sRGB; intensity is a plain multiplier (a noon sun is about 3).

#include <string>

#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

class Light : public Component {
public:
    static void Describe(Schema<Light>& schema);

    void Awake() override;

    bool Directional() const { return directional_; }
    void SetDirectional(bool directional) { directional_ = directional; }

    Vec3 color{1, 0.95f, 0.85f};
    float intensity = 1;
    /// Point lights: the distance at which their light has faded smoothly to nothing.
    float range = 10;
    bool castShadows = true;
    /// Directional lights: how far from the eye shadows reach.
    float shadowDistance = 40;
    /// Directional lights: blur radius of the shadow edge, in shadow-map texels.
    float shadowSoftness = 2.5f;

private:
    std::string type_ = "directional";
    bool directional_ = true;
};

}  // namespace stage
