/*
 * Fires by activating the first inactive projectile of a pool, swings a part of the model toward
 * the current target, and computes launch velocities for high arcs. The pool is made when the game
 * starts, in `Start` if it already runs, or at the first shot; a flag keeps this to one time. A
 * face-off routine turns the part, then may hand over to a tracking routine, whose handle is kept
 * so the next face-off can stop it. In multiplayer the owner creates the projectiles and sends
 * their ids to the other clients.
 */
#include "helpers/combat/projectile_combat_unit_helper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "helpers/combat/projectile_combat_unit_helper_inl.h"

#include "base/log.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/game_controller/game_event_args.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "helpers/combat/face_off_helper.h"
#include "helpers/combat/unit_facing.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/projectiles/projectile_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/unit_view_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool faceOffHelperRegistered = ::stage::RegisterComponent<FaceOffHelper>("FaceOffHelper");
}  // namespace

void ProjectileCombatUnitHelper::Awake() {
    UnitCombatHelper::Awake();
    // Without a controller there is no start event to wait for, and the pool is then made by the
    // first `EmitProjectile`.
    if (auto* controller = GetStage().FindObjectOfType<GameControllerHelper>(true)) {
        gameControllerHelper_ = base::Ref<IGameControllerHelper>(controller);
        controller->OnGameStarted().Add(this, &ProjectileCombatUnitHelper::HandleGameStarted);
    }
}

void ProjectileCombatUnitHelper::Start() {
    // Without the own pool every shot makes its projectile: nothing to prepare.
    if (!useObjectPool)
        return;
    // A weapon that comes into a running game makes its pool now.
    if (gameControllerHelper_ && gameControllerHelper_->GetGameIsRunning())
        InitProjectilePool();
}

void ProjectileCombatUnitHelper::OnDestroy() {
    // The subscription made in `Awake` carries this object's pointer, so it has to go before the
    // object does.
    if (IGameControllerHelper* controller = gameControllerHelper_.Get())
        controller->OnGameStarted().Remove(this, &ProjectileCombatUnitHelper::HandleGameStarted);
}

void ProjectileCombatUnitHelper::HandleGameStarted(const GameEventArgs& /*args*/) {
    InitProjectilePool();
}

float ProjectileCombatUnitHelper::DeltaTime() {
    return GetStage().GetClock().DeltaTime();
}

Vector3 ProjectileCombatUnitHelper::LaunchPoint() {
    return Unit().GetProjectileOrigin();
}

// ---------------------------------------------------------------- the pool

void ProjectileCombatUnitHelper::InitProjectilePool() {
    if (!useObjectPool || poolMade_)
        return;
    if (Multiplayer()) {
        InitNetworkProjectilePool();
        return;
    }
    // Set before the loop, so a template that fails the check below is logged once and not tried
    // again at each shot.
    poolMade_ = true;
    projectilePool2.clear();
    // One projectile per shot of a full attack: 3 rounds of 4 shots make 12.
    const int count = rounds * shotsPerRoound;
    for (int i = 0; i < count; ++i) {
        ::stage::Object& object = GetStage().Instantiate(projectileTemplate);
        auto* projectile = object.GetComponent<ProjectileHelper>();
        if (!projectile || !projectile->KeepAlive()) {
            Log().Errorf("{}: the projectile template \"{}\" is no pooled projectile (keepAlive); no pool",
                         Owner().Path(), projectileTemplate);
            GetStage().Destroy(object);
            return;
        }
        object.GetTransform().SetPosition(GetTransform().Position());
        object.SetParent(&Owner());
        // Inactive means free: `EmitProjectile` looks for exactly this state.
        projectile->SetActive(false);
        projectilePool2.emplace_back(projectile);
    }
}

void ProjectileCombatUnitHelper::InitNetworkProjectilePool() {
    // A client that does not own the unit leaves the flag unset, so it can still make the pool if
    // it owns the unit at a later call.
    if (poolMade_ || !IsMine())
        return;
    poolMade_ = true;
    projectilePool2.clear();
    auto& network = GetStage().Get<services::Network>();
    const int count = rounds * shotsPerRoound;
    for (int i = 0; i < count; ++i) {
        ::stage::Object& object = network.Instantiate(NetworkTemplateName(), GetTransform().Position());
        auto* projectile = object.GetComponent<ProjectileHelper>();
        if (!projectile || !projectile->KeepAlive()) {
            Log().Errorf("{}: the projectile template \"{}\" is no pooled projectile (keepAlive); no pool",
                         Owner().Path(), NetworkTemplateName());
            network.Destroy(object);
            return;
        }
        object.SetParent(&Owner());
        projectile->SetActive(false);
        AddProjectilePool(*projectile);
    }
}

void ProjectileCombatUnitHelper::AddProjectilePool(ProjectileHelper& projectile) {
    projectilePool2.emplace_back(&projectile);
    // Only the owner announces the id. The receiving side adds to its list directly instead of
    // calling this method, so an announcement is not sent on.
    if (Multiplayer() && IsMine())
        View()->Rpc("RpcAddNetworkProjectilePool", services::RpcTarget::OthersBuffered,
                    projectile.GetNetworkId());
}

void ProjectileCombatUnitHelper::RpcAddNetworkProjectilePool(int projectileNetworkId) {
    if (!Unit().AcceptsOwnerCall("RpcAddNetworkProjectilePool"))
        return;
    // A negative id counts as no view and is never cast to a view id.
    services::NetworkView* view =
        projectileNetworkId >= 0
            ? GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(projectileNetworkId))
            : nullptr;
    auto* projectile = view ? view->GetComponent<ProjectileHelper>() : nullptr;
    if (!projectile) {
        Log().Errorf(
            "{}: RpcAddNetworkProjectilePool names {}, which is no networked projectile here; dropped",
            Owner().Path(), projectileNetworkId);
        return;
    }
    // A repeated call for the same projectile leaves the list unchanged, so each one is entered
    // here once.
    if (std::find(projectilePool2.begin(), projectilePool2.end(), base::Ref<ProjectileHelper>(projectile)) ==
        projectilePool2.end())
        projectilePool2.emplace_back(projectile);
}

base::Ref<IProjectileHelper> ProjectileCombatUnitHelper::EmitProjectile(base::Ref<ITargetableHelper> target) {
    if (!useObjectPool)
        return UnitCombatHelper::EmitProjectile(std::move(target));
    if (Multiplayer() && !IsMine())
        return {};
    // Does nothing once the pool exists; otherwise this shot makes it, which covers a weapon that
    // missed the start event.
    InitProjectilePool();
    if (!target || !target->Validate())
        return {};
    // Empty references are skipped, so a projectile that no longer exists does not count as free.
    auto free =
        std::find_if(projectilePool2.begin(), projectilePool2.end(),
                     [](const base::Ref<ProjectileHelper>& p) { return p && !p->Owner().ActiveSelf(); });
    // With 12 projectiles all in flight, a thirteenth shot gives an empty reference; the pool does
    // not grow.
    if (free == projectilePool2.end())
        return {};
    ProjectileHelper& projectile = **free;
    HandleProjectileEmit();
    // Activating takes the projectile out of the free ones before the event below is raised, so a
    // listener that fires again gets a different one.
    projectile.SetActive(true);
    ProjectileHelper::Init(projectile, base::Ref<IUnitHelper>(&Unit()), target);
    base::Ref<IProjectileHelper> emitted(&projectile);
    OnProjectileEmit.Raise(emitted);
    return emitted;
}

// ---------------------------------------------------------------- turning

FaceOffHelper* ProjectileCombatUnitHelper::FindFaceOffHelper() {
    // A cast from null gives null, so an unset `unitViewHelper` leads on to the unit's own view.
    auto* view = dynamic_cast<::stage::Component*>(unitViewHelper.Get());
    if (!view)
        view = dynamic_cast<::stage::Component*>(Unit().GetUnitViewHelper().Get());
    return view ? view->GetComponentInChildren<FaceOffHelper>(true) : nullptr;
}

void ProjectileCombatUnitHelper::LerpTowardsTarget(FaceOffHelper& faceOffHelper,
                                                   ::stage::Quat targetRotation) {
    ::stage::Transform& part = faceOffHelper.GetTransform();
    // The step is a share of the angle still left: at 0.02 s and a rate of 3 it is 0.06, so a gap
    // of 90 degrees closes by 5.4 and the next frame by about 5.1. The clamp makes a frame longer
    // than a third of a second land on the target rotation rather than swing past it.
    part.SetRotation(
        TurnToward(part.Rotation(), targetRotation, std::clamp(DeltaTime() * kFaceOffTurnRate, 0.0f, 1.0f)));
}

void ProjectileCombatUnitHelper::HandleStartFaceOff(std::function<void()> done, bool trackTarget) {
    // A new face-off takes over from the last one's tracking at once: the tracking would
    // pull the part toward the target's aim point while the face-off turns it to its own
    // aim (the ship's raised barrel), and the two would hold it short of either for ever.
    if (tracking_.IsRunning())
        StopRoutine(tracking_);
    StartRoutine(FaceOffThenTrack(std::move(done), trackTarget));
}

::stage::Routine ProjectileCombatUnitHelper::FaceOffThenTrack(std::function<void()> done, bool trackTarget) {
    // The callback runs inside `DoFaceOff`, so it has been called before tracking begins.
    co_await DoFaceOff(std::move(done));
    if (!trackTarget)
        co_return;
    // One tracking routine at a time.
    if (tracking_.IsRunning())
        StopRoutine(tracking_);
    // The default tracking loop has no end of its own; this handle is what lets a later face-off
    // stop it.
    tracking_ = StartRoutine(DoTrackTarget());
}

::stage::Routine ProjectileCombatUnitHelper::DoFaceOff(std::function<void()> done) {
    FaceOffHelper* part = FindFaceOffHelper();
    // A refused target ends the face-off quietly, a missing part with an error, and both still
    // call the callback so that the caller can go on.
    if (!ValidateTarget() || !part) {
        if (!part)
            Log().Errorf("{}: the weapon has no turning part (FaceOffHelper) under its view", Owner().Path());
        if (done)
            done();
        co_await ::stage::NextFrame{};
        co_return;
    }
    while (true) {
        // Target and aim are read again each frame, so a moving target is followed. If the target
        // goes away during the turn, the loop ends and the callback still runs.
        base::Ref<ITargetableHelper> target = GetCurrentTarget();
        if (!target)
            break;
        const ::stage::Vec3 from = part->GetTransform().Position();
        const ::stage::Quat wanted =
            ::stage::LookRotation(::stage::ToVec3(target->GetTargetPointXYZ()) - from);
        // Steps that cover only a share of the gap never quite close it, so the last small angle
        // is set outright to end the loop.
        if (DegreesBetween(part->GetTransform().Rotation(), wanted) < kFaceOffSnapDegrees) {
            part->GetTransform().SetRotation(wanted);
            break;
        }
        LerpTowardsTarget(*part, wanted);
        co_await ::stage::NextFrame{};
    }
    if (done)
        done();
}

::stage::Routine ProjectileCombatUnitHelper::DoTrackTarget() {
    FaceOffHelper* part = FindFaceOffHelper();
    while (true) {
        base::Ref<ITargetableHelper> target = GetCurrentTarget();
        auto destruct = target ? target->GetDestructibleHelper() : nullptr;
        // A target without a destructible helper counts as alive. With no live target the part
        // holds its pose, and the loop takes up the next target when one appears.
        if (part && target && target->IsActive() && !(destruct && destruct->HealthDepleted())) {
            const ::stage::Vec3 from = part->GetTransform().Position();
            LerpTowardsTarget(*part,
                              ::stage::LookRotation(::stage::ToVec3(target->GetTargetPointXYZ()) - from));
        }
        // Waits on every pass, also when there is nothing to aim at; otherwise the loop would spin
        // within a single frame.
        co_await ::stage::NextFrame{};
    }
}

base::Ref<ITargetableHelper> ProjectileCombatUnitHelper::TargetOfView(int networkId, const char* call) {
    services::NetworkView* view =
        networkId >= 0 ? GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(networkId))
                       : nullptr;
    ITargetableHelper* target = nullptr;
    if (view) {
        // A unit on the view is preferred over any other targetable component there.
        if (auto* unit = view->GetComponent<UnitHelper>())
            target = unit;
        else
            target = view->GetComponent<ITargetableHelper>();
    }
    if (!target)
        Log().Errorf("{}: {} names {}, which is nothing to attack here; dropped", Owner().Path(), call,
                     networkId);
    return base::Ref<ITargetableHelper>(target);
}

void ProjectileCombatUnitHelper::RpcHandleStartAttack(int targetNetworkId, float delay) {
    if (!Unit().AcceptsOwnerCall("RpcHandleStartAttack"))
        return;
    // NaN would pass both comparisons, since each is false for it, so finiteness is tested
    // separately. Delays of exactly 0 and 60 are accepted.
    if (!std::isfinite(delay) || delay < 0 || delay > 60) {
        Log().Errorf("{}: RpcHandleStartAttack with a delay of {} s; dropped", Owner().Path(), delay);
        return;
    }
    if (base::Ref<ITargetableHelper> target = TargetOfView(targetNetworkId, "RpcHandleStartAttack"))
        HandleStartAttack(target, delay, nullptr);
}

namespace {

/// The signed difference from one angle to another, degrees, in (-180, 180].
float ShortTurn(float from, float to) {
    // `fmod` leaves a value between -360 and 360, so one correction is enough. From 350 to 10
    // gives -340 and then 20; from 10 to 350 gives 340 and then -20.
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180)
        difference -= 360;
    else if (difference <= -180)
        difference += 360;
    return difference;
}

}  // namespace

bool ProjectileCombatUnitHelper::TurnPitchAndYaw(::stage::Transform& pitchPart, ::stage::Transform& yawPart,
                                                 float wantedPitch, float wantedYaw) {
    // Both remainders are measured before anything moves, because the two parts may be the same
    // transform. On the frame that returns true nothing is turned, so up to 0.1 degree can remain.
    const float pitchLeft = ShortTurn(pitchPart.EulerAngles().x, wantedPitch);
    const float yawLeft = ShortTurn(yawPart.EulerAngles().y, wantedYaw);
    if (std::abs(pitchLeft) <= 0.1f && std::abs(yawLeft) <= 0.1f)
        return true;
    LerpTowardsTargetElevation(pitchPart, wantedPitch);
    // Reads the angles afresh, so on a single tube it keeps the pitch written just before.
    LerpTowardsTargetDirection(yawPart, wantedYaw);
    return false;
}

void ProjectileCombatUnitHelper::LerpTowardsTargetElevation(::stage::Transform& part, float wantedPitch) {
    ::stage::Vec3 euler = part.EulerAngles();
    // From 350 to a wanted 10 at 0.02 s, the step is 0.06 of 20 degrees, giving 351.2. A sum past
    // 360 does no harm, as `ShortTurn` reduces differences by full turns.
    euler.x += std::clamp(DeltaTime() * kFaceOffTurnRate, 0.0f, 1.0f) * ShortTurn(euler.x, wantedPitch);
    part.SetEulerAngles(euler);
}

void ProjectileCombatUnitHelper::LerpTowardsTargetDirection(::stage::Transform& part, float wantedYaw) {
    ::stage::Vec3 euler = part.EulerAngles();
    euler.y += std::clamp(DeltaTime() * kFaceOffTurnRate, 0.0f, 1.0f) * ShortTurn(euler.y, wantedYaw);
    part.SetEulerAngles(euler);
}

// ---------------------------------------------------------------- ballistics

float ProjectileCombatUnitHelper::GetRangeMax(float range) {
    return std::min(range, GetRange());
}

Vector3 ProjectileCombatUnitHelper::GetLaunchVelocity(const Vector3& targetXYZ, const Vector3& launchXYZ,
                                                      float launchAngle) {
    const float dx = targetXYZ[0] - launchXYZ[0];
    const float dz = targetXYZ[2] - launchXYZ[2];
    const float dy = targetXYZ[1] - launchXYZ[1];
    const float distance = std::hypot(dx, dz);
    // With a range of 100, a target 200 away is treated as 100 away.
    const float reach = GetRangeMax(distance);
    const double angle = static_cast<double>(launchAngle) * std::numbers::pi / 180.0;
    const double tanAngle = std::tan(angle);
    // The flat-ground range formula solved for the squared speed, with the distance lengthened by
    // dy / tan(angle) to allow for height. At 70 degrees, 100 units away and level, this gives
    // about 1526, a speed of about 39.1. A target far enough below makes the sum negative, and the
    // test that follows turns that into a zero velocity before the square root. The same test
    // keeps a zero distance out of the division for `scale`.
    const double squared = (reach + dy / tanAngle) * 9.81 / std::sin(2.0 * angle);
    if (distance <= 0 || reach <= 0 || !(squared > 0))
        return {0, 0, 0};
    // A target beyond the range is aimed at the range's distance along its bearing.
    const float scale = reach / distance;
    // The horizontal part has length `reach` and the vertical part `reach` times the tangent, so
    // the direction rises at exactly the launch angle on any bearing; the speed is applied after
    // normalising.
    const ::stage::Vec3 direction =
        ::stage::Normalized({dx * scale, reach * static_cast<float>(tanAngle), dz * scale});
    return ::stage::ToArray(direction * static_cast<float>(std::sqrt(squared)));
}

}  // namespace varnholt::kestrane::core::stage_helpers
