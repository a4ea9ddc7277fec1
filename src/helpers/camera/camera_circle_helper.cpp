/*
 * Runs a camera circle as a routine that feeds elapsed time to the circle controller once a frame.
 * The controller is given this component and the camera helper on enabling, and the start point,
 * centre, speed and radius when a circle starts. A revolution count of -1 runs until stopped,
 * while other counts end by restoring the field of view and raising completion.
 */
#include "helpers/camera/camera_circle_helper.h"

#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraCircleHelper>("CameraCircleHelper");

// Applies while circling; the end of a counted circle or a Reset puts back startFOV_.
constexpr float kCircleFieldOfView = 55;
}  // namespace

void CameraCircleHelper::Describe(::stage::Schema<CameraCircleHelper>& schema) {
    schema.Field("circleCameraTargetHelper", &CameraCircleHelper::circleCameraTargetHelper_)
        .Field("degreesPerSecond", &CameraCircleHelper::degreesPerSecond_)
        .Field("pause", &CameraCircleHelper::pause_)
        .Field("circleHeightOffest", &CameraCircleHelper::circleHeightOffest_)
        .Field("circleRadius", &CameraCircleHelper::circleRadius_);
}

void CameraCircleHelper::Awake() {
    if (!circleCameraTargetHelper_)
        circleCameraTargetHelper_ = GetStage().FindObjectOfType<CircleCameraTargetHelper>(true);
    if (!circleCameraTargetHelper_)
        throw ::varnholt::kestrane::core::stage_helpers::KestraneException(
            "The Circle Camera Target Helper was not found in the scene.");
    gameCameraHelper_ = GetComponent<CameraHelper>();
    cameraOrbitZoomPanHelper_ = GetComponent<CameraOrbitZoomPanHelper>();
    // A fixed value, not read from the camera, so Reset gives 60 whatever the camera showed
    // before.
    startFOV_ = 60;
    circlePosition_ = ::stage::ToArray(GetTransform().Position());
    // Five lower than InitCameraPosition would put it: with the centre at height 10 and an offset
    // of 85 this gives 90, against 95 there. An endless circle starts from this point unless
    // InitCameraPosition has run since.
    circlePosition_[1] = circleCameraTargetHelper_->GetTransform().Position().y + circleHeightOffest_ - 5;
}

void CameraCircleHelper::OnEnable() {
    cameraCircleController_.SetCameraCircleHelper(this);
    cameraCircleController_.SetCameraHelper(gameCameraHelper_.Get());
}

void CameraCircleHelper::InitCameraPosition() {
    circlePosition_ = ::stage::ToArray(GetTransform().Position());
    circlePosition_[1] = GetCirclePosition()[1] + circleHeightOffest_;
}

void CameraCircleHelper::StartCameraCircleAnimation(int revolutionCount, float degreesKey) {
    // Counted circles start from where the camera is now; an endless one keeps the stored start
    // point, wherever the camera has moved meanwhile.
    if (revolutionCount != -1)
        InitCameraPosition();
    if (degreesPerSecond_ == 0 && revolutionCount != -1)
        Log().Error("The camera circle of " + Owner().Path() +
                    " turns 0 degrees per second: it will never complete or reach its key.");
    cameraCircleController_.Initialize(circlePosition_, GetForward(), GetCirclePosition(), degreesPerSecond_,
                                       circleRadius_);
    SetCameraFieldOfView(kCircleFieldOfView);
    // Two routines at once would both drive the one controller, so the running one is stopped
    // first.
    StopRoutine(circling_);
    circling_ = StartRoutine(DoCircle(revolutionCount, degreesKey));
}

::stage::Routine CameraCircleHelper::DoCircle(int revolutionCount, float degreesKey) {
    float elapsed = 0;
    int revolutions = 0;
    for (;;) {
        // Tested before any movement, so a count of 0 completes at once without turning. After the
        // last revolution the completion comes on the following frame, when this test is reached
        // again.
        if (revolutionCount != -1 && (revolutionCount <= 0 || revolutions >= revolutionCount)) {
            SetCameraFieldOfView(startFOV_);
            HandleCircleComplete();
            co_return;
        }
        // While paused the routine goes on waiting frame by frame but adds no time, so the circle
        // resumes where it stood.
        if (!pause_) {
            elapsed += GetStage().GetClock().DeltaTime();
            cameraCircleController_.DoCircleAnimation(elapsed);
            // Raised on each unpaused frame while the total is at or past the key, so handlers
            // must bear repeats. A key of 0 or less, such as -1, turns it off.
            if (degreesKey > 0 && cameraCircleController_.TotalDegrees() >= degreesKey)
                onDegreesKey_.Raise();
            // At 10 degrees per second a revolution takes about 36 seconds. Time starts again from
            // zero, so what ran past the full turn is not carried over.
            if (cameraCircleController_.TotalDegrees() >= 360) {
                ++revolutions;
                elapsed = 0;
                cameraCircleController_.Reset();
            }
        }
        co_await ::stage::NextFrame{};
    }
}

// Raises no completion and leaves the circle's field of view in place; Reset is the call that
// restores it.
void CameraCircleHelper::StopCameraCircleAnimation() {
    StopRoutine(circling_);
    circling_ = {};
}

bool CameraCircleHelper::IsCircling() const {
    return circling_.IsRunning();
}

void CameraCircleHelper::Reset() {
    SetCameraFieldOfView(startFOV_);
}

void CameraCircleHelper::UpdatePosition(const std::array<float, 3>& position) {
    std::array<float, 3> p = position;
    // The orbit component has the last word on the point, which keeps the circle above its
    // terrain; without one the point is used as given.
    if (cameraOrbitZoomPanHelper_)
        p = cameraOrbitZoomPanHelper_->GetTerrainHeightFromPosition(p[0], p[1], p[2]);
    GetTransform().SetPosition(::stage::ToVec3(p));
}

void CameraCircleHelper::UpdateRotation() {
    if (circleCameraTargetHelper_)
        GetTransform().LookAt(circleCameraTargetHelper_->GetTransform().Position());
}

std::array<float, 3> CameraCircleHelper::GetForward() {
    return ::stage::ToArray(GetTransform().Forward());
}

float CameraCircleHelper::CurrentDistance() const {
    if (!circleCameraTargetHelper_)
        return 0;
    return glm::length(GetTransform().Position() - circleCameraTargetHelper_->GetTransform().Position());
}

std::array<float, 3> CameraCircleHelper::CameraToTargetDirection() const {
    if (!circleCameraTargetHelper_)
        return {0, 0, 1};
    return ::stage::ToArray(::stage::Normalized(GetTransform().Position() -
                                                circleCameraTargetHelper_->GetTransform().Position()));
}

std::array<float, 3> CameraCircleHelper::GetCirclePosition() {
    // Without a centre the world origin stands in for it.
    return circleCameraTargetHelper_ ? ::stage::ToArray(circleCameraTargetHelper_->GetTransform().Position())
                                     : std::array<float, 3>{0, 0, 0};
}

void CameraCircleHelper::SetCameraFieldOfView(float fov) {
    if (gameCameraHelper_)
        gameCameraHelper_->SetFieldOfView(fov);
}

}  // namespace varnholt::core::stage
