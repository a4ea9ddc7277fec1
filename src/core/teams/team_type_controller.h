#pragma once
/// What plays a team. A human team relays the player's confirm and cancel to the
/// scene's player input, shows and hides its view, and freezes single input modes
/// (the tutorial does) or the whole input. Without a player input every operation
/// does nothing.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"

namespace varnholt::kestrane::core {

class IPlayerInputHelper;
class IUnitHelper;

class TeamTypeController {
public:
    virtual ~TeamTypeController() = default;
};

class HumanTeamTypeController : public TeamTypeController {
public:
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input) { playerInputHelper_ = std::move(input); }
    base::Ref<IPlayerInputHelper> GetPlayerInputHelper() const { return playerInputHelper_; }

    void FreezePlayerInput();
    void UnfreezePlayerInput();
    void FreezePlayerInputMode(PlayerInputModeId mode);
    void UnfreezePlayerInputMode(PlayerInputModeId mode);
    void SendShowPlayerInputView(base::Ref<IUnitHelper> activeUnit);
    void SendHidePlayerInputView();
    /// A frozen mode ignores the confirm.
    void SendConfirm(PlayerInputModeId mode);
    void SendCancel();

private:
    base::Ref<IPlayerInputHelper> playerInputHelper_;
};

}  // namespace varnholt::kestrane::core
