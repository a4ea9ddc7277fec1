#pragma once
/// One arena of a map: a playing field under one object of a map scene, with its
/// builders, its preview camera circle and its orbit camera below it. Enabling it for
/// a set-up screen fits it into the game room (loaded once, "gaming_room_mobile", and
/// kept): the terrain mask is centred on it, the room's background is trimmed to the
/// mask's circle and the room's anchor takes the arena's room centre and scale; then
/// the screen's load progress is hidden.

#include <array>
#include <string>

#include "core/arenas/i_arena_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Camera;
}

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class TerrainMaskHelper;

/// Below each arena: its local x and z scales are the playable square.
class ArenaBoundary : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ArenaBoundary>& schema);
    /// arenaSize, or 200 when it is negative (unset).
    float GetArenaSize() const { return arenaSize_ < 0 ? 200.0f : arenaSize_; }

private:
    float arenaSize_ = -1;
};

class ArenaHelper : public ::stage::Component, public IArenaHelper {
public:
    static constexpr const char* kGameRoomScene = "gaming_room_mobile";

    static void Describe(::stage::Schema<ArenaHelper>& schema);

    /// Finds the camera circle below; "The Camera Circle Helper was not found in the
    /// scene." when there is none.
    void Awake() override;

    int GetArenaIndex() override { return arenaIndex_; }
    /// The mean of the boundary's local x and z scales; 0 without a boundary.
    float GetArenaSize() override;
    std::string GetName() override { return arenaName_; }
    void Enable(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI) override;
    void Disable() override;
    base::Ref<::varnholt::core::ICameraCircleHelper> GetCameraCircleHelper() override {
        return cameraCircleHelper_;
    }
    void StartPreviewCameraAnimation() override;
    void StopPreviewCameraAnimation() override;
    base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper> GetCameraOrbitZoomPanHelper() override;
    void Destroy() override;

    /// The game camera below the arena; "The Camera Helper was not found in the scene."
    /// when there is none.
    base::Ref<::varnholt::core::ICameraHelper> GetCameraHelper();
    /// The first engine camera below the arena (inactive ones too), which the set-up
    /// screen draws into its preview; null when there is none.
    ::stage::Camera* GetArenaCamera();
    TerrainMaskHelper* GetTerrainMaskHelper() const { return terrainMaskHelper_.Get(); }

    const std::array<float, 3>& GameRoomScale() const { return gameRoomScale_; }
    const std::array<float, 3>& GameRoomCenter() const { return gameRoomCenter_; }
    const std::array<float, 2>& WaterCenter() const { return waterCenter_; }

    /// Scatters copies of the decoration template over a `decorationSize` box centred
    /// on the arena, chunk by chunk (3 x 3 chunks, each under its own "Chunk Root N"),
    /// on a grid of `decorationStep` x the size, each grid point taken with a chance of
    /// 0.04 and stood on the map's surface. One copy a frame. Draws from the stage's
    /// random generator.
    ::stage::Routine PlaceObstaclesScattered();

private:
    ::stage::Routine FitIntoGameRoom(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI);
    void MakeArenaSceneActive();
    void PlaceDecoration(::stage::Object& chunk, float x, float z, float boundaryHeight);

    // The two detail biases and the picture are for the set-up screens and the
    // renderer's settings; the arena itself does not read them.
    float arenaLodBias_ = 0.2f;
    int arenaIndex_ = 0;
    std::string arenaName_;
    std::string arenaTexture_;
    std::array<float, 3> decorationSize_{};
    float decorationStep_ = 0.5f;
    /// A template name ("templates/NAME.json").
    std::string decorationTemplate_;
    base::Ref<::varnholt::core::ICameraCircleHelper> cameraCircleHelper_;
    float defaultArenaLoadBias_ = 1;
    std::array<float, 3> gameRoomScale_{1, 1, 1};
    std::array<float, 3> gameRoomCenter_{};
    std::array<float, 2> waterCenter_{};
    base::Ref<TerrainMaskHelper> terrainMaskHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
