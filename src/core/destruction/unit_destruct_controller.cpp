/*
 * Ties a unit's healing to the turn controller's round ends and sends the healed amount through
 * the holder.
 */
#include "core/destruction/unit_destruct_controller.h"

#include "core/destruction/i_destructible_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

void UnitDestructController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turnControllerHelper) {
    if (turnControllerHelper_)
        turnControllerHelper_->OnRoundEnd().Remove(roundEndHandler_);
    turnControllerHelper_ = std::move(turnControllerHelper);
    if (!turnControllerHelper_)
        return;
    roundEndHandler_ = turnControllerHelper_->OnRoundEnd().Add(*this, [this](const RoundEventArgs&) {
        // AutoHeal's own check looks only at health, which ResetHealth refills without clearing
        // the destroyed mark.
        if (!IsDestroyed())
            AutoHeal();
    });
}

void UnitDestructController::AutoHeal() {
    if (!destructibleHelper_ || HealthDepleted())
        return;
    // A holder that is not a network entity has no owner to ask about and heals here.
    const auto network = destructibleHelper_.As<INetworkEntityHelper>();
    if (network && !network->IsMine())
        return;
    // At 60 health 40 is missing, so 10 is asked for.
    destructibleHelper_->AddHealth((kStartHealth - GetHealth()) * kRoundHealShare);
}

}  // namespace varnholt::kestrane::core
