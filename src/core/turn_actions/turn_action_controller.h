#pragma once
/// The rule the move, combat and spawn actions share: handing the turn on.

#include "base/ref.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

class TurnActionController {
public:
    void NextTurn() { turnControllerHelper_->NextTurn(); }
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
        turnControllerHelper_ = std::move(value);
    }

private:
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
};

}  // namespace varnholt::kestrane::core
