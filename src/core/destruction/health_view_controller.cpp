/*
 * Runs a two-phase timer that makes the marker pulse, and keeps the scale that the health calls
 * for apart from what the marker shows. Health events change only the stored scale, through
 * UpdateScale; Update writes to the marker when a phase runs out. The unit has to be set before
 * Init, which takes its health at that moment as the measure for full size.
 */
#include "core/destruction/health_view_controller.h"

#include "core/destruction/i_health_view_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"

namespace varnholt::kestrane::core {

void HealthViewController::SetHealthViewHelper(base::Ref<IHealthViewHelper> healthViewHelper) {
    healthViewHelper_ = std::move(healthViewHelper);
}

void HealthViewController::SetUnitDestructHelper(base::Ref<IUnitDestructHelper> unitDestructHelper) {
    // The handler is removed while the former unit is still held; after the assignment below it
    // could no longer be reached.
    if (unitDestructHelper_)
        unitDestructHelper_->OnHealthChanged().Remove(healthChangedHandler_);
    unitDestructHelper_ = std::move(unitDestructHelper);
    if (unitDestructHelper_)
        healthChangedHandler_ =
            unitDestructHelper_->OnHealthChanged().Add(*this, [this](float health) { UpdateScale(health); });
}

void HealthViewController::Init(const Vector3& startScale) {
    startScale_ = startScale;
    scale_ = startScale;
    startHealth_ = unitDestructHelper_ ? unitDestructHelper_->GetHealth() : 0.0f;
}

void HealthViewController::UpdateScale(float health) {
    if (!scale_)
        return;
    // With a start health of 100 and a start scale of 2, health 50 gives 1 on that axis.
    for (int i = 0; i < 3; ++i)
        // A marker made while its unit had no health has nothing to measure against.
        (*scale_)[i] =
            (health <= 0 || startHealth_ <= 0) ? kDepletedScale : startScale_[i] * health / startHealth_;
}

void HealthViewController::Update(float deltaTimeSeconds) {
    if (!healthViewHelper_)
        return;
    if (animationId_ == StaminaAnimationId::Contract) {
        contractTime_ -= deltaTimeSeconds;
        if (contractTime_ <= 0) {
            Vector3 shrunk = healthViewHelper_->GetCurrentScale();
            shrunk[0] *= 0.95f;
            shrunk[1] *= 0.95f;
            shrunk[2] *= 0.8f;
            healthViewHelper_->SetScale(shrunk);
            animationId_ = StaminaAnimationId::Expand;
            contractTime_ = kContractWaitTime;
        }
    } else {
        expandTime_ -= deltaTimeSeconds;
    }
    // Restoring the stored scale, rather than undoing the factors above, keeps repeated shrinking
    // from adding up.
    if (expandTime_ <= 0) {
        if (scale_)
            healthViewHelper_->SetScale(*scale_);
        animationId_ = StaminaAnimationId::Contract;
        expandTime_ = kExpandWaitTime;
    }
}

}  // namespace varnholt::kestrane::core
