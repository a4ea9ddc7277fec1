/*
 * Keeps the health number and leaves every effect to the holder. Damage enters at ApplyDamage,
 * which scales it, and goes on to SubstractHealth, which clamps it and calls the holder.
 * HandleDestroy sets the destroyed mark, which keeps SubstractHealth from asking for destruction
 * again, and then asks the holder for the visible part.
 */
#include "core/destruction/destructible_controller.h"

#include <algorithm>

#include "core/destruction/i_destructible_helper.h"

namespace varnholt::kestrane::core {

void DestructibleController::SetDestructibleHelper(base::Ref<IDestructibleHelper> destructibleHelper) {
    destructibleHelper_ = std::move(destructibleHelper);
}

void DestructibleController::AddHealth(float value) {
    health_ = std::min(health_ + value, kStartHealth);
    if (destructibleHelper_)
        destructibleHelper_->HandleHealthChanged(health_, value);
}

void DestructibleController::SubstractHealth(float value) {
    // With 20 health left, a loss of 30 becomes 20, so health stops at 0 and the holder hears -20.
    const float amount = std::min(value, health_);
    health_ -= amount;
    // The holder is destroyed before it hears of the change, so that listeners of the
    // change already see it as destroyed.
    if (health_ <= 0 && !isDestroyed_ && destructibleHelper_)
        destructibleHelper_->HandleDestroy();
    if (destructibleHelper_)
        destructibleHelper_->HandleHealthChanged(health_, -amount);
}

void DestructibleController::ResetHealth() {
    health_ = kStartHealth;
    if (destructibleHelper_)
        destructibleHelper_->HandleHealthChanged(kStartHealth, kStartHealth);
}

void DestructibleController::ApplyDamage(float damage) {
    if (!destructibleHelper_ || HealthDepleted())
        return;
    // A resistivity of 0.25 turns 40 damage into 30.
    SubstractHealth((1.0f - destructibleHelper_->GetResistivity()) * damage);
}

void DestructibleController::HandleDestroy() {
    isDestroyed_ = true;
    if (destructibleHelper_)
        destructibleHelper_->HandleDoDestruct();
}

}  // namespace varnholt::kestrane::core
