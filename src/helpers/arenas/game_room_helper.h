#pragma once
/// The game room around the arena in play: a table whose board is a sea (the water and
/// the room terrain, its bed and shores) with the arena as an island in it, and the
/// room beyond. Fitting an arena in centres the water's fade on the arena, trims the
/// board's background pieces to the arena's circle, redraws the room terrain and
/// makes the frame start from a solid colour.

#include <memory>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "stage/render/material.h"
#include "stage/render/terrain.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Camera;
class MeshRenderer;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;

class GameRoomHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRoomHelper>& schema);

    /// `arenaRadius` in world units, from the terrain mask. Background pieces farther
    /// than 0.95 of it from the arena (in x and z), and those marked hidden without
    /// distance, are hidden; the others are shown.
    void Initialise(ArenaHelper& arena, float arenaRadius);
    const std::shared_ptr<::stage::Material>& GetWaterMaterial() const { return waterMaterial_; }
    /// Redraws the room terrain with its surfaces and material, then puts the water
    /// material on the water renderer.
    void EnableGameRoom();

private:
    void TrimBackground(ArenaHelper& arena, float arenaRadius);
    void ClearGameCameraToColour();

    std::shared_ptr<::stage::Material> terrainHolesMaterial_;
    /// The room terrain's painted surfaces; its own when unset.
    std::optional<::stage::TerrainSurfaces> splatTextures_;
    base::Ref<::stage::Terrain> terrain_;
    std::vector<base::Ref<::stage::Object>> backgroundObjects_;
    /// The room's backdrop (walls, shelves, lamps), never trimmed.
    std::vector<base::Ref<::stage::Object>> backgrounds_;
    std::shared_ptr<::stage::Material> waterMaterial_;
    bool adjustWater_ = false;
    base::Ref<::stage::MeshRenderer> waterRenderer_;
};

/// The room's own camera. With a game camera in play (the camera tagged "MainCamera")
/// it rides on it, with the same pose and field of view, and draws first: the game
/// camera is stacked on it, clearing only depth. It then draws only what lies beyond the
/// game camera's far plane, since the game camera draws everything nearer over it.
/// Alone it shows the room from where it stands.
class GameRoomCameraHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRoomCameraHelper>&) {}

    void Start() override;
    void LateUpdate() override;
    /// The game camera stacked on this one; null before start or without one.
    ::stage::Camera* GetStackedCamera() const { return stacked_.Get(); }
    /// The camera on this object.
    ::stage::Camera* GetBaseCamera() const;

private:
    base::Ref<::stage::Camera> stacked_;
};

/// Hides its object at its first frame: pieces of the room seen only while editing.
class GameRoomHideHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRoomHideHelper>&) {}
    void Start() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
