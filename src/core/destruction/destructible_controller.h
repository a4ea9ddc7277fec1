#pragma once
/// The health of a unit or a destructible obstacle, and the moment it is destroyed.
/// The holder (the component that owns the controller) performs what the controller
/// decides: it hears of every change and is asked to destroy itself once, when the
/// health first reaches 0. Health never goes below 0 nor above `kStartHealth`.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;

class DestructibleController {
public:
    /// The health of a new or reset holder, and the ceiling of healing.
    static constexpr float kStartHealth = 100.0f;

    virtual ~DestructibleController() = default;

    /// Set by the holder when it is enabled; damage is ignored without one.
    void SetDestructibleHelper(base::Ref<IDestructibleHelper> destructibleHelper);
    float GetHealth() const { return health_; }
    /// Destruction has begun; it never ends.
    bool IsDestroyed() const { return isDestroyed_; }
    bool HealthDepleted() const { return health_ <= 0; }
    /// Heals up to the ceiling; the holder hears the amount as asked.
    void AddHealth(float value);
    /// Takes at most the health left; at 0 the holder is destroyed (once), then hears
    /// of the change.
    void SubstractHealth(float value);
    void ResetHealth();
    /// Takes the part of `damage` that the holder's resistivity lets through; nothing
    /// once the health is depleted.
    void ApplyDamage(float damage);
    void HandleDestroy();

protected:
    base::Ref<IDestructibleHelper> destructibleHelper_;

private:
    float health_ = kStartHealth;
    bool isDestroyed_ = false;
};

}  // namespace varnholt::kestrane::core
