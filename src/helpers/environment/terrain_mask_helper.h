#pragma once
/// The terrain mask: while a unit is under input every map tile (each object with a
/// MapInputMask in the loaded scenes, inactive ones too) and the water draw with the
/// mask material, which dims what lies outside the arena's circle, so that the playable
/// arena stands out; afterwards they get their ground and water materials back.
///
/// The mask material (one with `arenaMask`) carries the circle as "_Arena_Center" and
/// "_Arena_Radius". Enabling an arena centres the circle on the arena's place in the
/// game room; the radius stays as the material sets it, and the game room trims its
/// background to it.
///
/// Scene fields: "maskMaterial", "standaloneMaskMaterial" (when set, the one used and the
/// one that carries the circle), "terrainMaterial" (the tiles' ground material; without
/// it each tile gets back the one it had), "waterRenderer" (optional; it gets the game
/// room's water material back).

#include <memory>
#include <vector>

#include "base/ref.h"
#include "core/input/i_terrain_mask_helper.h"
#include "core/input/terrain_mask_controller.h"
#include "stage/render/material.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

class MapInputMask;

namespace stage {
class MeshRenderer;
}

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;
class GameRoomHelper;

class TerrainMaskHelper : public ::stage::Component, public ITerrainMaskHelper {
public:
    static void Describe(::stage::Schema<TerrainMaskHelper>& schema);

    /// Takes the game room, whose water material the water gets back.
    void Awake() override;
    /// Collects the tiles loaded so far.
    void Start() override;

    /// Every tile and the water take the mask material.
    void Enable() override;
    /// Every tile takes its ground material back, the water the game room's water.
    void Disable() override;
    /// Sets "_Arena_Center" to the arena's game-room centre (x, z).
    void HandleArenaEnable(ArenaHelper& arena);
    /// "_Arena_Radius" of the mask material, in world units; 0 without a material.
    float GetArenaRadius() const;
    /// The tiles of the loaded scenes, inactive ones included; collected afresh, since
    /// the map's scene loads after the game room's.
    std::vector<MapInputMask*> GetMapTilesAll();
    /// Does nothing: the tiles and the circle are taken when needed.
    void Initialise() {}
    /// The material the switch and the circle use: the standalone one when set.
    const std::shared_ptr<::stage::Material>& GetMaskMaterial() const {
        return standaloneMaskMaterial_ ? standaloneMaskMaterial_ : maskMaterial_;
    }
    bool IsEnabled() const { return enabled_; }

private:
    [[maybe_unused]] TerrainMaskController terrainMaskController_;
    std::shared_ptr<::stage::Material> maskMaterial_;
    std::shared_ptr<::stage::Material> standaloneMaskMaterial_;
    std::shared_ptr<::stage::Material> terrainMaterial_;
    base::Ref<::stage::MeshRenderer> waterRenderer_;
    std::vector<base::Ref<MapInputMask>> mapInputMasks_;
    base::Ref<GameRoomHelper> gameRoom_;
    bool enabled_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
