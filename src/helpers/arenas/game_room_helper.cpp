/*
 * Adapts the room to an arena and keeps the room's camera in step with the game camera. Initialise
 * sets the water's centre, trims the background, rebuilds the terrain and then chooses which
 * camera clears to a colour. That last choice depends on the camera helper's Start having stacked
 * the game camera, since the stack decides which of the two is the base. After that, LateUpdate
 * copies the game camera's lens values each frame.
 */
#include "helpers/arenas/game_room_helper.h"

#include <algorithm>
#include <cmath>

#include "helpers/arenas/arena_helper.h"
#include "helpers/environment/vr_hide_object.h"
#include "stage/render/camera.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameRoomHelper>("GameRoomHelper") &&
                        ::stage::RegisterComponent<GameRoomCameraHelper>("GameRoomCameraHelper") &&
                        ::stage::RegisterComponent<GameRoomHideHelper>("GameRoomHideHelper");

/// The share of the arena's radius beyond which the board's background is hidden.
constexpr float kBackgroundReach = 0.95f;

::stage::Camera* FindGameCamera(::stage::Stage& stage) {
    ::stage::Object* object = stage.FindWithTag("MainCamera");
    // Null both when no object carries the tag and when the tagged object has no camera.
    return object ? object->GetComponent<::stage::Camera>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- room

void GameRoomHelper::Describe(::stage::Schema<GameRoomHelper>& schema) {
    schema.Field("terrainHolesMaterial", &GameRoomHelper::terrainHolesMaterial_)
        .Field("splatTextures", &GameRoomHelper::splatTextures_)
        .Field("terrain", &GameRoomHelper::terrain_)
        .Field("backgroundObjects", &GameRoomHelper::backgroundObjects_)
        .Field("backgrounds", &GameRoomHelper::backgrounds_)
        .Field("waterMaterial", &GameRoomHelper::waterMaterial_)
        .Field("adjustWater", &GameRoomHelper::adjustWater_)
        .Field("waterRenderer", &GameRoomHelper::waterRenderer_);
}

void GameRoomHelper::Initialise(ArenaHelper& arena, float arenaRadius) {
    // Only the first two components carry the centre. With adjustWater off, the material keeps the
    // centre it was given elsewhere.
    if (waterMaterial_ && adjustWater_) {
        const auto& centre = arena.WaterCenter();
        waterMaterial_->SetVector("_AlphaCenter", {centre[0], centre[1], 0, 0});
    }
    TrimBackground(arena, arenaRadius);
    EnableGameRoom();
    ClearGameCameraToColour();
}

// Distances are measured between world positions and ignore height. For a radius of 10 the reach
// is 9.5: a piece offset by 6 and 8 lies at 10 and is hidden, one offset by 6 and 7 lies at about
// 9.2 and stays.
void GameRoomHelper::TrimBackground(ArenaHelper& arena, float arenaRadius) {
    const ::stage::Vec3 centre = arena.Owner().GetTransform().Position();
    const float reach = kBackgroundReach * arenaRadius;
    for (const base::Ref<::stage::Object>& background : backgroundObjects_) {
        if (!background)
            continue;
        for (::stage::MeshRenderer* renderer :
             background->GetComponentsInChildren<::stage::MeshRenderer>(true)) {
            ::stage::Object& piece = renderer->Owner();
            // Shown first, so that a piece hidden for a smaller arena comes back when a larger one
            // is fitted.
            piece.SetActive(true);
            const VRHideObject* marker = piece.GetComponent<VRHideObject>();
            const ::stage::Vec3 at = piece.GetTransform().Position();
            const float distance = std::hypot(at.x - centre.x, at.z - centre.z);
            // A marker with useDistance set changes nothing: such a piece is judged by distance
            // like an unmarked one. Without useDistance the piece is hidden even at the centre.
            if ((marker && !marker->useDistance) || distance > reach)
                piece.SetActive(false);
        }
    }
}

void GameRoomHelper::EnableGameRoom() {
    if (terrain_) {
        ::stage::Object& ground = terrain_->Owner();
        // Material and surfaces are optional, and the terrain keeps its own where one is unset.
        // Both must be in place before the rebuild.
        if (terrainHolesMaterial_)
            if (auto* renderer = ground.GetComponent<::stage::MeshRenderer>())
                renderer->SetSharedMaterial(terrainHolesMaterial_);
        if (splatTextures_)
            terrain_->surfaces = *splatTextures_;
        terrain_->Rebuild();
        // Toggled after the rebuild, so the ground comes back on with its new surfaces, and ends
        // up active even if it was inactive before.
        ground.SetActive(false);
        ground.SetActive(true);
    }
    // This is the same material that received the water centre in Initialise, so the renderer
    // shows the adjusted fade.
    if (waterMaterial_ && waterRenderer_)
        waterRenderer_->SetSharedMaterial(waterMaterial_);
}

void GameRoomHelper::ClearGameCameraToColour() {
    ::stage::Camera* gameCamera = FindGameCamera(GetStage());
    // Without a game camera no clear mode is touched.
    if (!gameCamera)
        return;
    // Stacked on the room's camera, the game camera only clears depth: the stack's
    // base clears for it.
    const auto* roomCamera = GetStage().FindObjectOfType<GameRoomCameraHelper>();
    ::stage::Camera* base =
        roomCamera && roomCamera->GetStackedCamera() == gameCamera ? roomCamera->GetBaseCamera() : gameCamera;
    if (base)
        base->SetClearMode(::stage::ClearMode::Color);
}

// ---------------------------------------------------------------- room camera

::stage::Camera* GameRoomCameraHelper::GetBaseCamera() const {
    return Owner().GetComponent<::stage::Camera>();
}

void GameRoomCameraHelper::Start() {
    ::stage::Camera* own = GetBaseCamera();
    if (!own) {
        Log().Errorf("{}: the room camera has no Camera; the room is drawn by the game camera alone",
                     Owner().Path());
        return;
    }
    ::stage::Camera* gameCamera = FindGameCamera(GetStage());
    // The second test covers a room camera that itself carries the tag; it would otherwise be
    // stacked on itself and parented to its own object.
    if (!gameCamera || gameCamera == own)
        return;
    // The lower depth makes the room draw first: a game camera at 0 puts the room at -1. Clearing
    // only depth then keeps the room's picture behind the game's.
    gameCamera->SetClearMode(::stage::ClearMode::Depth);
    own->depth = gameCamera->depth - 1;
    Owner().SetParent(&gameCamera->Owner(), false);
    ::stage::Transform& pose = Owner().GetTransform();
    // Zero offset, no rotation and unit scale under the new parent give the room camera exactly
    // the game camera's pose, wherever it stood before.
    pose.SetLocalPosition({0, 0, 0});
    pose.SetLocalRotation(::stage::Quat(1, 0, 0, 0));
    pose.SetLocalScale({1, 1, 1});
    stacked_ = gameCamera;
    // Whatever lies within the game camera's reach it draws itself, over this one.
    own->farClip = std::max(own->farClip, gameCamera->farClip * 2);
    // With a game far plane of 300 and a room far plane of 500, the room's range becomes 300 to
    // 600. Doubling keeps the far plane beyond the near one.
    own->nearClip = gameCamera->farClip;
    // Copies the field of view at once instead of leaving it to the next update; it needs the
    // stacked camera set above.
    LateUpdate();
}

void GameRoomCameraHelper::LateUpdate() {
    ::stage::Camera* own = GetBaseCamera();
    // An unstacked room camera keeps its own lens settings.
    if (stacked_ && own) {
        // The combat view narrows the game camera's field; the room must follow it.
        own->fieldOfView = stacked_->fieldOfView;
        own->nearClip = stacked_->farClip;
    }
}

// ---------------------------------------------------------------- hidden pieces

void GameRoomHideHelper::Start() {
    Owner().SetActive(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
