#pragma once
/// A team played by a person here: what the turn actions ask of the player input
/// while it is that team's turn.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IHumanTeamTypeHelper {
public:
    virtual ~IHumanTeamTypeHelper() = default;
    virtual void FreezePlayerInputMode(PlayerInputModeId mode) = 0;
    virtual void UnfreezePlayerInputMode(PlayerInputModeId mode) = 0;
    virtual void SendShowPlayerInputView(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void SendHidePlayerInputView() = 0;
    /// Confirms the current input, unless the mode of that id is frozen.
    virtual void SendConfirm(PlayerInputModeId mode) = 0;
    virtual void SendCancel() = 0;
};

}  // namespace varnholt::kestrane::core
