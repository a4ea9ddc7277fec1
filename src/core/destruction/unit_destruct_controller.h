#pragma once
/// A unit's health: a destructible that heals a quarter of its missing health at
/// every round end while it is alive. In a multiplayer game only the client that owns
/// the unit heals it; its holder passes the amount on to the others.

#include "base/event.h"
#include "base/ref.h"
#include "core/destruction/destructible_controller.h"

namespace varnholt::kestrane::core {

class ITurnControllerHelper;

class UnitDestructController : public DestructibleController, public base::Trackable {
public:
    /// The share of the missing health regained at a round end.
    static constexpr float kRoundHealShare = 0.25f;

    /// Listens to the turn controller's round ends (and stops listening to a former one).
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turnControllerHelper);
    void AutoHeal();

private:
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::HandlerId roundEndHandler_;
};

}  // namespace varnholt::kestrane::core
