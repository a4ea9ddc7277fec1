#pragma once
/// How a new unit arrives on its spawn point, free of the engine: it is held above the
/// spawn point's navigation-mesh point and lowered a little each frame; once down it is
/// put on the mesh, its navigation is switched on and the effect reports completion.
///
/// The plain drop starts 8 above the ground and falls 10 a second. The parachute
/// starts where the unit was released (the spawn point's own height above the ground),
/// falls 20 a second and loses its canopy on landing. Heights are world units, times
/// game seconds.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/i_spawn_effect_helper.h"

namespace varnholt::kestrane::core {

class SpawnEffectController {
public:
    virtual ~SpawnEffectController() = default;

    /// One frame of the drop; does nothing unless the unit is dropping.
    virtual void Update(float deltaTimeSeconds);
    virtual void StartSpawnEffect(const Vector3& spawnXYZ) = 0;
    /// The unit is down: placed on the mesh, navigating, reported, no longer spawning.
    virtual void HandleSpawnEffectComplete(const Vector3& spawnXYZ);
    bool IsSpawning() const { return doSpawn_; }
    void SetSpawnEffectHelper(base::Ref<ISpawnEffectHelper> spawnEffectHelper);

    /// Height above the ground still to fall.
    float GetCurrentHeight() const { return currentHeight_; }

protected:
    explicit SpawnEffectController(bool doSpawn) : doSpawn_(doSpawn) {}
    virtual float DropSpeed() const = 0;
    /// Called on landing, before completion.
    virtual void Landed() {}
    /// Keeps the spawn point and its ground, and places the unit `height` above it.
    void BeginDrop(const Vector3& spawnXYZ, float height);
    ISpawnEffectHelper& Helper() const;

    base::Ref<ISpawnEffectHelper> spawnEffectHelper_;
    bool doSpawn_;
    bool started_ = false;
    Vector3 spawnXYZ_{};
    Vector3 groundXYZ_{};
    float currentHeight_ = 0;
};

class DefaultSpawnEffectController : public SpawnEffectController {
public:
    static constexpr float kSpawnHeight = 8.0f;
    static constexpr float kUnitDropSpeed = 10.0f;

    template <class S>
    static void Describe(S& /*schema*/) {}

    DefaultSpawnEffectController() : SpawnEffectController(false) {}
    void StartSpawnEffect(const Vector3& spawnXYZ) override;
    /// Like StartSpawnEffect, but the drop starts at the spawn point's own y as height.
    void StartSpawnEffectFromHeight(const Vector3& spawnXYZ);
    /// The spawn point's navigation-mesh point raised by the spawn height.
    Vector3 GetStartPosition(const Vector3& spawnXYZ) const;
    void SetDefaultSpawnEffectHelper(base::Ref<IDefaultSpawnEffectHelper> helper) { defaultHelper_ = helper; }

protected:
    float DropSpeed() const override { return kUnitDropSpeed; }

private:
    base::Ref<IDefaultSpawnEffectHelper> defaultHelper_;
};

/// Made already dropping and never set dropping again: each parachute falls once.
class ParachuteSpawnEffectController : public SpawnEffectController {
public:
    static constexpr float kUnitDropSpeed = 20.0f;

    template <class S>
    static void Describe(S& /*schema*/) {}

    ParachuteSpawnEffectController() : SpawnEffectController(true) {}
    void StartSpawnEffect(const Vector3& spawnXYZ) override;
    /// The spawn point's navigation-mesh point raised by the height it was released at.
    Vector3 GetStartPosition(const Vector3& spawnXYZ) const;
    void SetParachuteSpawnEffectHelper(base::Ref<IParachuteSpawnEffectHelper> helper) {
        parachuteHelper_ = helper;
    }
    float GetSpawnHeight() const { return spawnHeight_; }

protected:
    float DropSpeed() const override { return kUnitDropSpeed; }
    void Landed() override;

private:
    base::Ref<IParachuteSpawnEffectHelper> parachuteHelper_;
    float spawnHeight_ = 0;
};

}  // namespace varnholt::kestrane::core
