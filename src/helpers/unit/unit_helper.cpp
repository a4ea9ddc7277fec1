/*
 * Answers for a unit through the companion components that Awake looks up and caches, so Awake has
 * to run before the rest. Changes that other players must see are made here first and then sent
 * through lanyardView_; the receiving Rpc method runs only the local half, so nothing is echoed
 * back. Projectile hits and collisions end as damage on the health part, and the health left there
 * decides whether a throw or an explosion may move the body.
 */
#include "helpers/unit/unit_helper.h"

#include "helpers/combat/unit_combat_helper.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/ai/i_ai_unit_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/unit/instance_ids.h"
#include "helpers/unit/team_units.h"
#include "helpers/views/unit_view_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "stage/physics/collider.h"
#include "stage/physics/rigidbody.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
using ::stage::Vec3;
constexpr float kZeroLength = 0.00001f;
// Team ids taken from a remote call must lie from 0 to 3.
constexpr int kTeamSlots = 4;

Vec3 ToVec(const Vector3& xyz) {
    return ::stage::ToVec3(xyz);
}
Vector3 ToXYZ(Vec3 v) {
    return ::stage::ToArray(v);
}
}  // namespace

// The remote names here must match the strings given to view->Rpc, and the field names those used
// in the scene data. Change both sides together.
void UnitHelper::Describe(::stage::Schema<UnitHelper>& schema) {
    schema.Field("unitName", &UnitHelper::unitName)
        .Field("isGroundUnit", &UnitHelper::isGroundUnit)
        .Field("keepAlive", &UnitHelper::keepAlive)
        .Field("mass", &UnitHelper::mass)
        .Field("unitType", &UnitHelper::unitType)
        .Field("attackPoint", &UnitHelper::attackPoint)
        .Field("projectileOrigin", &UnitHelper::projectileOrigin)
        .Remote("RpcSetParentTeam", &UnitHelper::RpcSetParentTeam)
        .Remote("RpcEnableAutoNavigate", &UnitHelper::RpcEnableAutoNavigate)
        .Remote("RpcTryApplyThrowForce", &UnitHelper::RpcTryApplyThrowForce)
        .Remote("RpcTryApplyExplosionForce", &UnitHelper::RpcTryApplyExplosionForce)
        .Remote("RpcUpdateUnitMaterial", &UnitHelper::RpcUpdateUnitMaterial)
        .Remote("RpcUpdateGhostMaterial", &UnitHelper::RpcUpdateGhostMaterial);
}
// The initialiser does the work: it registers the component during static initialisation, with no
// call from elsewhere.
const bool unitHelperRegistered = ::stage::RegisterComponent<UnitHelper>("UnitHelper");

void UnitHelper::Awake() {
    IUnitViewHelper* view = nullptr;
    for (::stage::Object* child : Owner().Children()) {
        // The search starts at the children and stops at the first one that yields a view. A view
        // on the unit's own object does not count and leads to the exception below.
        if ((view = child->GetComponentInChildren<IUnitViewHelper>(true)))
            break;
    }
    if (!view)
        throw KestraneException("A Unit Helper must have a Unit View Helper in its children..");
    unitViewHelper_ = view;
    moveHelper_ = GetComponent<IUnitMoveHelper>();
    combatHelper_ = GetComponent<IUnitCombatHelper>();
    IUnitDestructHelper* destruct = GetComponent<IUnitDestructHelper>();
    // View and health part are required. The movement, weapon, agent, network and AI parts may be
    // missing, and the methods that use them check for that.
    if (!destruct)
        throw KestraneException("A Unit Helper must have a Destruct Helper component.");
    destructHelper_ = destruct;
    if (auto* agent = GetComponent<::stage::NavMeshAgent>()) {
        navMeshAgent_ = agent;
        agent->SetUpdateRotation(true);
    }
    lanyardView_ = GetComponent<services::NetworkView>();
    aiUnitHelper_ = GetComponent<IAIUnitHelper>();
    instanceId_ = GetStage().Get<InstanceIds>().Next();
}

// The team is found through the parents, so this works only while the unit still hangs under it. A
// unit without a team tells nobody.
void UnitHelper::OnDestroy() {
    if (auto team = GetTeam())
        TellTeamUnitLeft(*team, base::Ref<IUnitHelper>(this));
}

// ---------------------------------------------------------------- targetable

bool UnitHelper::IsActive() {
    return Owner().ActiveInHierarchy();
}

float UnitHelper::GetMoveSpeed() {
    auto move = GetMoveHelper();
    return move ? move->GetMoveSpeed() : 0.0f;
}

Vector3 UnitHelper::GetForward() {
    return ToXYZ(GetTransform().Forward());
}

// Gives the unit's own health part, whereas GetDestructHelper prefers the weapon's.
base::Ref<IDestructibleHelper> UnitHelper::GetDestructibleHelper() {
    return base::Ref<IDestructibleHelper>(destructHelper_.Get());
}

Vector3 UnitHelper::GetTargetPointXYZ() {
    const ::stage::Object* point = attackPoint.Get();
    return ToXYZ(point ? point->GetTransform().Position() : GetTransform().Position());
}

// A unit without a health part counts as not depleted, and so is not thrown.
bool UnitHelper::Depleted() {
    auto destruct = GetDestructHelper();
    return destruct && destruct->HealthDepleted();
}

// ActiveSelf reads the unit's own flag, while IsActive asks about the whole hierarchy, so a unit
// under an inactive parent can be valid and yet not active.
bool UnitHelper::Validate() {
    return !IsBeingDestroyed() && !Owner().IsBeingDestroyed() && Owner().ActiveSelf() && !Depleted();
}

// ---------------------------------------------------------------- unit

float UnitHelper::GetMoveRange() {
    auto move = GetMoveHelper();
    return move ? move->GetRange() : -1.0f;
}

float UnitHelper::GetCombatRange() {
    return combatHelper_ ? combatHelper_->GetRange() : 0.0f;
}

int UnitHelper::GetUnitRank() {
    auto command = GetCommandHelper();
    return static_cast<int>(command ? command->GetUnitRank() : UnitRank::Unknown);
}

int UnitHelper::GetTeamId() {
    auto team = GetTeam();
    return team ? team->GetTeamId() : -1;
}

void UnitHelper::Activate() {
    Owner().SetActive(true);
}

void UnitHelper::MoveTo(const Vector3& /*moveToXYZ*/) {
    throw std::logic_error("UnitHelper::MoveTo is not implemented: units move through their move part");
}

void UnitHelper::LookAt(const Vector3& lookAtXYZ) {
    GetTransform().LookAt(ToVec(lookAtXYZ));
}

Vector3 UnitHelper::GetPosition() {
    return ToXYZ(GetTransform().Position());
}

void UnitHelper::SetPosition(const Vector3& xyz) {
    GetTransform().SetPosition(ToVec(xyz));
}

std::array<float, 4> UnitHelper::GetRotation() {
    const ::stage::Quat q = GetTransform().Rotation();
    // Order x, y, z, w, unlike the Quat constructor, which takes w first.
    return {q.x, q.y, q.z, q.w};
}

void UnitHelper::SetPositionOnNavMesh(const Vector3& xyz) {
    ::stage::NavMeshAgent* agent = navMeshAgent_.Get();
    // Without an agent, or when Warp reports failure, the unit is put at exactly xyz, on the mesh
    // or not.
    if (!agent || !agent->Warp(ToVec(xyz)))
        SetPosition(xyz);
}

Vector3 UnitHelper::GetScreenPosition() {
    ::stage::Object* cameraObject = GetStage().FindWithTag("MainCamera");
    ::stage::Camera* camera = cameraObject ? cameraObject->GetComponent<::stage::Camera>() : nullptr;
    if (!camera)
        return {0, 0, 0};
    return ToXYZ(camera->WorldToScreenPoint(GetTransform().Position()));
}

Vector3 UnitHelper::GetProjectileOrigin() {
    const ::stage::Object* origin = projectileOrigin.Get();
    return ToXYZ(origin ? origin->GetTransform().Position() : GetTransform().Position());
}

// Looked up in the scene on each call and not cached; null when the scene has none, which
// InMultiplayerGame treats as a local game.
IGameConfigHelper* UnitHelper::GameConfig() const {
    return GetStage().FindObjectOfType<IGameConfigHelper>(true);
}

bool UnitHelper::InMultiplayerGame() const {
    IGameConfigHelper* config = GameConfig();
    return config && config->GetIsMultiplayer();
}

void UnitHelper::EnableAgent() {
    if (::stage::NavMeshAgent* agent = navMeshAgent_.Get())
        agent->SetEnabled(true);
}

// Both refusals come before the agent is touched or anything is sent, so a flying unit or one in
// the scenario editor causes no remote call.
void UnitHelper::EnableAutoNavigate() {
    IGameConfigHelper* config = GameConfig();
    if (config && config->GetGameType() == GameTypeId::ScenarioEditor)
        return;
    if (!isGroundUnit)
        return;
    EnableAgent();
    if (services::NetworkView* view = lanyardView_.Get(); view && InMultiplayerGame())
        view->Rpc("RpcEnableAutoNavigate", services::RpcTarget::OthersBuffered);
}

// Calls EnableAgent and not EnableAutoNavigate, which would send the call out again from each
// receiver.
void UnitHelper::RpcEnableAutoNavigate() {
    EnableAgent();
}

base::Ref<IUnitMoveHelper> UnitHelper::GetMoveHelper() {
    // A move part missing at Awake is looked for again on each call, so one added later is still
    // found.
    if (!moveHelper_)
        moveHelper_ = GetComponent<IUnitMoveHelper>();
    return moveHelper_;
}

base::Ref<IUnitDestructHelper> UnitHelper::GetDestructHelper() {
    if (combatHelper_) {
        if (auto destruct = combatHelper_->GetUnitDestructHelper())
            return destruct;
    }
    return destructHelper_;
}

base::Ref<IUnitCommandHelper> UnitHelper::GetCommandHelper() {
    return combatHelper_ ? combatHelper_->GetUnitCommandHelper() : nullptr;
}

base::Ref<ISpawnEffectHelper> UnitHelper::GetSpawnEffectHelper() {
    return GetComponent<ISpawnEffectHelper>();
}

void UnitHelper::DestroyUnit() {
    // Raised before anything is switched off or removed, so that handlers still meet a whole unit.
    OnUnitDestroy.Raise(UnitEventArgs{base::Ref<IUnitHelper>(this)});
    // Keep-alive is decided before the multiplayer check: such a unit is only deactivated, and its
    // object stays for Activate to switch on again.
    if (keepAlive) {
        Owner().SetActive(false);
        return;
    }
    services::NetworkView* view = lanyardView_.Get();
    if (!InMultiplayerGame() || !view) {
        GetStage().Destroy(Owner());
        return;
    }
    // On the other clients nothing happens here; the object goes when the owner's network destroy
    // reaches them.
    if (view->IsMine())
        GetStage().Get<services::Network>().Destroy(Owner());
}

void UnitHelper::SetAttackPointPosition(const Vector3& position) {
    if (::stage::Object* point = attackPoint.Get())
        point->GetTransform().SetPosition(ToVec(position));
}

void UnitHelper::ApplyCombatDamage(base::Ref<IUnitHelper> attacker, float damage) {
    // Through the weapon, so that the hit that empties the unit's health is counted as
    // the attacker's kill; a unit without a weapon only takes the damage.
    if (auto* combat = GetComponent<UnitCombatHelper>()) {
        combat->DoApplyDamage(std::move(attacker), damage);
        return;
    }
    if (auto destruct = GetDestructHelper())
        destruct->ApplyDamage(damage);
}

// ---------------------------------------------------------------- forces

::stage::Rigidbody* UnitHelper::FindBody() const {
    return GetComponentInChildren<::stage::Rigidbody>(true);
}

::stage::Rigidbody* UnitHelper::ThrowableBody() {
    ::stage::Rigidbody* body = FindBody();
    // A living unit yields null, and its body keeps its settings.
    if (!body || !Depleted())
        return nullptr;
    // The lookup changes the body, so call it only when a force follows at once. A kinematic body
    // would not respond to forces.
    body->SetUseGravity(true);
    body->SetKinematic(false);
    return body;
}

void UnitHelper::ApplyThrowForce(const Vector3& force) {
    if (::stage::Rigidbody* body = ThrowableBody()) {
        // The same vector serves as torque and as force, so the body spins about the line along
        // which it is pushed.
        body->AddTorque(ToVec(force), ::stage::ForceMode::Impulse);
        body->AddForce(ToVec(force), ::stage::ForceMode::Impulse);
    }
}

void UnitHelper::ApplyExplosionForce(float force, const Vector3& explosionXYZ, float radius,
                                     float upwardsModifier) {
    if (::stage::Rigidbody* body = ThrowableBody()) {
        Log().Info(fmt::format("Apply force: {}", force));
        body->AddExplosionForce(force, ToVec(explosionXYZ), radius, upwardsModifier,
                                ::stage::ForceMode::Impulse);
    }
}

void UnitHelper::TryApplyThrowForce(const Vector3& force) {
    // Checked here without touching the body, to decide whether the call is sent at all.
    // ApplyThrowForce checks again because remote calls enter there, and a receiver whose copy of
    // the unit still has health ignores the throw.
    if (!FindBody() || !Depleted())
        return;
    ApplyThrowForce(force);
    if (services::NetworkView* view = lanyardView_.Get(); view && InMultiplayerGame())
        view->Rpc("RpcTryApplyThrowForce", services::RpcTarget::OthersBuffered, force);
}

void UnitHelper::RpcTryApplyThrowForce(std::array<float, 3> force) {
    ApplyThrowForce(force);
}

void UnitHelper::TryApplyExplosionForce(float force, const Vector3& explosionXYZ, float radius,
                                        float upwardsModifier) {
    if (!FindBody() || !Depleted())
        return;
    ApplyExplosionForce(force, explosionXYZ, radius, upwardsModifier);
    if (services::NetworkView* view = lanyardView_.Get(); view && InMultiplayerGame())
        view->Rpc("RpcTryApplyExplosionForce", services::RpcTarget::OthersBuffered, force, explosionXYZ,
                  radius, upwardsModifier);
}

void UnitHelper::RpcTryApplyExplosionForce(float force, std::array<float, 3> explosionXYZ, float radius,
                                           float upwardsModifier) {
    // Zero is allowed for both values: force 0 with radius 10 passes, force -1 is logged and
    // dropped.
    if (force < 0 || radius < 0) {
        Log().Errorf(
            "{}: RpcTryApplyExplosionForce with force {} and radius {}: neither may be negative; dropped",
            Owner().Path(), force, radius);
        return;
    }
    ApplyExplosionForce(force, explosionXYZ, radius, upwardsModifier);
}

// ---------------------------------------------------------------- network

int UnitHelper::GetNetworkId() {
    services::NetworkView* view = lanyardView_.Get();
    return view ? static_cast<int>(view->ViewId()) : -1;
}

void UnitHelper::TransferOwner(int /*teamId*/) {
    throw std::logic_error("UnitHelper::TransferOwner is not implemented: units do not change hands");
}

bool UnitHelper::IsMine() {
    services::NetworkView* view = lanyardView_.Get();
    // A unit without a network view exists only locally and counts as this player's own.
    return !view || view->IsMine();
}

// ---------------------------------------------------------------- team

base::Ref<ITeamHelper> UnitHelper::GetTeam() {
    return GetComponentInParent<ITeamHelper>(true);
}

// A scene without a teams component is an error and throws; an unknown team, or one that is not a
// component, leaves the unit where it is.
void UnitHelper::ParentToTeam(int teamId) {
    ITeamsHelper* teams = GetStage().FindObjectOfType<ITeamsHelper>(true);
    if (!teams)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    base::Ref<ITeamHelper> team = teams->GetTeam(teamId);
    auto* teamComponent = dynamic_cast<::stage::Component*>(team.Get());
    if (!teamComponent)
        return;
    // The top of the unit's hierarchy moves under the team; a unit already in a team
    // moves on its own, rather than taking its old team's object along.
    ::stage::Object* root = &Owner();
    // A unit without a team that sits under a "Squad" object moves with the whole of "Squad". A
    // unit already below a team moves alone, because its topmost parent may be the old team's
    // object or something above it.
    while (root->Parent())
        root = root->Parent();
    if (GetComponentInParent<ITeamHelper>(true))
        root = &Owner();
    // An object cannot be its own parent.
    if (root != &teamComponent->Owner())
        root->SetParent(&teamComponent->Owner());
}

void UnitHelper::SetParentTeam(int teamId) {
    ParentToTeam(teamId);
    // Only the owner sends, since receivers refuse this call from anyone else through
    // AcceptsOwnerCall.
    if (services::NetworkView* view = lanyardView_.Get(); view && view->IsMine() && InMultiplayerGame())
        view->Rpc("RpcSetParentTeam", services::RpcTarget::OthersBuffered, teamId);
}

// A unit without a network view refuses as well, as nobody can then be shown to be its owner.
bool UnitHelper::AcceptsOwnerCall(std::string_view call) {
    services::NetworkView* view = lanyardView_.Get();
    if (view && view->CallFromOwner())
        return true;
    Log().Errorf("{}: {} from player {}, who does not act for the unit; dropped", Owner().Path(), call,
                 GetStage().Get<services::Network>().CallSender());
    return false;
}

void UnitHelper::RpcSetParentTeam(int teamId) {
    if (!AcceptsOwnerCall("RpcSetParentTeam"))
        return;
    // Checked after the sender and before the scene is touched: 3 is accepted, 4 and -1 are logged
    // and dropped.
    if (teamId < 0 || teamId >= kTeamSlots) {
        Log().Errorf("{}: RpcSetParentTeam with team {}: not a team slot; dropped", Owner().Path(), teamId);
        return;
    }
    ParentToTeam(teamId);
}

void UnitHelper::RpcUpdateUnitMaterial(int teamId) {
    // Any other kind of view ignores the call, and the same holds for the ghost material below.
    if (auto* view = dynamic_cast<UnitViewHelper*>(unitViewHelper_.Get()))
        view->RpcUpdateUnitMaterial(teamId);
}

void UnitHelper::RpcUpdateGhostMaterial(int teamId) {
    if (auto* view = dynamic_cast<UnitViewHelper*>(unitViewHelper_.Get()))
        view->RpcUpdateGhostMaterial(teamId);
}

void UnitHelper::HandleUnitDestroyed() {
    if (auto team = GetTeam())
        TellTeamUnitDestroyed(*team, base::Ref<IUnitHelper>(this));
}

void UnitHelper::HandleProjectileCollision(base::Ref<IProjectileHelper> projectile) {
    IProjectileHelper* shot = projectile.Get();
    if (!shot)
        return;
    base::Ref<ITargetableHelper> target = shot->GetTarget();
    if (!target)
        return;
    auto* targetUnit = dynamic_cast<IUnitHelper*>(target.Get());
    // Instance ids are compared because the target arrives through another interface. The health
    // check keeps a unit that is already dead from taking the hit again.
    if (targetUnit && targetUnit->GetInstanceId() == instanceId_ && !Depleted())
        ApplyCombatDamage(shot->GetAttacker(), shot->GetImpactDamage());
    // Cleared before Destroy, so that a further contact by the same projectile finds no target and
    // returns early.
    shot->ClearTarget();
    shot->Destroy();
}

void UnitHelper::HandleUnitCollision(UnitHelper& other) {
    // Mass is 0 unless the scene sets it, and such a unit does no damage by running into others.
    if (!(other.mass > 0))
        return;
    // Aims from the other unit to a point 5 above this one, which gives the throw an upward part.
    // With the units 12 apart on level ground, towards has length 13; a mass of 1000 gives a push
    // of about 923 sideways and 385 up, 1000 in all, and that is also the damage.
    const Vec3 towards = (GetTransform().Position() + Vec3(0, 5, 0)) - other.GetTransform().Position();
    const float length = glm::length(towards);
    const Vec3 direction = length > kZeroLength ? towards / length : Vec3(0);
    const Vec3 push = direction * other.mass;
    // Damage has to come first, since the throw below acts only on a unit whose health is gone. It
    // goes straight to the health part, so no attacker is named for it.
    if (auto destruct = GetDestructHelper())
        destruct->ApplyDamage(glm::length(push));
    TryApplyThrowForce(ToXYZ(push));
}

void UnitHelper::HandleColliderEntered(const ::stage::Collider& collider) {
    UnitHelper* other = GetUnitFromCollider(collider);
    // The unit's own colliders can enter its trigger too and must not hurt it; colliders that
    // belong to no unit are ignored.
    if (other && other != this)
        HandleUnitCollision(*other);
}

UnitHelper* UnitHelper::GetUnitFromCollider(const ::stage::Collider& collider) {
    return collider.GetComponentInParent<UnitHelper>(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
