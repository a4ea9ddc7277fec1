#pragma once
/// The human player's unit selection, free of the engine. It learns from the turn order
/// whose turn it is; a press and hold on one of that team's units (0.25 s shows the
/// hold timer, 0.75 s selects) puts the unit under input in the Move mode, brings up the
/// unit action panel through the human team and the terrain mask; confirm and cancel
/// come from the panel, and the turn's completion clears everything. The player input
/// component owns no rule: it reads the devices, casts the rays and calls this.
///
/// Units are put under input only during the turn of a human team, from its begin
/// until its order is confirmed or the turn is complete, and only units the local
/// client owns.

#include "base/event.h"
#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {

class IPlayerInputHelper;
class IPlayerInputViewHelper;
class ITeamHelper;
class ITeamsHelper;
class ITerrainMaskHelper;
class ITurnControllerHelper;
class IUnitHelper;

class PlayerInputController {
public:
    /// How long a press must be held on a unit to select it.
    static constexpr float InputDelaySeconds = 0.75f;
    /// How long a press is held before the hold timer shows.
    static constexpr float TimerDelaySeconds = 0.25f;

    PlayerInputController() = default;
    PlayerInputController(const PlayerInputController&) = delete;
    PlayerInputController& operator=(const PlayerInputController&) = delete;
    ~PlayerInputController() { HandleDestroy(); }

    /// True while the turn of the stored team is in progress, whatever its player: the
    /// player input then reads the pointer (a click on any unit tells about it).
    bool WaitForInput();
    /// True while a hold may put a unit under input: a human team's turn, from its
    /// begin until its order is confirmed or the turn is complete.
    bool TakesOrders();
    /// The per-frame update of the current mode while a unit is under input.
    void Update(float deltaTimeSeconds);

    base::Ref<ITeamHelper> GetActiveTeam() const { return activeTeam_; }
    base::Ref<IUnitHelper> GetActiveUnit() const { return activeUnit_; }
    void Freeze() { freeze_ = true; }
    void Unfreeze() { freeze_ = false; }
    bool IsFrozen() const { return freeze_; }

    /// A press began: the unit under the pointer becomes the touched unit, and when it
    /// is one of the turn's own, it is highlighted while no mode is current.
    void HandleLeftMouseButtonDown();
    /// The press is held this frame; `mouseXYZ` is where the hold timer appears.
    void TryActivateInputMode(const Vector3& mouseXYZ, float deltaTime);
    /// The press ended; the hold counters start again.
    void HandleLeftMouseButtonUp();
    /// The scenario editor's drag: the touched unit, of any team, jumps to the map point.
    void SetUnitPosition(const Vector3& mouseXYZ);

    /// Switches the active unit's mode; nothing while frozen.
    void GoToInputMode(PlayerInputModeId inputMode);
    void ShowPlayerInputView(base::Ref<IUnitHelper> activeUnit);
    void HidePlayerInputView();
    void HandleCancelInput();
    void HandleConfirmInput();
    /// Leaves any mode and forgets the touched and active units.
    void Reset();
    void ShowInputTimer(const Vector3& xyz);
    void HideInputTimer();

    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> value) { playerInputHelper_ = std::move(value); }
    void SetPlayerInputViewHelper(base::Ref<IPlayerInputViewHelper> value) {
        playerInputViewHelper_ = std::move(value);
    }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> value) {
        cameraHelper_ = std::move(value);
    }
    /// Stores it and subscribes its turn begin, completion and end (in place of an
    /// earlier one's).
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value);
    void SetTeamsHelper(base::Ref<ITeamsHelper> value) { teamsHelper_ = std::move(value); }
    void SetTerrainMaskHelper(base::Ref<ITerrainMaskHelper> value) { terrainMaskHelper_ = std::move(value); }
    base::Ref<ITerrainMaskHelper> GetTerrainMaskHelper() const { return terrainMaskHelper_; }
    /// Unsubscribes the turn events.
    void HandleDestroy();

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void HandleTurnEnd(const TurnEventArgs& args);

    bool ValidateTouchedUnit();
    bool ActiveTeamIsHuman();
    void HandleInputBegin(base::Ref<IUnitHelper> unit);
    void HandleInputEnd();
    void ClearActiveUnit();
    void EnableTerrainMask(bool enable);
    void FreezeCameraInput(bool freeze);

    base::Ref<IPlayerInputHelper> playerInputHelper_;
    base::Ref<IPlayerInputViewHelper> playerInputViewHelper_;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<ITerrainMaskHelper> terrainMaskHelper_;
    base::Ref<ITeamHelper> activeTeam_;
    base::Ref<IUnitHelper> touchedUnit_;
    base::Ref<IUnitHelper> lastTouchedUnit_;
    base::Ref<IUnitHelper> activeUnit_;
    bool waitForInput_ = false;
    bool freeze_ = false;
    float unitPressTime_ = 0;
    float pressTime_ = TimerDelaySeconds;
    bool isInputMode_ = false;
    base::HandlerId turnBegin_{};
    base::HandlerId turnComplete_{};
    base::HandlerId turnEnd_{};
};

}  // namespace varnholt::kestrane::core
