/*
 * Prepares the engine camera and brings it to a start view, while the orbit component on the same
 * object handles turning and zooming. Awake settles the references and Start configures the
 * camera; Initialise and Reset later work out a start pose from the camera target. Both place the
 * target first, take the pose from it and end in the orbit component's Init, which measures its
 * distance from wherever the camera then stands, so that order matters. A reset is a routine
 * spread over many frames with player input disabled. Update swaps the two gesture components as
 * the pointer source changes and carries their state across.
 */
#include "helpers/camera/camera_helper.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/teams/i_team_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/camera/mouse_player_camera_input_helper.h"
#include "helpers/camera/player_camera_input_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/input/input.h"
#include "stage/physics/collider.h"
#include "stage/render/camera.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraHelper>("CameraHelper");

namespace helpers = ::varnholt::kestrane::core::stage_helpers;
using ::stage::Vec3;
using Gestures = ::varnholt::kestrane::core::stage_helpers::PlayerCameraInputHelper;

constexpr float kResetSpeed = 0.5f;  // of the glide per second: it lasts 2 s
const ::stage::Vec4 kBackground{0.2f, 0.2f, 0.2f, 1};

// std::fmod keeps the sign of its first argument, so negative results still need a full turn
// added: -400 becomes -40 and then 320, while 725 becomes 5.
Vec3 PositiveAngles(Vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0)
            degrees[i] += 360;
    }
    return degrees;
}
}  // namespace

void CameraHelper::Describe(::stage::Schema<CameraHelper>& schema) {
    schema.Field("mouseCameraInputHelper", &CameraHelper::mouseCameraInputHelper_)
        .Field("touchCameraInputHelper", &CameraHelper::touchCameraInputHelper_)
        .Field("combatNearClipPlane", &CameraHelper::combatNearClipPlane_)
        .Field("obstacleLayerCullDistance", &CameraHelper::obstacleLayerCullDistance_)
        .Field("faunaLayerCullDistance", &CameraHelper::faunaLayerCullDistance_)
        .Field("mapLayerCullDistance", &CameraHelper::mapLayerCullDistance_)
        .Field("cameraStartDistance", &CameraHelper::cameraStartDistance_)
        .Field("combatFOV", &CameraHelper::combatFOV_)
        .Field("onZoomFoVDelta", &CameraHelper::onZoomFoVDelta_);
}

void CameraHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // The register may be absent. It is asked first for the game manager, then the manager's own
    // lookup is tried, and Awake raises only when both come back empty.
    helpers::ReferenceRegisterHelper* reg = helpers::ReferenceRegisterHelper::Instance(stage);
    if (reg)
        reg->SetGameCameraHelper(this);
    gameManagerHelper_ = reg ? reg->GetGameManagerHelper() : nullptr;
    if (!gameManagerHelper_)
        gameManagerHelper_ = helpers::GameManagerHelper::Instance(stage);
    if (!gameManagerHelper_)
        throw helpers::KestraneException("The Game Manager Helper was not found in the scene.");
    // The touch gestures are required even where mouse gestures are assigned, because they are the
    // fallback; this check is what guarantees that the choice below is not null.
    if (!touchCameraInputHelper_)
        throw helpers::KestraneException("The Touch Camera Input Helper has not been assigned.");
    // A desktop starts with the mouse; the first touch hands over to the touch gestures.
    playerCameraInputHelper_ = mouseCameraInputHelper_ ? base::Ref<Gestures>(mouseCameraInputHelper_.Get())
                                                       : touchCameraInputHelper_;
    playerCameraInputHelper_->Owner().SetActive(true);
    gameCamera_ = GetComponent<::stage::Camera>();
    if (!gameCamera_)
        throw helpers::KestraneException("A Camera Helper must have a Camera component.");
    // No exception here: the orbit component is optional, and each later use tests for it first.
    cameraOrbitZoomPanHelper_ = GetComponent<CameraOrbitZoomPanHelper>();
    fieldOfView_ = 60;
    gameCamera_->fieldOfView = fieldOfView_;
    gameCamera_->SetClearMode(::stage::ClearMode::Color);
    gameCamera_->backgroundColor = kBackground;
}

void CameraHelper::Start() {
    ::stage::Camera* camera = gameCamera_.Get();
    if (!camera)
        return;
    // Read before anything else in this class writes nearClip, since ResetNearClipPlane puts this
    // value back at the end of a reset.
    startNearClipPlane_ = camera->nearClip;
    camera->SetEnabled(true);
    camera->layerCullDistances.fill(0);
    const std::pair<const char*, float> distances[] = {{"Obstacle", obstacleLayerCullDistance_},
                                                       {"Fauna", faunaLayerCullDistance_},
                                                       {"Map", mapLayerCullDistance_}};
    for (const auto& [layer, distance] : distances) {
        const int index = GetStage().LayerIndex(layer);
        // A layer the stage does not know is skipped, because the cast would turn a negative index
        // into a huge subscript.
        if (index >= 0)
            camera->layerCullDistances[static_cast<std::size_t>(index)] = distance;
    }
}

void CameraHelper::Update() {
    FollowPointerSource();
}

// Runs every frame and usually returns early. A source that is neither touch nor mouse, or a mouse
// without mouse gestures assigned, leaves the present gestures in use.
void CameraHelper::FollowPointerSource() {
    const ::stage::PointerSource source = GetStage().Get<::stage::Input>().GetPointer().Source();
    Gestures* wanted = nullptr;
    if (source == ::stage::PointerSource::Touch)
        wanted = touchCameraInputHelper_.Get();
    else if (source == ::stage::PointerSource::Mouse)
        wanted = mouseCameraInputHelper_.Get();
    Gestures* current = playerCameraInputHelper_.Get();
    if (!wanted || wanted == current)
        return;
    // The gestures in use hand over what the game set on them: switched on or off, frozen.
    const bool on = current && current->Enabled();
    // Both states have to be read before the old gestures are unfrozen and disabled below. With no
    // current gestures both are false, so the new ones end up disabled and unfrozen.
    const bool frozen = current && current->IsFrozen();
    if (current) {
        current->Unfreeze();
        current->Disable();
    }
    wanted->Owner().SetActive(true);
    // Each state is set explicitly in either direction, as the new gestures may still carry
    // settings from the last time they were in use.
    if (on)
        wanted->Enable();
    else
        wanted->Disable();
    if (frozen)
        wanted->Freeze();
    else
        wanted->Unfreeze();
    playerCameraInputHelper_ = wanted;
}

// Returns the gestures in use at the moment of the call. After a swap a kept reference still names
// the old, disabled component, so callers should ask again.
base::Ref<::varnholt::kestrane::core::IPlayerCameraInputHelper> CameraHelper::GetCameraInputHelper() {
    return base::Ref<::varnholt::kestrane::core::IPlayerCameraInputHelper>(playerCameraInputHelper_.Get());
}

std::array<float, 3> CameraHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

void CameraHelper::Enable() {
    if (::stage::Camera* camera = gameCamera_.Get())
        camera->SetEnabled(true);
}

void CameraHelper::Disable() {
    if (::stage::Camera* camera = gameCamera_.Get())
        camera->SetEnabled(false);
}

void CameraHelper::ResetNearClipPlane() {
    if (::stage::Camera* camera = gameCamera_.Get())
        camera->nearClip = startNearClipPlane_;
}

// Only stores the pose and moves nothing. With a distance of 65, a target at (0, 20, 0) facing (0,
// 0, 1) gives a camera start of (0, 20, -65) with the target's own angles. Without a target the
// previous start pose stays.
void CameraHelper::TakeStartPose() {
    CameraTargetHelper* target =
        cameraOrbitZoomPanHelper_ ? cameraOrbitZoomPanHelper_->GetCameraTarget() : nullptr;
    if (!target)
        return;
    const ::stage::Transform& transform = target->GetTransform();
    cameraStartPosition_ = transform.Position() - cameraStartDistance_ * transform.Forward();
    cameraStartAngles_ = PositiveAngles(transform.EulerAngles());
    targetStartPosition_ = transform.Position();
}

void CameraHelper::Initialise(base::Ref<::varnholt::kestrane::core::ITeamHelper> playerTeam, bool reset) {
    CameraOrbitZoomPanHelper* orbit = cameraOrbitZoomPanHelper_.Get();
    CameraTargetHelper* target = orbit ? orbit->GetCameraTarget() : nullptr;
    if (!target)
        return;
    // Without a team the target stays where it is, and the start view is built around that place.
    if (playerTeam)
        target->InitCameraTarget(playerTeam->GetTeamPosition());
    if (reset) {
        ::stage::Transform& camera = GetTransform();
        // The rotation must be set first, because camera.Forward() in the next statement reads it
        // to find the direction to step back in.
        camera.SetRotation(target->GetTransform().Rotation());
        camera.SetPosition(target->GetTransform().Position() - cameraStartDistance_ * camera.Forward());
    }
    // Taken before orbit->Init(), which moves the target to its set height above the ground, so
    // the stored pose is the one from before that adjustment.
    TakeStartPose();
    orbit->Init();
}

void CameraHelper::Reset() {
    base::Log& log = GetStage().Log();
    helpers::TurnControllerHelper* turns =
        gameManagerHelper_ ? gameManagerHelper_->GetTurnControllerHelper() : nullptr;
    if (!turns) {
        log.Error("TurnController is null.");
        return;
    }
    base::Ref<::varnholt::kestrane::core::ITeamHelper> team = turns->GetTeam(turns->GetActiveTeamId());
    if (!team) {
        log.Error("ActiveTeam is null.");
        return;
    }
    CameraTargetHelper* target =
        cameraOrbitZoomPanHelper_ ? cameraOrbitZoomPanHelper_->GetCameraTarget() : nullptr;
    if (!target) {
        log.Error("CameraOrbitZoomPanHelper or CameraTarget is null.");
        return;
    }
    // The target jumps to the team at once, and only then can TakeStartPose derive the new pose
    // from it. All checks are done by now, so a failed one leaves target and camera untouched.
    target->InitCameraTarget(team->GetTeamPosition());
    TakeStartPose();
    StartRoutine(DoReset());
}

::stage::Routine CameraHelper::DoReset() {
    if (playerCameraInputHelper_)
        playerCameraInputHelper_->DisablePlayerInput();
    ::stage::Transform& camera = GetTransform();
    // Both ends of the glide are fixed before the loop, which makes the motion even; blending from
    // the current position each frame would slow down towards the end.
    const Vec3 fromPosition = camera.Position();
    const ::stage::Quat fromRotation = camera.Rotation();
    const ::stage::Quat toRotation = ::stage::FromEuler(cameraStartAngles_);
    CameraTargetHelper* target =
        cameraOrbitZoomPanHelper_ ? cameraOrbitZoomPanHelper_->GetCameraTarget() : nullptr;
    // Reset has just stored targetStartPosition_ from this same target, so the two agree unless
    // something moves it in between, and the loop then simply holds it in place.
    const Vec3 targetFrom = target ? target->GetTransform().Position() : targetStartPosition_;
    float t = 0;
    while (t < 1) {
        t += kResetSpeed * GetStage().GetClock().DeltaTime();
        // The last step usually overshoots, for example from 0.995 to 1.005 with frames of 0.02 s;
        // the cap makes it land on the end pose instead of beyond it.
        const float c = std::min(t, 1.0f);
        camera.SetPositionAndRotation(fromPosition + c * (cameraStartPosition_ - fromPosition),
                                      Nlerp(fromRotation, toRotation, c));
        // Fetched again in each pass instead of keeping a pointer across the wait, so that a
        // target gone in the meantime is skipped.
        if (CameraTargetHelper* still =
                cameraOrbitZoomPanHelper_ ? cameraOrbitZoomPanHelper_->GetCameraTarget() : nullptr)
            still->GetTransform().SetPosition(targetFrom + c * (targetStartPosition_ - targetFrom));
        co_await ::stage::NextFrame{};
    }
    co_await ::stage::NextFrame{};
    ResetNearClipPlane();
    // Written once more after the extra frame, so that the orbit component measures its distance
    // from the exact start pose.
    camera.SetPositionAndRotation(cameraStartPosition_, toRotation);
    if (CameraOrbitZoomPanHelper* orbit = cameraOrbitZoomPanHelper_.Get()) {
        // Init records the pose just reached as the orbit's start, and Reset then returns to it.
        // The other way round, Reset would go back to the previous start.
        orbit->Init();
        orbit->Reset();
    }
    if (playerCameraInputHelper_)
        playerCameraInputHelper_->EnablePlayerInput();
    // Raised last, so listeners find the camera in place and player input enabled again.
    onResetComplete_.Raise();
}

}  // namespace varnholt::core::stage
