#pragma once
/// How a surface looks: a data asset ("assets/materials/red_team.json" with
/// {"type": "Material", "fields": {...}}) shared by every renderer that names it. A
/// renderer that changes its own look (a team colour, a fade) takes a copy through
/// `MeshRenderer::MaterialAt`, so the shared asset stays as it was.
///
/// Colours are written as sRGB with alpha (0 to 1) and lit in linear space.

#include <memory>
#include <string>
#include <vector>

#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {

struct MaterialParameter {
    static void Describe(Schema<MaterialParameter>& schema);
    std::string name;
    Vec4 value{0, 0, 0, 0};
};

class Material : public DataAsset {
public:
    static void Describe(Schema<Material>& schema);

    /// A new material that looks like this one, for one renderer to change.
    std::shared_ptr<Material> Clone() const;

    Vec4 color{1, 1, 1, 1};
    /// 0 dielectric (paint, plastic), 1 metal.
    float metallic = 0;
    /// 0 matt, 1 mirror-like; glossy team paint sits near 0.8.
    float smoothness = 0.5f;
    /// Light of its own (sRGB), added after lighting.
    Vec3 emission{0, 0, 0};
    /// A picture under the content root multiplied with `color` ("textures/grass.png"); empty for none.
    std::string texture;
    /// Ignores lights and shadows: markers, masks.
    bool unlit = false;
    /// Blended over what is behind it (alpha from `color`), drawn after opaque surfaces,
    /// farthest first, without writing depth.
    bool transparent = false;
    /// Lit by the sun's shadow.
    bool receiveShadows = true;
    /// Shows the arena: outside the circle of the "_Arena_Center" (x, z) and
    /// "_Arena_Radius" parameters the surface is dimmed, with a bright rim on the circle.
    bool arenaMask = false;
    /// A water surface: small waves move over it with the game clock, it mirrors the
    /// sky more the flatter it is seen, and it fades out towards its shore: solid within
    /// "_AlphaRadius" x of the "_AlphaCenter" (x, z), gone at "_AlphaRadius" y (no fade
    /// while y is 0). Best drawn transparent.
    bool water = false;

    /// Named values for effects and callers that read them ("_Arena_Radius"); in data
    /// `"parameters": [{"name": "_Arena_Radius", "value": [40, 0, 0, 0]}]`. A float is
    /// the first of the four numbers.
    std::vector<MaterialParameter> parameters;
    /// The value of `name`, or zeros when it has none.
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
};

/// sRGB to linear for one colour channel value in [0, 1].
float SrgbToLinear(float value);
Vec3 SrgbToLinear(Vec3 color);

}  // namespace stage
