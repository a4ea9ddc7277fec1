/*
 * Turns, zooms and pans a camera around a target object, easing towards the requested values.
 * DoOrbit, DoZoom and DoPan drop gestures while paused and otherwise pass them to controllers that
 * were given this component as their helper. OrbitUpdate and ZoomUpdate only store a rotation and
 * a distance, which UpdateCameraPositionRotation turns into a camera pose, whereas PanUpdate moves
 * the target directly. Init has to run before Reset, since it records the start angles and
 * distance that Reset goes back to.
 */
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"

#include <algorithm>

#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/map/map_utils.h"
#include "stage/physics/physics.h"
#include "stage/render/terrain.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraOrbitZoomPanHelper>("CameraOrbitZoomPanHelper");

using ::stage::Vec3;
using MapUtils = ::varnholt::kestrane::core::stage_helpers::MapUtils;

// The ground under a panned target is found by a ray from this far above it, this long.
constexpr float kGroundRayHeight = 150;
constexpr float kGroundRayLength = 300;
}  // namespace

::stage::Quat Nlerp(::stage::Quat from, ::stage::Quat to, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would take the long way round, so one end is flipped.
    if (glm::dot(from, to) < 0)
        to = -to;
    const ::stage::Quat blend = from * (1 - t) + to * t;
    const float length = glm::length(blend);
    // Blending shortens the quaternion: halfway between two rotations 90 degrees apart its length
    // is about 0.92, and the division restores 1. A zero blend cannot be normalised, so the end
    // rotation is returned.
    return length > 0 ? blend / length : to;
}

void CameraOrbitZoomPanHelper::Describe(::stage::Schema<CameraOrbitZoomPanHelper>& schema) {
    schema.Field("cameraOrbitZoomController", &CameraOrbitZoomPanHelper::cameraOrbitZoomController_)
        .Field("exclusiveMode", &CameraOrbitZoomPanHelper::exclusiveMode_)
        .Field("terrain", &CameraOrbitZoomPanHelper::terrain_)
        .Field("cameraTarget", &CameraOrbitZoomPanHelper::cameraTarget_)
        .Field("yMinLimit", &CameraOrbitZoomPanHelper::yMinLimit_)
        .Field("yMaxLimit", &CameraOrbitZoomPanHelper::yMaxLimit_)
        .Field("distanceMin", &CameraOrbitZoomPanHelper::distanceMin_)
        .Field("distanceMax", &CameraOrbitZoomPanHelper::distanceMax_)
        .Field("minHeightAboveTerrain", &CameraOrbitZoomPanHelper::minHeightAboveTerrain_)
        .Field("positionMin", &CameraOrbitZoomPanHelper::positionMin_)
        .Field("positionMax", &CameraOrbitZoomPanHelper::positionMax_)
        .Field("heightAboveArena", &CameraOrbitZoomPanHelper::heightAboveArena_)
        .Field("orbitLerpSpeed", &CameraOrbitZoomPanHelper::orbitLerpSpeed_)
        .Field("panLerpSpeed", &CameraOrbitZoomPanHelper::panLerpSpeed_)
        .Field("zoomLerpSpeed", &CameraOrbitZoomPanHelper::zoomLerpSpeed_);
}

void CameraOrbitZoomPanHelper::Awake() {
    // A target assigned in the scene wins over the search. The search may find none, which is why
    // the methods below test for a target.
    if (!cameraTarget_)
        cameraTarget_ = GetStage().FindObjectOfType<CameraTargetHelper>(true);
    gameCamera_ = GetComponent<CameraHelper>();
    // Each controller reaches this one component through its own interface, and has to be
    // connected before gestures or LateUpdate use it.
    cameraOrbitZoomController_.SetCameraOrbitZoomPanHelper(base::Ref<ICameraOrbitZoomPanHelper>(this));
    cameraOrbitController_.SetCameraOrbitHelper(base::Ref<ICameraOrbitHelper>(this));
    cameraPanController_.SetCameraPanHelper(base::Ref<ICameraPanHelper>(this));
    cameraZoomController_.SetCameraZoomHelper(base::Ref<ICameraZoomHelper>(this));
}

void CameraOrbitZoomPanHelper::LateUpdate() {
    cameraOrbitZoomController_.Update();
}

// Turns a rate per second into this frame's share of the way: a rate of 5 gives 0.1 for a frame of
// 0.02 s. A frame of 0.5 s would give 2.5, and the cap makes it arrive instead of overshooting.
float CameraOrbitZoomPanHelper::Blend(float rate) const {
    return std::min(1.0f, rate * GetStage().GetClock().DeltaTime());
}

void CameraOrbitZoomPanHelper::UpdateCameraPositionRotation() {
    CameraTargetHelper* target = cameraTarget_.Get();
    if (!target)
        return;
    ::stage::Transform& camera = GetTransform();
    const ::stage::Quat r = Nlerp(camera.Rotation(), nextRotation_, Blend(orbitLerpSpeed_));
    // The rotation reached becomes the next goal, so the camera stops turning here unless
    // OrbitUpdate sets a new one.
    nextRotation_ = r;
    // The camera sits currentDistance_ behind the target along its view: unrotated, with a
    // distance of 40, a target at (0, 20, 0) puts it at (0, 20, -40). The terrain may then raise
    // its height, but the rotation stays as it is.
    const Vec3 position = target->GetTransform().Position() + r * Vec3(0, 0, -currentDistance_);
    camera.SetPositionAndRotation(
        ::stage::ToVec3(GetTerrainHeightFromPosition(position.x, position.y, position.z)), r);
    // The target faces the way the camera does, so PanUpdate can take its right axis from the
    // target and pan in line with the view.
    target->GetTransform().SetForward(camera.Forward());
}

void CameraOrbitZoomPanHelper::DoOrbit(float deltaX, float deltaY) {
    if (!IsPaused())
        cameraOrbitController_.HandleOrbit(deltaX, deltaY);
}

void CameraOrbitZoomPanHelper::OrbitUpdate(float nextOrbitX, float nextOrbitY) {
    // The orbit's X is the turn about the vertical axis and its Y the tilt, hence the swapped
    // order; roll is always 0.
    nextRotation_ = ::stage::FromEuler({nextOrbitY, nextOrbitX, 0});
}

void CameraOrbitZoomPanHelper::DoZoom(float deltaZoomDistance) {
    if (!IsPaused())
        cameraZoomController_.HandleZoom(deltaZoomDistance);
}

void CameraOrbitZoomPanHelper::DoZoomNoPauseCheck(float deltaZoomDistance) {
    cameraZoomController_.HandleZoom(deltaZoomDistance);
}

void CameraOrbitZoomPanHelper::ZoomUpdate(float deltaZoomDistance) {
    // Only this frame's share of the request is applied, so a delta of 10 with a blend of 0.1
    // changes the distance by 1. A delta of 0 just brings the distance within its limits, which is
    // how Init and Reset use it.
    currentDistance_ += deltaZoomDistance * Blend(zoomLerpSpeed_);
    currentDistance_ = std::clamp(currentDistance_, kZoomDistanceMin, kZoomDistanceMax);
    if (CameraHelper* camera = gameCamera_.Get())
        camera->HandleZoom(currentDistance_);
}

void CameraOrbitZoomPanHelper::DoPan(const std::array<float, 3>& startTargetPosition, float deltaX,
                                     float deltaZ) {
    if (!IsPaused())
        cameraPanController_.HandlePan(startTargetPosition, deltaX, deltaZ);
}

void CameraOrbitZoomPanHelper::PanUpdate(const std::array<float, 3>& startTargetPosition, float deltaX,
                                         float deltaZ) {
    CameraTargetHelper* target = cameraTarget_.Get();
    if (!target)
        return;
    ::stage::Transform& transform = target->GetTransform();
    const Vec3 right = ::stage::Normalized(transform.Right());
    // The cross product with up yields a horizontal direction however steeply the target looks
    // down: a right of (1, 0, 0) gives (0, 0, 1).
    const Vec3 flatForward = glm::cross(right, ::stage::kUp);
    // The deltas count from the start position passed in, not from where the target is now, and
    // are subtracted so that the target moves against them. With the axes above, a start of (10,
    // 20, 10) and deltas 3 and 2 give (7, 20, 8).
    const Vec3 over = ::stage::ToVec3(startTargetPosition) - right * deltaX - flatForward * deltaZ;

    // Off the map the target keeps its height.
    Vec3 goal{over.x, transform.Position().y, over.z};
    const std::uint32_t map = ::varnholt::kestrane::core::stage_helpers::KnownLayers(GetStage(), {"Map"});
    // An empty mask casts no ray. Otherwise ground from 150 above to 150 below the panned point is
    // found: at a height of 20, anything between 170 and -130.
    if (map != 0)
        if (auto hit = GetStage().Get<::stage::Physics>().Raycast(over + Vec3(0, kGroundRayHeight, 0),
                                                                  Vec3(0, -1, 0), kGroundRayLength, map))
            goal = hit->point + Vec3(0, heightAboveArena_, 0);

    const Vec3 from = transform.Position();
    transform.SetPosition(from + (goal - from) * Blend(panLerpSpeed_));
    const Vec3 local = transform.LocalPosition();
    // The limits apply to the local position, so they are relative to the target's parent, and to
    // the eased result rather than the goal. Height is not limited.
    transform.SetLocalPosition({std::clamp(local.x, positionMin_, positionMax_), local.y,
                                std::clamp(local.z, positionMin_, positionMax_)});
}

void CameraOrbitZoomPanHelper::SetCameraTargetDirection(const std::array<float, 3>& forwardXYZ) {
    if (CameraTargetHelper* target = cameraTarget_.Get())
        target->GetTransform().SetForward(::stage::ToVec3(forwardXYZ));
}

void CameraOrbitZoomPanHelper::TakeStartAngles() {
    // The controller's angles and nextRotation_ are set together so that they agree; updating just
    // one would leave the other at the angles from before.
    cameraOrbitController_.Init(startAngles_.y, startAngles_.x);
    nextRotation_ = ::stage::FromEuler({startAngles_.x, startAngles_.y, 0});
}

void CameraOrbitZoomPanHelper::Init() {
    CameraTargetHelper* target = cameraTarget_.Get();
    if (!target)
        return;
    ::stage::Transform& transform = target->GetTransform();
    // Grounding comes before everything recorded below, because the target's start pose and the
    // start distance both depend on its final height.
    const Vec3 ground = MapUtils::GetPointOnMapAndObstacle(GetStage(), transform.Position(), 0, 0);
    transform.SetPosition(ground + Vec3(0, heightAboveArena_, 0));
    // The standing target is the pose a reset comes back to, so that a reset ends where
    // the game began.
    target->Init();
    startAngles_ = transform.EulerAngles();
    startForward_ = transform.Forward();
    // Measured from the camera's present position, so callers must place the camera before calling
    // Init. startDistance_ keeps the raw measure, while ZoomUpdate(0) below limits
    // currentDistance_.
    startDistance_ = currentDistance_ = glm::distance(GetTransform().Position(), transform.Position());
    TakeStartAngles();
    ZoomUpdate(0);
    cameraOrbitController_.Reset();
    UpdateCameraPositionRotation();
}

void CameraOrbitZoomPanHelper::Reset() {
    CameraTargetHelper* target = cameraTarget_.Get();
    if (!target)
        return;
    target->Reset();
    TakeStartAngles();
    currentDistance_ = startDistance_;
    ZoomUpdate(0);
    cameraOrbitController_.Reset();
    UpdateCameraPositionRotation();
}

void CameraOrbitZoomPanHelper::LerpToPosition(float x, float y, float z, float lerpSpeed) {
    // Ends a lerp still under way, so that two routines never pull the target to different places;
    // the replaced one does not raise its completion.
    StopRoutine(lerpTo_);
    lerpTo_ = StartRoutine(DoLerpToPosition({x, y, z}, lerpSpeed));
}

::stage::Routine CameraOrbitZoomPanHelper::DoLerpToPosition(Vec3 to, float lerpSpeed) {
    CameraTargetHelper* target = cameraTarget_.Get();
    // Without a target at the start the routine ends silently, with no completion raised.
    if (!target)
        co_return;
    const Vec3 from = target->GetTransform().Position();
    float t = 0;
    for (;;) {
        // lerpSpeed is the fraction of the way per second, so 0.5 takes 2 s; it must be positive
        // for t ever to reach 1.
        t += GetStage().GetClock().DeltaTime() * lerpSpeed;
        if (CameraTargetHelper* still = cameraTarget_.Get())
            still->GetTransform().SetPosition(from + std::min(t, 1.0f) * (to - from));
        // Time runs on even if the target disappears midway, so completion is still raised then.
        if (t >= 1) {
            OnLerpToComplete.Raise();
            co_await ::stage::NextFrame{};
            co_return;
        }
        co_await ::stage::NextFrame{};
    }
}

std::array<float, 3> CameraOrbitZoomPanHelper::GetCameraTargetRight() {
    CameraTargetHelper* target = cameraTarget_.Get();
    return ::stage::ToArray(target ? target->GetTransform().Right() : ::stage::kRight);
}

std::array<float, 3> CameraOrbitZoomPanHelper::GetCappedPosition(float x, float y, float z) const {
    return {std::clamp(x, positionMin_, positionMax_), y, std::clamp(z, positionMin_, positionMax_)};
}

// Samples the ground in the terrain's own space and converts it back to a world height. With
// ground at 12 and a minimum of 5 above it, a y of 10 becomes 17 and a y of 30 stays; x and z
// never change. Without a terrain the point is returned as given.
std::array<float, 3> CameraOrbitZoomPanHelper::GetTerrainHeightFromPosition(float x, float y, float z) const {
    const ::stage::Terrain* terrain = terrain_.Get();
    if (!terrain)
        return {x, y, z};
    const ::stage::Transform& transform = terrain->GetTransform();
    const Vec3 local = transform.InverseTransformPoint({x, y, z});
    const float ground = transform.TransformPoint({local.x, terrain->HeightAt(local.x, local.z), local.z}).y;
    return {x, std::max(y, ground + minHeightAboveTerrain_), z};
}

}  // namespace varnholt::core::stage
