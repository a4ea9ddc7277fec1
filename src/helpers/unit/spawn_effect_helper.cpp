/*
 * Runs the arrival of a unit in one of two ways, a default effect or a parachute, each with a
 * controller of its own. Starting an effect enables the component, its updates then drive the
 * controller frame by frame, and completion raises an event and disables the component again. The
 * default effect is also sent to the other clients of a multiplayer game by the client that owns
 * the unit; the parachute effect is started here without such a call.
 */
#include "helpers/unit/spawn_effect_helper.h"

#include "helpers/kestrane_exception.h"
#include "helpers/map/map_utils.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Serves both as the reach of the nav mesh search and as the distance given to the ground lookup
// under a parachute.
constexpr float kSpawnSearchDistance = 750.0f;
// Compared with x and z only to write a log entry; it does not limit where a unit may spawn.
constexpr float kFarSpawnPoint = 5000.0f;
// The ray for the ground below a release point starts just above it.
constexpr float kReleaseRayStart = 0.5f;
}  // namespace

void DefaultSpawnEffectHelper::Describe(::stage::Schema<DefaultSpawnEffectHelper>& schema) {
    // The same name is used when the call is sent and when the receiver checks it, so the three
    // strings must change together.
    schema.Remote("RpcStartSpawnEffect", &DefaultSpawnEffectHelper::RpcStartSpawnEffect);
}
void ParachuteSpawnEffectHelper::Describe(::stage::Schema<ParachuteSpawnEffectHelper>& /*schema*/) {}

const bool defaultSpawnEffectRegistered =
    ::stage::RegisterComponent<DefaultSpawnEffectHelper>("DefaultSpawnEffectHelper");
const bool parachuteSpawnEffectRegistered =
    ::stage::RegisterComponent<ParachuteSpawnEffectHelper>("ParachuteSpawnEffectHelper");

void SpawnEffectHelper::Awake() {
    auto* unit = GetComponent<UnitHelper>();
    if (!unit)
        throw KestraneException("A Spawn Effect Helper must be attached to a Unit Helper.");
    // Kept before the controller is given its helper, so GetUnit can already answer by then.
    unit_ = unit;
    Controller().SetSpawnEffectHelper(base::Ref<ISpawnEffectHelper>(this));
}

void SpawnEffectHelper::Update() {
    Controller().Update(GetStage().GetClock().DeltaTime());
}

bool SpawnEffectHelper::IsSpawning() {
    return Controller().IsSpawning();
}

Vector3 SpawnEffectHelper::GetSpawnPointOnTerrain(const Vector3& spawnXYZ) {
    return MapUtils::GetPointOnNavMesh(GetStage(), spawnXYZ, kSpawnSearchDistance);
}

void SpawnEffectHelper::StartSpawnEffect(const Vector3& /*spawnPosition*/) {
    SetEnabled(true);
}

base::Ref<IUnitHelper> SpawnEffectHelper::GetUnit() {
    return base::Ref<IUnitHelper>(unit_.Get());
}

// Listeners are told while the component is still enabled; the updates are switched off only after
// they have returned.
void SpawnEffectHelper::HandleSpawnEffectComplete(const SpawnEventArgs& args) {
    onSpawnEffectComplete_.Raise(args);
    SetEnabled(false);
}

// The base hands over the general helper role, this the one particular to the default effect. The
// parachute's Awake follows the same two steps.
void DefaultSpawnEffectHelper::Awake() {
    SpawnEffectHelper::Awake();
    spawnEffectController_.SetDefaultSpawnEffectHelper(base::Ref<IDefaultSpawnEffectHelper>(this));
}

// The local part of the effect, shared by the owner's start and the remote call. A point with x at
// 6000 is logged as an error, yet the effect still starts there.
void DefaultSpawnEffectHelper::Start(const Vector3& spawnXYZ) {
    SpawnEffectHelper::StartSpawnEffect(spawnXYZ);
    if (spawnXYZ[0] > kFarSpawnPoint || spawnXYZ[2] > kFarSpawnPoint)
        Log().Errorf("{}: spawn point ({}, {}, {}) lies beyond {} in x or z", Owner().Path(), spawnXYZ[0],
                     spawnXYZ[1], spawnXYZ[2], kFarSpawnPoint);
    spawnEffectController_.StartSpawnEffect(spawnXYZ);
}

void DefaultSpawnEffectHelper::StartSpawnEffect(const Vector3& spawnPosition) {
    Start(spawnPosition);
    UnitHelper* unit = unit_.Get();
    services::NetworkView* view = unit ? unit->GetLanyardView() : nullptr;
    // Sent to the others only, because this client has already run Start. A unit without a view,
    // or one owned by another client, sends nothing.
    if (view && view->IsMine() && unit->InMultiplayerGame())
        view->Rpc("RpcStartSpawnEffect", services::RpcTarget::OthersBuffered, spawnPosition);
}

// Goes to Start and not to StartSpawnEffect, so a received call is never sent on. Calls the unit
// does not accept are dropped without an effect.
void DefaultSpawnEffectHelper::RpcStartSpawnEffect(std::array<float, 3> spawnXYZ) {
    UnitHelper* unit = unit_.Get();
    if (!unit || !unit->AcceptsOwnerCall("RpcStartSpawnEffect"))
        return;
    Start(spawnXYZ);
}

void ParachuteSpawnEffectHelper::Awake() {
    SpawnEffectHelper::Awake();
    spawnEffectController_.SetParachuteSpawnEffectHelper(base::Ref<IParachuteSpawnEffectHelper>(this));
}

void ParachuteSpawnEffectHelper::StartSpawnEffect(const Vector3& spawnPosition) {
    SpawnEffectHelper::StartSpawnEffect(spawnPosition);
    // A unit that may arrive either way carries its canopy put away until it is used.
    if (::stage::Object* parachute = Owner().FindChild("Parachute"))
        parachute->SetActive(true);
    spawnEffectController_.StartSpawnEffect(spawnPosition);
}

// Works in two steps: first the ground under the release point, then the nav mesh near that
// ground. For a release at height 120 over ground at 20, the mesh search begins at 20, not up in
// the air.
Vector3 ParachuteSpawnEffectHelper::GetSpawnPointOnTerrain(const Vector3& spawnXYZ) {
    const ::stage::Vec3 ground = MapUtils::GetPointOnMap(GetStage(), ::stage::ToVec3(spawnXYZ),
                                                         kReleaseRayStart, kSpawnSearchDistance);
    return MapUtils::GetPointOnNavMesh(GetStage(), ::stage::ToArray(ground), kSpawnSearchDistance);
}

// Removes the canopy for good instead of putting it away. A unit without that child is left as it
// is.
void ParachuteSpawnEffectHelper::DestroyParachute() {
    if (::stage::Object* parachute = Owner().FindChild("Parachute"))
        GetStage().Destroy(*parachute);
}

}  // namespace varnholt::kestrane::core::stage_helpers
