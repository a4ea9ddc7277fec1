#pragma once
/// How a deployed unit arrives: a component on the unit template that lowers the unit
/// onto its spawn point, frame by frame, and reports when it stands. The default drop
/// falls from 8 above the ground and, in a multiplayer game, is played on every client;
/// the parachute falls from where the unit was released and then drops its canopy (the
/// child object named "Parachute", shown when the fall starts, so a unit that may also
/// arrive by drop keeps it put away).
///
/// The effect runs while its component is enabled; starting enables it and landing
/// disables it. A spawn point beyond 5000 in x or z is logged and still used.

#include <array>

#include "base/ref.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/spawn_effect_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;

class SpawnEffectHelper : public ::stage::Component, public ISpawnEffectHelper {
public:
    void Awake() override;
    void Update() override;

    bool IsSpawning() override;
    /// The navigation-mesh point for the spawn point (searched over 750 below it).
    Vector3 GetSpawnPointOnTerrain(const Vector3& spawnXYZ) override;
    /// Enables the effect; each kind starts its own drop.
    void StartSpawnEffect(const Vector3& spawnPosition) override;
    base::Ref<IUnitHelper> GetUnit() override;
    void HandleSpawnEffectComplete(const SpawnEventArgs& args) override;
    SpawnEffectCompleteHandler& OnSpawnEffectComplete() override { return onSpawnEffectComplete_; }

protected:
    virtual SpawnEffectController& Controller() = 0;

    base::Ref<UnitHelper> unit_;
    SpawnEffectCompleteHandler onSpawnEffectComplete_;
};

class DefaultSpawnEffectHelper : public SpawnEffectHelper, public IDefaultSpawnEffectHelper {
public:
    static void Describe(::stage::Schema<DefaultSpawnEffectHelper>& schema);
    void Awake() override;
    void StartSpawnEffect(const Vector3& spawnPosition) override;
    /// The drop started by the unit's owner, played here.
    void RpcStartSpawnEffect(std::array<float, 3> spawnXYZ);

protected:
    SpawnEffectController& Controller() override { return spawnEffectController_; }

private:
    void Start(const Vector3& spawnXYZ);
    DefaultSpawnEffectController spawnEffectController_;
};

class ParachuteSpawnEffectHelper : public SpawnEffectHelper, public IParachuteSpawnEffectHelper {
public:
    static void Describe(::stage::Schema<ParachuteSpawnEffectHelper>& schema);
    void Awake() override;
    void StartSpawnEffect(const Vector3& spawnPosition) override;
    /// The mesh point on the ground straight below the release point (the mesh point
    /// nearest the release point itself may lie on another hill).
    Vector3 GetSpawnPointOnTerrain(const Vector3& spawnXYZ) override;
    /// Destroys the child object named "Parachute".
    void DestroyParachute() override;

protected:
    SpawnEffectController& Controller() override { return spawnEffectController_; }

private:
    ParachuteSpawnEffectController spawnEffectController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
