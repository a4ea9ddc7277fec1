/*
 * Switches map tiles and water between the mask material and their normal ones, and moves the
 * mask's circle to the arena. Each switch collects the tiles again, so tiles loaded since the last
 * one are included. The circle lives in the mask material itself, so HandleArenaEnable and
 * GetArenaRadius work on whichever material GetMaskMaterial picks, whether or not the mask is on.
 */
#include "helpers/environment/terrain_mask_helper.h"

#include "helpers/arenas/arena_helper.h"
#include "helpers/arenas/game_room_helper.h"
#include "helpers/environment/vr_hide_object.h"
#include "helpers/input/map_input_mask.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// VRHideObject has no source file of its own, so its registration sits here.
const bool registered = ::stage::RegisterComponent<TerrainMaskHelper>("TerrainMaskHelper") &&
                        ::stage::RegisterComponent<VRHideObject>("VRHideObject");
}

void TerrainMaskHelper::Describe(::stage::Schema<TerrainMaskHelper>& schema) {
    schema.Field("maskMaterial", &TerrainMaskHelper::maskMaterial_)
        .Field("standaloneMaskMaterial", &TerrainMaskHelper::standaloneMaskMaterial_)
        .Field("terrainMaterial", &TerrainMaskHelper::terrainMaterial_)
        .Field("waterRenderer", &TerrainMaskHelper::waterRenderer_);
}

void TerrainMaskHelper::Awake() {
    gameRoom_ = GetStage().FindObjectOfType<GameRoomHelper>(true);
}

void TerrainMaskHelper::Start() {
    GetMapTilesAll();
}

std::vector<MapInputMask*> TerrainMaskHelper::GetMapTilesAll() {
    std::vector<MapInputMask*> tiles = GetStage().FindObjectsOfType<MapInputMask>(true);
    // The member keeps references to the tiles, while the caller gets plain pointers for immediate
    // use.
    mapInputMasks_.assign(tiles.begin(), tiles.end());
    return tiles;
}

void TerrainMaskHelper::Enable() {
    const std::shared_ptr<::stage::Material>& material = GetMaskMaterial();
    // Leaving before the flag is set keeps IsEnabled false when nothing could be masked.
    if (!material)
        return;
    enabled_ = true;
    for (MapInputMask* tile : GetMapTilesAll())
        tile->Enable(material);
    if (waterRenderer_)
        waterRenderer_->SetSharedMaterial(material);
}

void TerrainMaskHelper::Disable() {
    enabled_ = false;
    for (MapInputMask* tile : GetMapTilesAll())
        tile->Disable(terrainMaterial_);
    if (!gameRoom_)  // a mask that woke before the game room's scene loaded
        gameRoom_ = GetStage().FindObjectOfType<GameRoomHelper>(true);
    // Without a game room or a water material the water keeps what it draws with now.
    if (waterRenderer_ && gameRoom_ && gameRoom_->GetWaterMaterial())
        waterRenderer_->SetSharedMaterial(gameRoom_->GetWaterMaterial());
}

void TerrainMaskHelper::HandleArenaEnable(ArenaHelper& arena) {
    const std::shared_ptr<::stage::Material>& maskMaterial = GetMaskMaterial();
    if (!maskMaterial) {
        Log().Errorf("{}: the terrain mask has no mask material; the arena {} is not masked", Owner().Path(),
                     arena.GetName());
        return;
    }
    const auto& center = arena.GameRoomCenter();
    // The ground plane is x and z, packed into the first two components: a centre of (12, 3, -5)
    // is stored as (12, -5, 0, 0).
    maskMaterial->SetVector("_Arena_Center", {center[0], center[2], 0, 0});
}

float TerrainMaskHelper::GetArenaRadius() const {
    const std::shared_ptr<::stage::Material>& maskMaterial = GetMaskMaterial();
    return maskMaterial ? maskMaterial->GetFloat("_Arena_Radius") : 0.0f;
}

}  // namespace varnholt::kestrane::core::stage_helpers
