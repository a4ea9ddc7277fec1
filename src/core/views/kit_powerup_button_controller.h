#pragma once
/// The rules of one kit powerup button, free of the engine.
///
/// In a human team's turn the button follows the player input: once one of the team's
/// units is picked, it may be pressed while the current input mode fits the powerup's
/// category (a Tool powerup right after the pick). Pressing it puts the bonus on that
/// unit (the unit information panel shows it), blocks the other buttons of the same
/// powerup type, and a second press takes it back. The bonus stays on the unit through
/// the order: at the turn's completion the preview goes and the cooldown starts, at the
/// turn's end the bonus comes off and the cooldown starts again from its full length;
/// each round end counts it down, and at 0 the button looks ready again.
///
/// A bonus always comes off the unit that got it, even after another unit was picked.
/// The controller must hear the turn's completion before the player input controller
/// does, whose reset changes the mode to None and would take the bonus off before the
/// attack.

#include "base/event.h"
#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IGameKitPowerupViewHelper;
class IKitPowerupButtonHelper;
class IPlayerInputHelper;
class IPowerupHelper;
class ITeamHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUnitHelper;
class IUnitInfoViewHelper;

class KitPowerupButtonController : public base::Trackable {
public:
    ~KitPowerupButtonController() override { HandleDestroy(); }

    /// Follows the turn begin, completion and end and the round end.
    void Initialise();
    /// Stops following the turns and the player input.
    void HandleDestroy();

    void SetPowerupButton(base::Ref<IKitPowerupButtonHelper> value) {
        powerupButtonHelper_ = std::move(value);
    }
    void SetPowerupGameGUIHelper(base::Ref<IGameKitPowerupViewHelper> value) {
        powerupGameGUIHelper_ = std::move(value);
    }
    void SetUnitInfoViewHelper(base::Ref<IUnitInfoViewHelper> value) {
        unitInfoViewHelper_ = std::move(value);
    }
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> value) { playerTeamHelper_ = std::move(value); }
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
        turnControllerHelper_ = std::move(value);
    }
    void SetTeamsHelper(base::Ref<ITeamsHelper> value) { teamsHelper_ = std::move(value); }

    base::Ref<IUnitHelper> GetSelectedUnit() const { return selectedUnit_; }
    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }
    bool IsSelected() const { return isSelected_; }
    /// Rounds left; 0 is ready.
    int GetCurrentCooldown() const { return currentCooldown_; }
    /// Marks the button selected and tells so; nothing else.
    void Select();
    /// Takes the bonus back if it is on, and clears the selection.
    void ClearSelected();
    /// A press of the button: the powerup goes on, or off.
    void HandlePowerupButtonClicked();

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void HandleTurnEnd(const TurnEventArgs& args);
    void HandleRoundEnd(const RoundEventArgs& args);
    void HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit);
    void HandlePlayerInputChanged(PlayerInputModeId mode);
    void FollowInput(bool follow);
    void StartCooldown();
    /// The ready look unless on cooldown, no presses, and the bonus off.
    void SetDisabled();
    /// The bonus comes off the unit that got it, and the panel shows that unit again.
    void RemoveBonus();
    void RefreshUnitInfo();
    /// The other buttons of the same powerup type take presses, or not.
    void SetSameTypeButtons(bool enable);
    base::Ref<IPowerupHelper> Powerup();

    base::Ref<IKitPowerupButtonHelper> powerupButtonHelper_;
    base::Ref<IGameKitPowerupViewHelper> powerupGameGUIHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
    base::Ref<IUnitInfoViewHelper> unitInfoViewHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<ITeamHelper> activeTeam_;
    base::Ref<IUnitHelper> selectedUnit_;
    /// The unit the bonus is on while selected.
    base::Ref<IUnitHelper> bonusUnit_;
    bool isSelected_ = false;
    int id_ = 0;
    int currentCooldown_ = 0;
    base::Ref<ITurnControllerHelper> subscribedTurns_;
    base::HandlerId turnBegin_{}, turnComplete_{}, turnEnd_{}, roundEnd_{};
    base::Ref<IPlayerInputHelper> subscribedInput_;
    base::HandlerId selectedTeamUnit_{}, inputChanged_{};
};

}  // namespace varnholt::kestrane::core
