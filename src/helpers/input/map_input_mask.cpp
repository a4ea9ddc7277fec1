#include "helpers/input/map_input_mask.h"

#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"

namespace {
const bool registered = ::stage::RegisterComponent<MapInputMask>("MapInputMask");
}  // namespace

void MapInputMask::Enable(std::shared_ptr<::stage::Material> terrainMaskMaterial) {
    if (!terrainMaskMaterial)
        return;
    if (ground_.empty()) {
        auto* own = GetComponent<::stage::MeshRenderer>();
        if (!own || own->MaterialCount() == 0)
            return;
        const std::shared_ptr<::stage::Material> groundMaterial = own->SharedMaterial();
        for (::stage::MeshRenderer* renderer : Owner().GetComponentsInChildren<::stage::MeshRenderer>(true))
            if (renderer->MaterialCount() > 0 && renderer->SharedMaterial() == groundMaterial)
                ground_.emplace_back(renderer, groundMaterial);
    }
    for (auto& [renderer, own] : ground_)
        if (renderer)
            renderer->SetSharedMaterial(terrainMaskMaterial);
}

void MapInputMask::Disable(std::shared_ptr<::stage::Material> defaultMaterial) {
    for (auto& [renderer, own] : ground_)
        if (renderer)
            renderer->SetSharedMaterial(defaultMaterial ? defaultMaterial : own);
}
