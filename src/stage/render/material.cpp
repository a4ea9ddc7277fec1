#include "stage/render/material.h"

#include <cmath>

namespace stage {

void Material::Describe(Schema<Material>& schema) {
    schema.Field("color", &Material::color)
        .Field("metallic", &Material::metallic)
        .Field("smoothness", &Material::smoothness)
        .Field("emission", &Material::emission)
        .Field("texture", &Material::texture)
        .Field("unlit", &Material::unlit)
        .Field("transparent", &Material::transparent)
        .Field("receiveShadows", &Material::receiveShadows);
}
const bool registered = RegisterAsset<Material>("Material");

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
    copy->vectors = vectors;
    return copy;
}

float Material::GetFloat(std::string_view name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? 0.0f : it->second.x;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = vectors.find(name);
    if (it == vectors.end())
        vectors.emplace(std::string(name), Vec4(value, 0, 0, 0));
    else
        it->second = Vec4(value, 0, 0, 0);
}

float SrgbToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Vec3 SrgbToLinear(Vec3 color) {
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b)};
}

}  // namespace stage
