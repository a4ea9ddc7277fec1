#pragma once
/// The light of the world around a scene: the sky's colours and clouds (drawn by
/// cameras that clear to the sky, and the ambient light from above, greyed by the
/// clouds), the ground's colour (ambient light from below) and the exposure of the tone
/// mapping. One per scene; without one the renderer uses these defaults. Colours are sRGB.

#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

class Environment : public Component {
public:
    static void Describe(Schema<Environment>& schema);

    Vec3 skyColor{0.36f, 0.55f, 0.85f};
    Vec3 horizonColor{0.75f, 0.82f, 0.9f};
    Vec3 groundColor{0.32f, 0.28f, 0.24f};
    /// Multiplies the ambient light from sky and ground.
    float ambientIntensity = 0.6f;
    /// Multiplies all light before tone mapping.
    float exposure = 1;
    /// 0 a clear sky, 1 overcast.
    float cloudCover = 0.35f;
    /// The lit side of the clouds; their undersides are darker.
    Vec3 cloudColor{0.96f, 0.96f, 0.98f};
    /// Larger makes smaller clouds.
    float cloudScale = 1.2f;
    /// How fast the clouds drift, in cloud patterns a game second along x and z.
    Vec2 cloudWind{0.004f, 0.0015f};
};

}  // namespace stage
