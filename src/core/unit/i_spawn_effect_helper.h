#pragma once
/// How a new unit arrives: it drops from a height (or by parachute) onto its spawn
/// point.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/spawn_event_args.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class ISpawnEffectHelper {
public:
    virtual ~ISpawnEffectHelper() = default;
    /// True while the unit is still dropping.
    virtual bool IsSpawning() = 0;
    /// The navigation-mesh point for a spawn point.
    virtual Vector3 GetSpawnPointOnTerrain(const Vector3& spawnXYZ) = 0;
    virtual void StartSpawnEffect(const Vector3& spawnPosition) = 0;
    virtual base::Ref<IUnitHelper> GetUnit() = 0;
    /// Raises OnSpawnEffectComplete, then disables the effect.
    virtual void HandleSpawnEffectComplete(const SpawnEventArgs& args) = 0;
    virtual SpawnEffectCompleteHandler& OnSpawnEffectComplete() = 0;
};

/// The parachute drop: its canopy goes once the unit has landed.
class IParachuteSpawnEffectHelper {
public:
    virtual ~IParachuteSpawnEffectHelper() = default;
    virtual void DestroyParachute() = 0;
};

/// The plain drop. It adds no operations.
class IDefaultSpawnEffectHelper {
public:
    virtual ~IDefaultSpawnEffectHelper() = default;
};

}  // namespace varnholt::kestrane::core
