#pragma once
/// A health holder that can be damaged, healed and destroyed: a unit or a
/// destructible obstacle. Health starts at 100, which is also the ceiling of
/// healing; at 0 or below it is depleted.

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;

/// OnHealthChanged: the health now.
using HealthChangedEventHandler = base::Event<float>;
/// OnDestruct: the holder being destroyed.
using DestructEventHandler = base::Event<base::Ref<IDestructibleHelper>>;

class IDestructibleHelper {
public:
    virtual ~IDestructibleHelper() = default;
    virtual int GetInstanceId() = 0;
    virtual float GetHealth() = 0;
    /// The fraction of damage ignored: 0 takes all, 1 none.
    virtual float GetResistivity() = 0;
    virtual void ApplyDamage(float damage) = 0;
    virtual void AddHealth(float delta) = 0;
    virtual void ResetHealth() = 0;
    virtual bool HealthDepleted() = 0;
    /// Called after every change of health.
    virtual void HandleHealthChanged(float health, float delta) = 0;
    /// Begins destruction.
    virtual void HandleDestroy() = 0;
    /// Performs the visible destruction.
    virtual void HandleDoDestruct() = 0;
    /// World position.
    virtual Vector3 GetPosition() = 0;
    virtual HealthChangedEventHandler& OnHealthChanged() = 0;
    virtual DestructEventHandler& OnDestruct() = 0;
};

}  // namespace varnholt::kestrane::core
