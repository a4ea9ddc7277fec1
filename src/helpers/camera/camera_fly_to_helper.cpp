/*
 * Flies the camera to a pose and back again, holding the orbit component paused so that the two do
 * not both move the camera. StartFlyTo records the target and the pose it left, and EndFlyTo flies
 * between those same two poses in reverse, so it needs an earlier StartFlyTo. The flights share
 * these fields and the transform; let one finish before starting the next.
 */
#include "helpers/camera/camera_fly_to_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraFlyToHelper>("CameraFlyToHelper");

// The ground under a camera is looked for from this far above, this far down.
constexpr float kRayStart = 150;
// Starting 150 above the point, the ray ends 150 below it: for a point at height 20 it runs from
// 170 down to -130.
constexpr float kRayLength = 300;

/// A rotation given as x, y, z, w; one too short to turn by is no turn.
::stage::Quat ToQuat(const std::array<float, 4>& r) {
    // The quaternion's constructor takes w first, while the array carries it last.
    const ::stage::Quat q(r[3], r[0], r[1], r[2]);
    const float length = glm::length(q);
    // A NaN length fails the comparison and an infinite one the second test, so both end as no
    // turn instead of spreading into the transform.
    return length > 1e-6f && std::isfinite(length) ? q / length : ::stage::Quat(1, 0, 0, 0);
}
}  // namespace

void CameraFlyToHelper::Describe(::stage::Schema<CameraFlyToHelper>& schema) {
    schema.Field("flyToSpeed", &CameraFlyToHelper::flyToSpeed_);
}

void CameraFlyToHelper::Awake() {
    camera_ = GetComponent<::stage::Camera>();
    if (!camera_)
        throw ::varnholt::kestrane::core::stage_helpers::KestraneException(
            "A Camera Fly To Helper must have a Camera component.");
    gameCamera_ = GetComponent<CameraHelper>();
    orbit_ = GetComponent<CameraOrbitZoomPanHelper>();
}

// Remembers whether the orbit was already paused, once per hold. For a running orbit the flight
// out records false and pauses it; the flight back finds it held and paused and records nothing.
// Recording again there would store true, and ReleaseOrbit would then leave the orbit paused.
void CameraFlyToHelper::HoldOrbit() {
    if (!orbit_)
        return;
    // A flight without a flight back (the opening move) leaves its hold to whoever
    // resumes the orbit next; a later flight then starts a hold of its own.
    if (!holdingOrbit_ || !orbit_->IsPaused())
        orbitWasPaused_ = orbit_->IsPaused();
    holdingOrbit_ = true;
    orbit_->Pause();
}

void CameraFlyToHelper::ReleaseOrbit() {
    if (!holdingOrbit_)
        return;
    holdingOrbit_ = false;
    // An orbit that somebody else had paused before the flight stays paused.
    if (orbit_ && !orbitWasPaused_)
        orbit_->UnPause();
}

std::array<float, 4> CameraFlyToHelper::FlyFromRotation() const {
    return {flyFromRotation_.x, flyFromRotation_.y, flyFromRotation_.z, flyFromRotation_.w};
}

void CameraFlyToHelper::StartFlyTo(const std::array<float, 3>& toPosition,
                                   const std::array<float, 4>& toRotation, std::function<void()> complete,
                                   bool antiRoll) {
    flyToPosition_ = ::stage::ToVec3(toPosition);
    flyToRotation_ = ToQuat(toRotation);
    // Zeroing the z angle takes out the roll, so the camera arrives with a level horizon and keeps
    // its heading and pitch.
    if (antiRoll) {
        ::stage::Vec3 angles = ::stage::ToEuler(flyToRotation_);
        angles.z = 0;
        flyToRotation_ = ::stage::FromEuler(angles);
    }
    HoldOrbit();
    StartRoutine(DoFlyTo(std::move(complete)));
}

void CameraFlyToHelper::EndFlyTo(std::function<void()> complete) {
    HoldOrbit();
    StartRoutine(DoFlyBack(std::move(complete)));
}

::stage::Routine CameraFlyToHelper::DoFlyTo(std::function<void()> complete) {
    ::stage::Transform& transform = GetTransform();
    // Taken when the routine begins; this is the pose the flight back returns to.
    flyFromPosition_ = transform.Position();
    flyFromRotation_ = transform.Rotation();
    onFlyToStart_.Raise();
    co_await Flight({flyFromPosition_, flyFromRotation_}, {flyToPosition_, flyToRotation_});
    if (gameCamera_) {
        // Combat settings wait for arrival, and the nearby objects are looked up around the place
        // reached, not the place left.
        gameCamera_->SetComabatNearClipPlane();
        gameCamera_->SetComabatMode(true);
        std::vector<base::Ref<::stage::Collider>> nearby;
        for (::stage::Collider* collider :
             GetStage().Get<::stage::Physics>().OverlapSphere(transform.Position(), kNearbyRadius))
            nearby.emplace_back(collider);
        gameCamera_->SetNearbyObjects(std::move(nearby));
    }
    onFlyToComplete_.Raise();
    if (complete)
        complete();
    co_await ::stage::EndOfFrame{};
}

::stage::Routine CameraFlyToHelper::DoFlyBack(std::function<void()> complete) {
    if (gameCamera_)
        gameCamera_->SetComabatMode(false);
    onFlyBackStart_.Raise();
    // Starts from the stored target, so a camera moved since arriving jumps there first.
    co_await Flight({flyToPosition_, flyToRotation_}, {flyFromPosition_, flyFromRotation_});
    if (gameCamera_)
        gameCamera_->ResetNearClipPlane();
    // Released before the event and the callback, so listeners already find the orbit as it was
    // before the flight and may pause it themselves.
    ReleaseOrbit();
    onFlyBackComplete_.Raise();
    if (complete)
        complete();
}

::stage::Routine CameraFlyToHelper::Flight(Pose from, Pose to) {
    ::stage::Transform& transform = GetTransform();
    float t = 0;
    for (;;) {
        // The speed is in flights per second: 0.5 makes a flight of about two seconds. It must be
        // above zero, or t never passes 1 and the flight never ends.
        t += GetStage().GetClock().DeltaTime() * flyToSpeed_;
        const float c = std::clamp(t, 0.0f, 1.0f);
        // Traced for x from 0 to 10 at c = 0.5: this point is at 5, and the blend further down
        // puts the camera at 2.5.
        const ::stage::Vec3 line = from.position + c * (to.position - from.position);
        ::stage::Vec3 lifted = line;
        // The ground can only raise the point, never lower it; where no map is found below, the
        // straight line stands.
        if (const std::optional<float> ground = MapHeightBelow(line))
            lifted.y = std::max(line.y, *ground + kClearance);
        // The second blend eases the start: the way along the line goes with c squared.
        transform.SetPositionAndRotation(from.position + c * (lifted - from.position),
                                         Nlerp(from.rotation, to.rotation, c));
        co_await ::stage::NextFrame{};
        if (t > 1) {
            // Sets the exact target, since a lift over the ground may have left the camera above
            // it at c = 1.
            transform.SetPositionAndRotation(to.position, to.rotation);
            co_return;
        }
    }
}

std::optional<float> CameraFlyToHelper::MapHeightBelow(::stage::Vec3 point) {
    ::stage::Stage& stage = GetStage();
    const int map = stage.LayerIndex("Map");
    // A stage without this layer simply flies straight.
    if (map < 0)
        return std::nullopt;
    // The mask has one bit per layer, so layer 3 gives 8 and other layers do not count as ground.
    const auto hit = stage.Get<::stage::Physics>().Raycast(point + ::stage::Vec3(0, kRayStart, 0),
                                                           ::stage::Vec3(0, -1, 0), kRayLength, 1u << map);
    if (!hit)
        return std::nullopt;
    return hit->point.y;
}

void CameraFlyToHelper::LerpToFOV(float fov) {
    // The newest request wins; two routines running together would pull the field of view towards
    // different values.
    StopRoutine(fieldOfView_);
    fieldOfView_ = StartRoutine(DoLerpToFOV(fov));
}

::stage::Routine CameraFlyToHelper::DoLerpToFOV(float fov) {
    // Begins from the present value, so replacing a change halfway through causes no jump.
    const float start = camera_->fieldOfView;
    float t = 0;
    for (;;) {
        t += GetStage().GetClock().DeltaTime() * flyToSpeed_;
        // From 60 to 30, t = 0.5 gives 45; the cap at 1 stops a long frame from overshooting the
        // goal.
        camera_->fieldOfView = start + std::min(t, 1.0f) * (fov - start);
        co_await ::stage::NextFrame{};
        if (t > 1) {
            camera_->fieldOfView = fov;
            co_return;
        }
    }
}

}  // namespace varnholt::core::stage
