#pragma once
/// The player input of a scene: which unit the pointer touches, which unit and team
/// the input serves, the current input mode, and the events of selecting units and
/// of giving, changing and cancelling orders.

#include "base/event.h"
#include "base/ref.h"
#include "core/input/player_input_mode_id.h"

namespace varnholt::kestrane::core {

class IInputModeHelper;
class ITeamHelper;
class IUnitHelper;

/// OnPlayerSelectedUnit: the unit selected.
using PlayerSelectedUnitEventHandler = base::Event<base::Ref<IUnitHelper>>;
/// OnPlayerSelectedTeamUnit: the unit of the active team selected.
using PlayerSelectedTeamUnitEventHandler = base::Event<base::Ref<IUnitHelper>>;
/// OnPlayerInputChanged and OnPlayerInputCancel: the mode now.
using PlayerInputChangedEventHandler = base::Event<PlayerInputModeId>;
using PlayerInputBeginEventHandler = base::Event<>;
using PlayerInputEndEventHandler = base::Event<>;

class IPlayerInputHelper {
public:
    virtual ~IPlayerInputHelper() = default;
    /// Freezes the whole player input and its view.
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
    /// The unit under the pointer now, raising the selection events; empty when the
    /// pointer touches none.
    virtual base::Ref<IUnitHelper> GetTouchedUnit() = 0;
    virtual base::Ref<IUnitHelper> GetActiveUnit() = 0;
    /// The team whose turn the input serves; empty between turns.
    virtual base::Ref<ITeamHelper> GetActiveTeam() = 0;
    virtual void SetInputMode(PlayerInputModeId inputMode) = 0;
    virtual PlayerInputModeId GetActiveInputModeId() = 0;
    /// Empty when the input has no mode of that id.
    virtual base::Ref<IInputModeHelper> GetPlayerInputMode(PlayerInputModeId stateId) = 0;
    /// Raises OnPlayerInputBegin.
    virtual void HandleInputBegin() = 0;
    /// Raises OnPlayerInputEnd.
    virtual void HandleInputEnd() = 0;
    /// Makes that mode current for the active unit and raises OnPlayerInputChanged.
    virtual void HandlePlayerInputChanged(PlayerInputModeId inputModeId) = 0;
    virtual void CancelInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void UpdateInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    /// Commits the current mode: the move order or the attack.
    virtual void ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    /// Cancels the current input and raises OnPlayerInputCancel with None.
    virtual void HandleCancelInput() = 0;
    virtual void HandleConfirmInput() = 0;
    virtual void ShowPlayerInputView(base::Ref<IUnitHelper> unitHelper) = 0;
    virtual void HidePlayerInputView() = 0;
    virtual PlayerSelectedUnitEventHandler& OnPlayerSelectedUnit() = 0;
    virtual PlayerSelectedTeamUnitEventHandler& OnPlayerSelectedTeamUnit() = 0;
    virtual PlayerInputChangedEventHandler& OnPlayerInputChanged() = 0;
    virtual PlayerInputChangedEventHandler& OnPlayerInputCancel() = 0;
    virtual PlayerInputBeginEventHandler& OnPlayerInputBegin() = 0;
    virtual PlayerInputEndEventHandler& OnPlayerInputEnd() = 0;
};

}  // namespace varnholt::kestrane::core
