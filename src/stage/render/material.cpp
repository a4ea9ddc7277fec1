/*
 * Binds material data to its fields, copies materials, keeps their named values and converts sRGB
 * colours to linear. The named values are a plain list searched in order, which suits a handful of
 * them.
 */
#include "stage/render/material.h"

#include <cmath>

namespace stage {

void MaterialParameter::Describe(Schema<MaterialParameter>& schema) {
    schema.Field("name", &MaterialParameter::name).Field("value", &MaterialParameter::value);
}

void Material::Describe(Schema<Material>& schema) {
    schema.Field("color", &Material::color)
        .Field("metallic", &Material::metallic)
        .Field("smoothness", &Material::smoothness)
        .Field("emission", &Material::emission)
        .Field("texture", &Material::texture)
        .Field("unlit", &Material::unlit)
        .Field("transparent", &Material::transparent)
        .Field("receiveShadows", &Material::receiveShadows)
        .Field("arenaMask", &Material::arenaMask)
        .Field("water", &Material::water)
        .Field("parameters", &Material::parameters);
}
const bool registered = RegisterAsset<Material>("Material");

// Copied field by field: a field added to the class must be added here too, or clones would fall
// back to its default.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->color = color;
    copy->metallic = metallic;
    copy->smoothness = smoothness;
    copy->emission = emission;
    copy->texture = texture;
    copy->unlit = unlit;
    copy->transparent = transparent;
    copy->receiveShadows = receiveShadows;
    copy->arenaMask = arenaMask;
    copy->water = water;
    copy->parameters = parameters;
    return copy;
}

// The first match wins, so a duplicate name later in the data is never read.
Vec4 Material::GetVector(std::string_view name) const {
    for (const MaterialParameter& p : parameters)
        if (p.name == name)
            return p.value;
    return {0, 0, 0, 0};
}

void Material::SetVector(std::string_view name, Vec4 value) {
    for (MaterialParameter& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    // Reached only when no entry has the name, so setting a value never adds a duplicate.
    parameters.push_back({std::string(name), value});
}

float SrgbToLinear(float value) {
    // The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214.
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Vec3 SrgbToLinear(Vec3 color) {
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b)};
}

}  // namespace stage
