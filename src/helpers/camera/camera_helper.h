#pragma once
/// The game camera: the component on the camera object of a game that owns the engine
/// camera, registers itself as the game camera, sets the per-layer cull distances,
/// places the camera behind the player's team when a game has been built and glides it
/// back there when the player asks for a camera reset. Its gesture input is the
/// component in `touchCameraInputHelper` (the scene picks the mouse or touch variant).
///
/// Positions are world x, y, z; angles Euler degrees, each in [0, 360).

#include <array>
#include <vector>

#include "base/ref.h"
#include "camera/camera_events.h"
#include "camera/i_camera_helper.h"
#include "camera/i_game_camera_setup_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Camera;
class Collider;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {
class GameManagerHelper;
class MousePlayerCameraInputHelper;
class PlayerCameraInputHelper;
}  // namespace varnholt::kestrane::core::stage_helpers

namespace varnholt::core::stage {

class CameraOrbitZoomPanHelper;

class CameraHelper : public ::stage::Component, public ICameraHelper, public IGameCameraSetupHelper {
public:
    static void Describe(::stage::Schema<CameraHelper>& schema);

    /// Registers as the game camera; needs the game manager, an assigned gesture input
    /// and an engine camera on its object, else raises.
    void Awake() override;
    /// Records the near clip plane, switches the camera on and sets the cull distances.
    void Start() override;
    /// The gestures follow the pointer in use: the mouse's for a mouse, the touch
    /// gestures once the player touches the screen.
    void Update() override;

    // ICameraHelper
    base::Ref<::varnholt::kestrane::core::IPlayerCameraInputHelper> GetCameraInputHelper() override;
    std::array<float, 3> GetPosition() override;
    /// Glides the camera in 2 s to the active team's start view, gestures off
    /// meanwhile; then OnResetComplete. Logs and does nothing without a turn order, an
    /// active team, the orbit component or the camera target.
    void Reset() override;
    CameraHelperEventHandler& OnResetComplete() override { return onResetComplete_; }
    bool IsCombatMode() override { return combatMode_; }

    /// After a game build: the target above the team, looking at the arena's centre;
    /// with reset the camera cameraStartDistance behind it; then the start pose.
    void Initialise(base::Ref<::varnholt::kestrane::core::ITeamHelper> playerTeam, bool reset) override;

    /// The engine camera on and off.
    void Enable();
    void Disable();
    ::stage::Camera* GetCamera() const { return gameCamera_.Get(); }
    void SetComabatMode(bool combatMode) { combatMode_ = combatMode; }
    void ResetNearClipPlane();
    std::array<float, 3> GetCameraTargetStartPosition() const {
        return ::stage::ToArray(targetStartPosition_);
    }
    std::array<float, 3> GetCameraStartPosition() const { return ::stage::ToArray(cameraStartPosition_); }
    std::array<float, 3> GetCameraStartAngles() const { return ::stage::ToArray(cameraStartAngles_); }

    /// Colliders within 25 of the camera when the last flight arrived.
    const std::vector<base::Ref<::stage::Collider>>& GetNearbyObjects() const { return nearbyObjects_; }
    void SetNearbyObjects(std::vector<base::Ref<::stage::Collider>> colliders) {
        nearbyObjects_ = std::move(colliders);
    }

    // The field of view and near plane follow the flight component alone: these calls
    // of the circle, the zoom and the flights leave the camera as it is.
    void SetFieldOfView(float) {}
    void ResetFieldOfView() {}
    void HandleZoom(float) {}
    void SetComabatNearClipPlane() {}

private:
    /// The start pose from the target's current pose.
    void TakeStartPose();
    void FollowPointerSource();
    ::stage::Routine DoReset();

    base::Ref<::varnholt::kestrane::core::stage_helpers::MousePlayerCameraInputHelper>
        mouseCameraInputHelper_;
    base::Ref<::varnholt::kestrane::core::stage_helpers::PlayerCameraInputHelper> touchCameraInputHelper_;
    float combatNearClipPlane_ = -1;
    float obstacleLayerCullDistance_ = 750;
    float faunaLayerCullDistance_ = 100;
    float mapLayerCullDistance_ = 450;
    float cameraStartDistance_ = 65;
    float combatFOV_ = 50;
    base::Ref<::varnholt::kestrane::core::stage_helpers::GameManagerHelper> gameManagerHelper_;
    base::Ref<CameraOrbitZoomPanHelper> cameraOrbitZoomPanHelper_;
    base::Ref<::varnholt::kestrane::core::stage_helpers::PlayerCameraInputHelper> playerCameraInputHelper_;
    base::Ref<::stage::Camera> gameCamera_;
    float fieldOfView_ = 60;
    ::stage::Vec3 cameraStartPosition_{0, 0, 0};
    ::stage::Vec3 cameraStartAngles_{0, 0, 0};
    ::stage::Vec3 targetStartPosition_{0, 0, 0};
    CameraHelperEventHandler onResetComplete_;
    float startNearClipPlane_ = 0.3f;
    std::vector<base::Ref<::stage::Collider>> nearbyObjects_;
    float onZoomFoVDelta_ = 0.5f;
    bool combatMode_ = false;
};

}  // namespace varnholt::core::stage
