/*
 * Moves, times, sweeps and ends a projectile, and mirrors its changes to the other clients. Update
 * advances the flight model and the flight time, while FixedUpdate sweeps from the last position
 * to the present one and hands a hit to the kind's HandleCollision. Setters such as SetPosition
 * change the local object first, then send the final value through SendToOthers. The matching Rpc
 * methods apply it only if the sender is the owner and the numbers are finite. Sweeping begins
 * only after StartCollisionCheck, and Destroy stops it.
 */
#include "helpers/projectiles/projectile_helper.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "base/random.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/effects/impact_effect_collection.h"
#include "helpers/kestrane_exception.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
stage::Vec3 ToStage(const Vector3& v) {
    return {v[0], v[1], v[2]};
}
Vector3 FromStage(stage::Vec3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

// Turns the layer names into the bit mask used by the sweep: a layer with index 3 adds 1 << 3 = 8.
// Names the stage gives no index for are skipped.
void ProjectileHelper::Awake() {
    lanyardView_ = GetComponent<services::NetworkView>();
    mask_ = 0;
    for (const std::string& name : maskLayers_) {
        const int index = GetStage().LayerIndex(name);
        if (index >= 0) {
            mask_ |= 1u << index;
        }
    }
    doCollisionCheck_ = false;
}

void ProjectileHelper::OnEnable() {
    if (auto* controller = GetProjectileController()) {
        controller->SetProjectileHelper(*this);
    }
    // A pooled projectile was marked destroyed when it was put away, and Update would ignore it if
    // the mark stayed.
    destroyed_ = false;
}

stage::Rigidbody* ProjectileHelper::Body() const {
    return GetComponent<stage::Rigidbody>();
}

base::Ref<ITargetableHelper> ProjectileHelper::GetTarget() {
    auto* controller = GetProjectileController();
    return controller ? controller->GetTarget() : nullptr;
}

// Kinds without a controller get null here, so one that does know its attacker has to override
// this, as the flame burst does.
base::Ref<IUnitHelper> ProjectileHelper::GetAttacker() {
    auto* controller = GetProjectileController();
    return controller ? controller->GetAttacker() : nullptr;
}

void ProjectileHelper::ClearTarget() {
    if (auto* controller = GetProjectileController()) {
        controller->ClearTarget();
    }
}

Vector3 ProjectileHelper::GetDirection() {
    return FromStage(GetTransform().Forward());
}

Vector3 ProjectileHelper::GetPosition() {
    return FromStage(GetTransform().Position());
}

void ProjectileHelper::SetPosition(const Vector3& xyz) {
    GetTransform().SetPosition(ToStage(xyz));
    SendToOthers("RpcSetPosition", xyz);
}

// The two angles are drawn separately, and the vector keeps its length. For (0, 0, 10) and 2
// degrees, the turn about the forward axis changes nothing, and the turn about the right axis
// tilts it by at most 2 degrees, to about (0, -0.35, 9.99). The order matters, since turns about
// different axes do not commute.
Vector3 ProjectileHelper::Scatter(const Vector3& vector, float degrees) {
    const float aboutForward = Random().Range(-degrees, degrees);
    const float aboutRight = Random().Range(-degrees, degrees);
    stage::Vec3 v = ToStage(vector);
    v = glm::angleAxis(glm::radians(aboutForward), stage::Vec3{0, 0, 1}) * v;
    v = glm::angleAxis(glm::radians(aboutRight), stage::Vec3{1, 0, 0}) * v;
    return FromStage(v);
}

void ProjectileHelper::SetDirection(const Vector3& direction, float accuracyModifier) {
    const Vector3 facing = Scatter(direction, accuracyModifier);
    // A vector of almost no length has no direction to face, so the object keeps its rotation.
    // RpcSetDirection applies the same limit.
    if (transformationHelper_.GetDistanceFromDiff(facing) > 1e-6f) {
        GetTransform().SetForward(ToStage(facing));
    }
    // The scattered facing is sent, not the requested one, so the copies match the owner instead
    // of drawing random angles of their own.
    SendToOthers("RpcSetDirection", facing);
}

void ProjectileHelper::SetInitialVelocity(const Vector3& velocity, float accuracyModifier) {
    launchVelocity_ = Scatter(velocity, accuracyModifier);
    if (auto* body = Body()) {
        body->SetVelocity(ToStage(launchVelocity_));
    }
    SendToOthers("RpcSetVelocity", launchVelocity_);
}

void ProjectileHelper::ApplyTorque(const Vector3& torque) {
    if (auto* body = Body()) {
        body->AddTorque(ToStage(torque));
    }
    SendToOthers("RpcApplyTorque", torque);
}

bool ProjectileHelper::IsActive() {
    return !IsBeingDestroyed() && Owner().ActiveInHierarchy();
}

base::Ref<IImpactEffectHelper> ProjectileHelper::GetImpactEffect(ImpactMaterialId impactMaterialId) {
    auto* collection = GetComponentInChildren<ImpactEffectCollection>(true);
    return collection ? collection->FindImpactEffectTemplate(impactMaterialId) : nullptr;
}

// A pooled projectile gets its flight time and speeds cleared, or the next flight would start with
// them, and is then switched off. Any other is removed: locally if it has no view or the game is
// not multiplayer, else through the network and by its owner alone. A copy on another client only
// marks itself destroyed and stops sweeping.
void ProjectileHelper::Destroy() {
    destroyed_ = true;
    doCollisionCheck_ = false;
    attackerLostTold_ = false;
    if (keepAlive_) {
        currentFlightTime_ = 0;
        if (auto* body = Body()) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
        SetActive(false);
    } else if (!IsBeingDestroyed()) {
        if (!InMultiplayerGame() || !lanyardView_) {
            GetStage().Destroy(Owner());
        } else if (lanyardView_->IsMine()) {
            GetStage().Get<services::Network>().Destroy(Owner());
        }
    }
}

void ProjectileHelper::SetActive(bool active) {
    Owner().SetActive(active);
}

void ProjectileHelper::StartCollisionCheck() {
    if (InMultiplayerGame() && !IsMine()) {
        return;  // the owner decides what its projectile hits
    }
    doCollisionCheck_ = true;
    // The sweep starts from here. With an older position, such as the end of a pooled projectile's
    // previous flight, the first step would sweep across everything in between.
    lastPosition_ = GetPosition();
    moveDistance_ = 0;
}

void ProjectileHelper::Update() {
    auto* controller = GetProjectileController();
    // Copies owned by another client leave here, so the flight model and the time limit run only
    // for the owner.
    if (!controller || destroyed_ || !IsMine()) {
        return;
    }
    const float dt = GetStage().GetClock().DeltaTime();
    controller->Update(dt);
    currentFlightTime_ += dt;
    // The controller may have ended the projectile during its own update, so the mark is tested
    // again to avoid a second Destroy.
    if (maxFlightTime_ <= currentFlightTime_ && !destroyed_) {
        Destroy();
    }
}

void ProjectileHelper::FixedUpdate() {
    if (!doCollisionCheck_) {
        return;
    }
    auto attacker = GetAttacker();
    if (!attacker && !attackerLostTold_) {
        // A shooter killed while its shot flies: the shot goes on, and hurts for no one.
        Log().Warning("Attacker can't be null.");
        attackerLostTold_ = true;
    }
    // Once its time is up the projectile can hit nothing more, even if a physics step comes before
    // the Update that ends it.
    if (currentFlightTime_ >= maxFlightTime_) {
        return;
    }
    const Vector3 position = GetPosition();
    const Vector3 step = transformationHelper_.SubstractVectors(position, lastPosition_);
    const float length = transformationHelper_.GetDistanceFromDiff(step);
    // A projectile that has hardly moved gets a zero direction, which avoids dividing by a length
    // of zero.
    const stage::Vec3 direction = length > 0.00001f ? ToStage(step) / length : stage::Vec3{0, 0, 0};
    const int attackerId = attacker ? attacker->GetInstanceId() : 0;
    auto& physics = GetStage().Get<stage::Physics>();
    stage::Vec3 origin = ToStage(lastPosition_);
    float left = length;
    // The attacker's own colliders are looked past: cast again beyond each of them.
    for (int pass = 0; pass < 4 && left > 0; ++pass) {
        const auto hit = physics.SphereCast(origin, sphereCastRadius_, direction, left, mask_);
        if (!hit || !hit->collider) {
            break;
        }
        // The collider may sit on a child object, so the unit is looked for among its parents too.
        // A hit on the projectile itself or on its attacker counts as its own.
        auto* unit = hit->collider->GetComponentInParent<IUnitHelper>();
        const bool ownHit =
            &hit->collider->Owner() == &Owner() || (attacker && unit && unit->GetInstanceId() == attackerId);
        if (!ownHit) {
            // The point and normal must be stored before HandleCollision, which receives only the
            // collider.
            hitPoint_ = FromStage(hit->point);
            hitNormal_ = FromStage(hit->normal);
            HandleCollision(*hit->collider);
            break;
        }
        // The next cast starts one sphere diameter past the contact. In a step of 3 with radius
        // 0.1, an own collider met at 0.5 advances the origin by 0.7 and leaves 2.3 to sweep. The
        // loop casts at most four times, so own colliders can use up the whole allowance of a
        // step.
        const float advance = hit->distance + 2 * sphereCastRadius_;
        origin += direction * advance;
        left -= advance;
    }
    moveDistance_ += length;
    // This is the position read before HandleCollision, so if the handler moves the projectile
    // while the check stays on, that move is part of the next sweep.
    lastPosition_ = position;
}

int ProjectileHelper::GetNetworkId() const {
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

bool ProjectileHelper::IsMine() const {
    return !lanyardView_ || lanyardView_->IsMine();
}

bool ProjectileHelper::IsNetworked() const {
    return lanyardView_.Get() != nullptr;
}

// A stage without a game config counts as single-player: nothing is sent, and Destroy removes the
// object locally.
bool ProjectileHelper::InMultiplayerGame() const {
    auto* config = GetStage().FindObjectOfType<IGameConfigHelper>(true);
    return config && config->GetIsMultiplayer();
}

bool ProjectileHelper::SendsToOthers() const {
    return lanyardView_ && lanyardView_->ViewId() != wire::kNoView && lanyardView_->IsMine() &&
           InMultiplayerGame();
}

// The view is used without a null check, so this may be called only once SendsToOthers has
// returned true, as SendToOthers does.
void ProjectileHelper::SendRpc(const char* method, std::vector<base::Value> arguments) {
    lanyardView_->RpcValues(method, services::RpcTarget::OthersBuffered, std::move(arguments));
}

// A projectile without a view accepts no calls at all. Each Rpc method must ask this before it
// changes anything.
bool ProjectileHelper::AcceptsCall(std::string_view call) const {
    if (lanyardView_ && lanyardView_->CallFromOwner()) {
        return true;
    }
    Log().Errorf("{}: {} from player {}, who does not act for the projectile; dropped", Owner().Path(), call,
                 GetStage().Get<services::Network>().CallSender());
    return false;
}

// Senders use -1 for an attacker that is not networked, so negative ids are turned away before the
// cast to ViewId. Callers must handle the null result.
base::Ref<IUnitHelper> ProjectileHelper::FindNetworkUnit(int networkId, std::string_view call) const {
    services::NetworkView* view =
        networkId < 0 ? nullptr
                      : GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(networkId));
    auto* unit = view ? view->GetComponent<UnitHelper>() : nullptr;
    if (!unit) {
        Log().Errorf("{}: {} names attacker {}, which is no unit here; dropped", Owner().Path(), call,
                     networkId);
        return nullptr;
    }
    return base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(unit));
}

bool ProjectileHelper::CheckAmount(float value, std::string_view call, std::string_view what) const {
    // Zero passes, while NaN, infinities and anything below zero are refused.
    if (std::isfinite(value) && value >= 0) {
        return true;
    }
    Log().Errorf("{}: {} with {} {}; dropped", Owner().Path(), call, what, value);
    return false;
}

bool ProjectileHelper::CheckVector(const Vector3& value, std::string_view call) const {
    if (std::isfinite(value[0]) && std::isfinite(value[1]) && std::isfinite(value[2])) {
        return true;
    }
    Log().Errorf("{}: {} with a vector that is not finite; dropped", Owner().Path(), call);
    return false;
}

void ProjectileHelper::RpcSetPosition(Vector3 xyz) {
    if (AcceptsCall("RpcSetPosition") && CheckVector(xyz, "RpcSetPosition")) {
        GetTransform().SetPosition(ToStage(xyz));
    }
}

void ProjectileHelper::RpcApplyTorque(Vector3 torque) {
    if (AcceptsCall("RpcApplyTorque") && CheckVector(torque, "RpcApplyTorque")) {
        if (auto* body = Body()) {
            body->AddTorque(ToStage(torque));
        }
    }
}

void ProjectileHelper::RpcSetDirection(Vector3 direction) {
    if (AcceptsCall("RpcSetDirection") && CheckVector(direction, "RpcSetDirection") &&
        transformationHelper_.GetDistanceFromDiff(direction) > 1e-6f) {
        GetTransform().SetForward(ToStage(direction));
    }
}

void ProjectileHelper::RpcSetVelocity(Vector3 velocity) {
    if (AcceptsCall("RpcSetVelocity") && CheckVector(velocity, "RpcSetVelocity")) {
        // The velocity arrives already scattered by the owner, so it is stored and applied
        // unchanged.
        launchVelocity_ = velocity;
        if (auto* body = Body()) {
            body->SetVelocity(ToStage(velocity));
        }
    }
}

ProjectileHelper& ProjectileHelper::NetworkInstantiate(stage::Stage& stage, std::string_view templateName,
                                                       const Vector3& origin) {
    stage::Object& object = stage.Get<services::Network>().Instantiate(templateName, ToStage(origin));
    auto* projectile = object.GetComponent<ProjectileHelper>();
    if (!projectile) {
        throw KestraneException(fmt::format("\"{}\" is no projectile template", templateName));
    }
    return *projectile;
}

// The source unit must not be null. The accuracy modifier is divided by the rank, so a modifier of
// 6 gives 2 degrees of scatter at rank 3. Ranks below 1 count as 1, which also prevents a division
// by zero, as does a unit without a command helper. Without a combat helper the modifier is 0.
ProjectileHelper& ProjectileHelper::Init(ProjectileHelper& projectile, base::Ref<IUnitHelper> sourceUnit,
                                         base::Ref<ITargetableHelper> target) {
    const Vector3 origin = sourceUnit->GetProjectileOrigin();
    const int rank = sourceUnit->GetCommandHelper() ? std::max(1, sourceUnit->GetUnitRank()) : 1;
    auto combat = sourceUnit->GetCombatHelper();
    const float modifier = combat ? combat->GetAccuracyModifier() : 0;
    // The projectile is placed at the origin first, so the kind's Init already finds it there and
    // the other clients are sent the position before anything that Init sends.
    projectile.SetPosition(origin);
    projectile.Init(target, sourceUnit, origin, modifier / static_cast<float>(rank),
                    projectile.GetLaunchSpeed());
    return projectile;
}

}  // namespace varnholt::kestrane::core::stage_helpers
