/*
 * Runs a drop as a countdown of height above a ground point fixed at the start. A start call
 * stores the spawn point, its ground and the height, and each Update sets the unit from these, so
 * no error builds up in its position. When the height runs out, the same Update lands the unit and
 * reports it. A helper must be set before any start, because Helper() throws without one.
 */
#include "core/unit/spawn_effect_controller.h"

#include <algorithm>

#include "core/kestrane_exception.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

namespace {
Vector3 Raised(const Vector3& xyz, float height) {
    return {xyz[0], xyz[1] + height, xyz[2]};
}
}  // namespace

void SpawnEffectController::SetSpawnEffectHelper(base::Ref<ISpawnEffectHelper> spawnEffectHelper) {
    spawnEffectHelper_ = std::move(spawnEffectHelper);
}

ISpawnEffectHelper& SpawnEffectController::Helper() const {
    ISpawnEffectHelper* helper = spawnEffectHelper_.Get();
    if (!helper)
        throw KestraneException("The Spawn Effect Controller has no Spawn Effect Helper.");
    return *helper;
}

void SpawnEffectController::BeginDrop(const Vector3& spawnXYZ, float height) {
    started_ = true;
    spawnXYZ_ = spawnXYZ;
    groundXYZ_ = Helper().GetSpawnPointOnTerrain(spawnXYZ);
    currentHeight_ = height;
    if (auto unit = Helper().GetUnit())
        unit->SetPosition(Raised(groundXYZ_, height));
}

void SpawnEffectController::Update(float deltaTimeSeconds) {
    // A parachute is made dropping; until it is started it has nowhere to fall to.
    if (!doSpawn_ || !started_)
        return;
    // The unit is placed before the height is reduced, so the first frame shows the full start
    // height. At height 8, speed 10 and half-second frames it is shown at 8, then 3, and the
    // second call ends at -2 and lands it.
    if (auto unit = Helper().GetUnit())
        unit->SetPosition(Raised(groundXYZ_, std::max(currentHeight_, 0.0f)));
    currentHeight_ -= DropSpeed() * deltaTimeSeconds;
    if (currentHeight_ <= 0) {
        // Comes before completion so that listeners find the canopy already told to go.
        Landed();
        HandleSpawnEffectComplete(spawnXYZ_);
    }
}

void SpawnEffectController::HandleSpawnEffectComplete(const Vector3& spawnXYZ) {
    ISpawnEffectHelper& helper = Helper();
    base::Ref<IUnitHelper> unit = helper.GetUnit();
    if (unit) {
        // Mesh placement precedes navigation, so the agent is enabled where the unit stands on the
        // mesh.
        unit->SetPositionOnNavMesh(helper.GetSpawnPointOnTerrain(spawnXYZ));
        unit->EnableAutoNavigate();
    }
    helper.HandleSpawnEffectComplete(SpawnEventArgs{unit});
    doSpawn_ = false;
}

void DefaultSpawnEffectController::StartSpawnEffect(const Vector3& spawnXYZ) {
    BeginDrop(spawnXYZ, kSpawnHeight);
    doSpawn_ = true;
}

void DefaultSpawnEffectController::StartSpawnEffectFromHeight(const Vector3& spawnXYZ) {
    // Takes y as the height itself, not as a difference: y 12 over ground at 5 starts the unit at
    // 17.
    BeginDrop(spawnXYZ, spawnXYZ[1]);
    doSpawn_ = true;
}

Vector3 DefaultSpawnEffectController::GetStartPosition(const Vector3& spawnXYZ) const {
    return Raised(Helper().GetSpawnPointOnTerrain(spawnXYZ), kSpawnHeight);
}

void ParachuteSpawnEffectController::StartSpawnEffect(const Vector3& spawnXYZ) {
    const Vector3 ground = Helper().GetSpawnPointOnTerrain(spawnXYZ);
    // Subtracting the ground makes the drop start at the release altitude: y 30 over ground at 5
    // gives 25.
    spawnHeight_ = spawnXYZ[1] - ground[1];
    BeginDrop(spawnXYZ, spawnHeight_);
}

Vector3 ParachuteSpawnEffectController::GetStartPosition(const Vector3& spawnXYZ) const {
    const Vector3 ground = Helper().GetSpawnPointOnTerrain(spawnXYZ);
    return Raised(ground, spawnXYZ[1] - ground[1]);
}

void ParachuteSpawnEffectController::Landed() {
    if (IParachuteSpawnEffectHelper* parachute = parachuteHelper_.Get())
        parachute->DestroyParachute();
}

}  // namespace varnholt::kestrane::core
