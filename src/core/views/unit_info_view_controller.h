#pragma once
/// When the unit information panel shows: a touched unit of any team shows it while no
/// order is open; it stays up while an order is given for that unit and goes when the
/// input returns to no mode or the turn completes.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IPlayerInputHelper;
class ITurnControllerHelper;
class IUnitHelper;
class IUnitInfoViewHelper;

class UnitInfoViewController : public base::Trackable {
public:
    ~UnitInfoViewController() override;

    void SetUnitInfoViewHelper(base::Ref<IUnitInfoViewHelper> view) { unitInfoViewHelper_ = view; }
    /// Listens to its unit selections and input mode changes.
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input);
    /// Listens to its turn completions.
    void SetTurnControllHelper(base::Ref<ITurnControllerHelper> turnController);
    /// Stops listening.
    void CleanUp();

    void HandlePlayerSelectedUnit(base::Ref<IUnitHelper> unit);
    void HandlePlayerInputChanged(PlayerInputModeId mode);
    void HandleTurnComplete(const TurnEventArgs& args);

private:
    base::Ref<IUnitInfoViewHelper> unitInfoViewHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
};

}  // namespace varnholt::kestrane::core
