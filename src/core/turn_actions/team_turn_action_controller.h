#pragma once
/// A team's hold on the turn order: marking its turn complete and handing it on,
/// locally or across the network. The component decides when; this only forwards.

#include "base/ref.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

class TeamTurnActionController {
public:
    void CompleteTurn() { turnControllerHelper_->TurnComplete(); }
    void NextTurn() { turnControllerHelper_->NextTurn(); }
    void NetworkNextTurn() { turnControllerHelper_->NetworkNextTurn(); }
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
        turnControllerHelper_ = std::move(value);
    }
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> value) {
        gameControllerHelper_ = std::move(value);
    }

private:
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
};

}  // namespace varnholt::kestrane::core
