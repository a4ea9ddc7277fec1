#pragma once
/// One arena of a map: a playing field under one object of a map scene, with its
/// builders, its preview camera circle and its orbit camera below it. Enabling it for
/// a set-up screen fits it into the game room (loaded once, "gaming_room_mobile", and
/// kept) and then hides the screen's load progress.

#include <array>
#include <string>

#include "core/arenas/i_arena_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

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

    const std::array<float, 3>& GameRoomScale() const { return gameRoomScale_; }
    const std::array<float, 3>& GameRoomCenter() const { return gameRoomCenter_; }
    const std::array<float, 2>& WaterCenter() const { return waterCenter_; }

private:
    ::stage::Routine FitIntoGameRoom(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI);

    int arenaIndex_ = 0;
    std::string arenaName_;
    std::array<float, 3> gameRoomScale_{1, 1, 1};
    std::array<float, 3> gameRoomCenter_{};
    std::array<float, 2> waterCenter_{};
    base::Ref<::varnholt::core::ICameraCircleHelper> cameraCircleHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
