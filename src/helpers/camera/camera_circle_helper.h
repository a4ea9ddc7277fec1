#pragma once
/// Circles the camera of its object about a centre (`CameraCircleController`): the
/// endless preview circle of the set-up screens (-1, -1) and the opening sweep of a
/// game (one revolution, key at 325 degrees). It sits on the game camera's object and
/// moves that object; the orbit component there must be paused meanwhile.
///
/// The circle runs at the camera's start point on it, `circleHeightOffest` above the
/// centre, and keeps at least the orbit component's height above its terrain. Each
/// frame it advances by the frame's game time, unless `pause` is set.

#include <array>

#include "base/ref.h"
#include "camera/camera_circle_controller.h"
#include "camera/i_camera_circle_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::core::stage {

class CameraHelper;
class CameraOrbitZoomPanHelper;
class CircleCameraTargetHelper;

class CameraCircleHelper : public ::stage::Component, public ICameraCircleHelper {
public:
    static void Describe(::stage::Schema<CameraCircleHelper>& schema);

    /// Takes the centre (the one assigned, else the first in the scenes; none is a
    /// KestraneException), the game camera and the orbit component of this object.
    void Awake() override;
    void OnEnable() override;

    void StartCameraCircleAnimation(int revolutionCount, float degreesKey) override;
    void StopCameraCircleAnimation() override;
    /// Puts the field of view back to the circle's start value.
    void Reset() override;
    /// The camera's start point on the circle.
    std::array<float, 3> GetPosition() override { return circlePosition_; }
    void UpdatePosition(const std::array<float, 3>& position) override;
    /// Looks at the centre.
    void UpdateRotation() override;
    std::array<float, 3> GetForward() override;
    std::array<float, 3> GetCirclePosition() override;
    float GetDegreesPerDecond() override { return degreesPerSecond_; }
    void HandleCircleStart() override { onCircleStart_.Raise(); }
    void HandleCircleComplete() override { onCircleComplete_.Raise(); }
    CameraCircleEventHandler& OnDegreesKey() override { return onDegreesKey_; }
    CameraCircleEventHandler& OnCircleStart() override { return onCircleStart_; }
    CameraCircleEventHandler& OnCircleComplete() override { return onCircleComplete_; }

    /// The start point: where the camera is, `circleHeightOffest` above the centre.
    void InitCameraPosition();
    void AddDegrees(float angleDelta) { cameraCircleController_.AddDegrees(angleDelta); }
    /// Does nothing: the circle keeps the radius it started with.
    void RefreshRadius(const std::array<float, 3>& cameraXYZ) {
        cameraCircleController_.RefreshRadius(cameraXYZ);
    }

    /// The camera's angle about the centre, in degrees.
    float CurrentDegrees() const { return cameraCircleController_.GetCurrentDegress(); }
    /// The camera's distance from the centre; 0 without a centre.
    float CurrentDistance() const;
    /// The unit direction from the centre to the camera: zero when the two coincide,
    /// the world forward axis without a centre.
    std::array<float, 3> CameraToTargetDirection() const;

    const CameraCircleController& GetController() const { return cameraCircleController_; }
    bool IsCircling() const;
    void SetPause(bool pause) { pause_ = pause; }
    void SetDegreesPerSecond(float degreesPerSecond) { degreesPerSecond_ = degreesPerSecond; }

private:
    ::stage::Routine DoCircle(int revolutionCount, float degreesKey);
    void SetCameraFieldOfView(float fov);

    CameraCircleController cameraCircleController_;
    base::Ref<CircleCameraTargetHelper> circleCameraTargetHelper_;
    base::Ref<CameraOrbitZoomPanHelper> cameraOrbitZoomPanHelper_;
    std::array<float, 3> circlePosition_{0, 0, 0};
    float degreesPerSecond_ = 10;
    bool pause_ = false;
    float circleHeightOffest_ = 85;
    float circleRadius_ = -1;
    base::Ref<CameraHelper> gameCameraHelper_;
    float startFOV_ = 60;
    ::stage::RoutineHandle circling_;
    CameraCircleEventHandler onCircleStart_;
    CameraCircleEventHandler onDegreesKey_;
    CameraCircleEventHandler onCircleComplete_;
};

}  // namespace varnholt::core::stage
