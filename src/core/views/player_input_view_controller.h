#pragma once
/// The rules of the unit action panel, free of the engine: which unit the panel
/// follows (its ghost while the player drags one, else the unit itself), which
/// mode the confirm button commits (Move when the panel comes up, then the last
/// mode chosen), and whose confirm and cancel those are: the human team whose
/// turn runs, none during an AI team's turn or between a turn's completion and
/// the next turn. A followed unit that is gone or out of health cancels the
/// order once and is dropped.

#include "base/event.h"
#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IHumanTeamTypeHelper;
class IPlayerInputHelper;
class IPlayerInputViewHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUnitHelper;

class PlayerInputViewController {
public:
    PlayerInputViewController() = default;
    PlayerInputViewController(const PlayerInputViewController&) = delete;
    PlayerInputViewController& operator=(const PlayerInputViewController&) = delete;
    /// Unsubscribes the turn events: the panel's component owns this and goes
    /// first.
    ~PlayerInputViewController();

    /// Follows the unit, with Move as the mode to confirm, and places the panel
    /// on it.
    void Init(base::Ref<IUnitHelper> activeUnit);
    /// Follows nothing; no mode to confirm.
    void Reset();
    /// Once a frame: keeps the panel on the followed unit, or cancels when it is
    /// gone.
    void Update(float deltaTime);

    void SetViewPosition();
    void UpdateViewPosition();

    void HandleInputModeButtonClick(PlayerInputModeId inputMode);
    void HandleConfirmButtonClick();
    void HandleCancelButtonClick();

    void SetPlayerInputViewHelper(base::Ref<IPlayerInputViewHelper> value) {
        playerInputViewHelper_ = std::move(value);
    }
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> value) { playerTeamHelper_ = std::move(value); }
    void SetTeamsHelper(base::Ref<ITeamsHelper> value) { teamsHelper_ = std::move(value); }
    /// Stores it and subscribes its turn begin and completion (in place of an
    /// earlier one's).
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value);

    base::Ref<IUnitHelper> GetActiveUnit() const { return activeUnit_; }
    PlayerInputModeId GetCurrentPlayerInputId() const { return currentPlayerInpuitId_; }
    base::Ref<IHumanTeamTypeHelper> GetActivePlayerTeamModeHelper() const {
        return activePlayerTeamModeHelper_;
    }

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void Unsubscribe();
    /// The ghost's position when the unit's view has one, else the unit's; false
    /// with neither.
    bool FollowedPosition(Vector3& position);

    base::Ref<IPlayerInputViewHelper> playerInputViewHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<IUnitHelper> activeUnit_;
    /// A unit was given to follow; its ref alone reads empty once the unit is
    /// destroyed.
    bool following_ = false;
    base::Ref<IHumanTeamTypeHelper> activePlayerTeamModeHelper_;
    PlayerInputModeId currentPlayerInpuitId_ = PlayerInputModeId::None;
    base::HandlerId turnBegin_{};
    base::HandlerId turnComplete_{};
};

}  // namespace varnholt::kestrane::core
