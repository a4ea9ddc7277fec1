#include "helpers/environment/terrain_mask_helper.h"

#include "helpers/arenas/arena_helper.h"
#include "helpers/environment/vr_hide_object.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<TerrainMaskHelper>("TerrainMaskHelper") &&
                        ::stage::RegisterComponent<VRHideObject>("VRHideObject");
}

void TerrainMaskHelper::Describe(::stage::Schema<TerrainMaskHelper>& schema) {
    schema.Field("maskMaterial", &TerrainMaskHelper::maskMaterial_);
}

void TerrainMaskHelper::HandleArenaEnable(ArenaHelper& arena) {
    if (!maskMaterial_) {
        Log().Errorf("{}: the terrain mask has no mask material; the arena {} is not masked", Owner().Path(),
                     arena.GetName());
        return;
    }
    const auto& center = arena.GameRoomCenter();
    maskMaterial_->SetVector("_Arena_Center", {center[0], center[2], 0, 0});
}

float TerrainMaskHelper::GetArenaRadius() const {
    return maskMaterial_ ? maskMaterial_->GetFloat("_Arena_Radius") : 0.0f;
}

}  // namespace varnholt::kestrane::core::stage_helpers
