#pragma once
/// The camera that follows play: every frame it turns its angles, zoom distance and
/// target position into the camera's pose, each smoothed at its own rate. It orbits
/// about a camera target that rests `heightAboveArena` above the map, zooms between 10
/// and 250 from it, and pans the target over the arena within `positionMin` to
/// `positionMax` of its parent's origin in x and z. Angles are degrees (positive pitch
/// looks down), distances world units, rates per second.
///
/// It sits on the game camera's object beside the game camera component; the gesture
/// components drive it, and circles, flights and resets pause it.

#include <array>

#include "camera/camera_events.h"
#include "camera/camera_orbit_controller.h"
#include "camera/camera_orbit_zoom_pan_controller.h"
#include "camera/camera_pan_controller.h"
#include "camera/camera_zoom_controller.h"
#include "camera/i_camera_orbit_helper.h"
#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "camera/i_camera_pan_helper.h"
#include "camera/i_camera_zoom_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Terrain;
}

namespace varnholt::core::stage {

class CameraHelper;
class CameraTargetHelper;

class CameraOrbitZoomPanHelper : public ::stage::Component,
                                 public ICameraOrbitZoomPanHelper,
                                 public ICameraOrbitHelper,
                                 public ICameraPanHelper,
                                 public ICameraZoomHelper {
public:
    /// The zoom distance never leaves this range, whatever distanceMin and distanceMax say.
    static constexpr float kZoomDistanceMin = 10;
    static constexpr float kZoomDistanceMax = 250;

    static void Describe(::stage::Schema<CameraOrbitZoomPanHelper>& schema);

    /// Finds the game camera on its object and, when none is set, a camera target.
    void Awake() override;
    /// The pose step, after the gestures of the frame.
    void LateUpdate() override;

    // The smoothing rates, tuned live by the debug sliders.
    float GetOrbitLerpSpeed() const { return orbitLerpSpeed_; }
    void SetOrbitLerpSpeed(float value) { orbitLerpSpeed_ = value; }
    float GetZoomLerpSpeed() const { return zoomLerpSpeed_; }
    void SetZoomLerpSpeed(float value) { zoomLerpSpeed_ = value; }
    float GetPanLerpSpeed() const { return panLerpSpeed_; }
    void SetPanLerpSpeed(float value) { panLerpSpeed_ = value; }

    // ICameraOrbitZoomPanHelper
    void Pause() override { cameraOrbitZoomController_.Pause(); }
    void UnPause() override { cameraOrbitZoomController_.UnPause(); }
    bool IsPaused() const { return cameraOrbitZoomController_.IsPaused(); }
    void UpdateCameraPositionRotation() override;
    void DoZoom(float deltaZoomDistance) override;
    void ZoomUpdate(float deltaZoomDistance) override;
    void DoPan(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ) override;
    void DoOrbit(float deltaX, float deltaY) override;
    /// The target's forward.
    void SetCameraTargetDirection(const std::array<float, 3>& forwardXYZ) override;

    // ICameraOrbitHelper
    void OrbitUpdate(float nextOrbitX, float nextOrbitY) override;
    float GetOrbitYMin() override { return yMinLimit_; }
    float GetOrbitYMax() override { return yMaxLimit_; }

    // ICameraPanHelper
    void PanUpdate(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ) override;

    // ICameraZoomHelper
    float GetZoomDistance() override { return currentDistance_; }
    float GetZoomDistanceMin() override { return distanceMin_; }
    float GetZoomDistanceMax() override { return distanceMax_; }

    /// After a game build and after a camera reset: the target is stood on the ground
    /// (raised by heightAboveArena) and that pose becomes its start pose; the angles and
    /// distance of the camera as it stands become the start angles and distance.
    void Init();
    /// Target, angles and distance back to those Init recorded.
    void Reset();
    /// A zoom that goes through while paused.
    void DoZoomNoPauseCheck(float deltaZoomDistance);
    /// Glides the target to (x, y, z) at `lerpSpeed` (fraction of the way per second),
    /// then raises OnLerpToComplete.
    void LerpToPosition(float x, float y, float z, float lerpSpeed);
    std::array<float, 3> GetCameraTargetRight();
    /// x and z limited to [positionMin, positionMax].
    std::array<float, 3> GetCappedPosition(float x, float y, float z) const;
    /// The point with y raised to at least the terrain's height there plus
    /// minHeightAboveTerrain; unchanged without a terrain.
    std::array<float, 3> GetTerrainHeightFromPosition(float x, float y, float z) const;

    CameraTargetHelper* GetCameraTarget() const { return cameraTarget_.Get(); }
    const CameraOrbitController& GetOrbitController() const { return cameraOrbitController_; }

    LerpToEventHandler OnLerpToComplete;

private:
    ::stage::Routine DoLerpToPosition(::stage::Vec3 to, float lerpSpeed);
    /// The smoothing fraction of a rate this frame, at most 1.
    float Blend(float rate) const;
    void TakeStartAngles();

    CameraOrbitZoomPanController cameraOrbitZoomController_;
    CameraOrbitController cameraOrbitController_;
    CameraPanController cameraPanController_;
    CameraZoomController cameraZoomController_;
    bool exclusiveMode_ = true;
    base::Ref<::stage::Terrain> terrain_;
    base::Ref<CameraTargetHelper> cameraTarget_;
    float yMinLimit_ = -20;
    float yMaxLimit_ = 80;
    float distanceMin_ = 0.5f;
    float distanceMax_ = 15;
    float minHeightAboveTerrain_ = 1;
    float currentDistance_ = 0;
    float positionMin_ = -100;
    float positionMax_ = 100;
    ::stage::Quat nextRotation_{1, 0, 0, 0};
    ::stage::Vec3 startAngles_{0, 0, 0};
    ::stage::Vec3 startForward_{0, 0, 1};
    float startDistance_ = 0;
    float heightAboveArena_ = 8;
    float orbitLerpSpeed_ = 2;
    float panLerpSpeed_ = 2;
    float zoomLerpSpeed_ = 3;
    base::Ref<CameraHelper> gameCamera_;
    ::stage::RoutineHandle lerpTo_;
};

/// The normalised linear blend of two rotations along the shorter way.
::stage::Quat Nlerp(::stage::Quat from, ::stage::Quat to, float t);

}  // namespace varnholt::core::stage
