/*
 * Swaps the renderer's material for a mask and later puts back the caller's default, or else the
 * material saved by the first Enable.
 */
#include "helpers/input/map_input_mask.h"

#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"

namespace {
const bool registered = ::stage::RegisterComponent<MapInputMask>("MapInputMask");
}  // namespace

void MapInputMask::Enable(std::shared_ptr<::stage::Material> terrainMaskMaterial) {
    auto* renderer = GetComponent<::stage::MeshRenderer>();
    if (!renderer || !terrainMaskMaterial)
        return;
    // Saved only once, so a second Enable without a Disable between does not take the mask for the
    // object's own material.
    if (!ownMaterial_ && renderer->MaterialCount() > 0)
        ownMaterial_ = renderer->SharedMaterial();
    renderer->SetSharedMaterial(std::move(terrainMaskMaterial));
}

void MapInputMask::Disable(std::shared_ptr<::stage::Material> defaultMaterial) {
    auto* renderer = GetComponent<::stage::MeshRenderer>();
    if (!renderer)
        return;
    if (!defaultMaterial)
        defaultMaterial = ownMaterial_;
    if (defaultMaterial)
        renderer->SetSharedMaterial(std::move(defaultMaterial));
}
