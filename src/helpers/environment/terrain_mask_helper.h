#pragma once
/// The arena mask of a map's terrain: the mask material (one with `arenaMask`, shared
/// by every renderer drawing the arena's ground) dims what lies outside the circle of
/// its "_Arena_Center" and "_Arena_Radius". Enabling an arena centres the circle on the
/// arena's place in the game room; the radius stays as the material sets it, and the
/// game room trims its background to it.

#include <memory>

#include "stage/render/material.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;

class TerrainMaskHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TerrainMaskHelper>& schema);

    /// Sets "_Arena_Center" to the arena's game-room centre (x, z).
    void HandleArenaEnable(ArenaHelper& arena);
    /// "_Arena_Radius" of the mask material, in world units; 0 without a material.
    float GetArenaRadius() const;
    const std::shared_ptr<::stage::Material>& GetMaskMaterial() const { return maskMaterial_; }

private:
    std::shared_ptr<::stage::Material> maskMaterial_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
