/*
 * Turns pointer input into a move order by way of the unit's ghost. Initialise shows the ghost and
 * the move range, Update places the ghost by tap or drag and checks each placement, and Commit
 * reads the ghost's position back and hands a walkable end point to the team's move turn action.
 * Initialise has to come before Update, since it resets the flags that Update branches on. It also
 * subscribes to the unit's range changes, which Cancel and the destructor undo.
 */
#include "core/input/move_input_mode_controller.h"

#include <algorithm>
#include <optional>

#include "camera/i_camera_helper.h"
#include "core/input/i_move_input_mode_helper.h"
#include "core/input/i_move_input_view_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"

namespace varnholt::kestrane::core {

namespace {

base::Ref<IUnitGhostViewHelper> GhostOf(const base::Ref<IUnitHelper>& unit) {
    if (!unit)
        return nullptr;
    auto view = unit->GetUnitViewHelper();
    return view ? view->GetGhostView() : nullptr;
}

/// None when the two points coincide: there is no direction to face.
std::optional<Vector3> DirectionBetween(const Vector3& from, const Vector3& to) {
    TransformationHelper maths;
    // Points at most 1e-6 apart count as the same. PlaceGhost then leaves the ghost's facing as it
    // was, and Commit falls back to a zero vector.
    if (maths.GetDistance(from, to) <= 1e-6f)
        return std::nullopt;
    return maths.GetDirection(to, from);
}

}  // namespace

MoveInputModeController::~MoveInputModeController() {
    StopFollowingRange();
}

void MoveInputModeController::Initialise(base::Ref<IUnitHelper> activeUnit) {
    // Kept because OnRangeChanged carries no unit: HandleRangeChanged needs it for the new check,
    // and StopFollowingRange needs it to find the event to leave.
    activeUnit_ = activeUnit;
    touchGhost_ = false;
    if (activeUnit && activeUnit->GetUnitViewHelper())
        activeUnit->GetUnitViewHelper()->ActvivateGhost();
    if (moveInputViewHelper_)
        moveInputViewHelper_->Show(activeUnit);
    if (playerInputViewHelper_)
        playerInputViewHelper_->Validate();
    updateGhostView_ = false;
    if (activeUnit && activeUnit->GetMoveHelper())
        activeUnit->GetMoveHelper()->OnRangeChanged().Add(this, &MoveInputModeController::HandleRangeChanged);
}

void MoveInputModeController::HandleRangeChanged() {
    // A new range can change the verdict on a ghost that has not moved, so the last map point is
    // checked again without waiting for a press.
    ValidateMove(activeUnit_);
}

void MoveInputModeController::StopFollowingRange() {
    // The handler is removed while activeUnit_ still leads to the move helper; clearing the unit
    // first would leave the subscription in place. A second call finds no unit and does nothing.
    if (activeUnit_ && activeUnit_->GetMoveHelper())
        activeUnit_->GetMoveHelper()->OnRangeChanged().Remove(this,
                                                              &MoveInputModeController::HandleRangeChanged);
    activeUnit_ = nullptr;
}

void MoveInputModeController::Update(base::Ref<IUnitHelper> activeUnit, float deltaTimeSeconds) {
    if (!moveInputModeHelper_)
        return;
    const bool released = moveInputModeHelper_->TouchReleased();
    if (!updateGhostView_) {
        if (released) {
            // This release only opens the gate, and placing starts with the next call. Initialise
            // does not reset mapPressTime_, so time left from an earlier order is dropped here and
            // cannot make the first tap look like a long press.
            updateGhostView_ = true;
            mapPressTime_ = 0;
        }
        return;
    }
    if (!touchGhost_) {
        // Asked only while no drag is running, because the hit test answers just for the frame of
        // the press; touchGhost_ then carries the drag until the release.
        touchGhost_ = moveInputModeHelper_->ValidateGhostTouch();
        if (touchGhost_ && cameraHelper_ && cameraHelper_->GetCameraInputHelper())
            cameraHelper_->GetCameraInputHelper()->Freeze();
    }
    // The map point is read before a dragged ghost is placed, so the ghost is under
    // the pointer of this frame rather than the last one.
    if (moveInputModeHelper_->ValidateMapTouch())
        mapPressTime_ += deltaTimeSeconds;
    if (touchGhost_) {
        PlaceGhost(activeUnit);
        ValidateMove(activeUnit);
    }
    if (released) {
        // Held time decides between tap and gesture. Four frames of 0.05 s over the map add up to
        // about 0.2, below 0.25, so the ghost jumps to the point; six frames give about 0.3 and
        // the release places nothing. A longer drag has already placed the ghost frame by frame.
        if (mapPressTime_ < kMaxTapSeconds) {
            PlaceGhost(activeUnit);
            ValidateMove(activeUnit);
        }
        mapPressTime_ = 0;
        touchGhost_ = false;
    }
}

std::optional<MoveInputModeController::GhostTouch> MoveInputModeController::FindGhostTouch(
    const base::Ref<IUnitHelper>& unit) {
    auto ghost = GhostOf(unit);
    if (!ghost || !moveInputModeHelper_)
        return std::nullopt;
    auto point = moveInputModeHelper_->GetMapTouch();
    if (!point)
        return std::nullopt;
    return GhostTouch{ghost, *point};
}

void MoveInputModeController::PlaceGhost(base::Ref<IUnitHelper> unit) {
    const auto touch = FindGhostTouch(unit);
    if (!touch)
        return;
    const auto& [ghost, point] = *touch;
    ghost->SetPosition(point);
    if (auto direction = DirectionBetween(unit->GetPosition(), ghost->GetPosition()))
        ghost->SetDirection(*direction);
}

void MoveInputModeController::ValidateMove(base::Ref<IUnitHelper> unit) {
    // Without a ghost or a recorded map point nothing changes, so the confirm state set by
    // Initialise stands until the map is first touched.
    const auto touch = FindGhostTouch(unit);
    if (!touch)
        return;
    const auto& [ghost, point] = *touch;
    if (moveInputModeHelper_->ValidateUnitTouchArea(unit, point)) {
        if (playerInputViewHelper_)
            playerInputViewHelper_->Validate();
        ghost->ValidateMove();
    } else {
        if (playerInputViewHelper_)
            playerInputViewHelper_->Invalidate();
        ghost->InvalidateMove();
    }
}

void MoveInputModeController::Commit(base::Ref<IUnitHelper> activeUnit) {
    auto ghost = GhostOf(activeUnit);
    if (!ghost)
        return;
    TransformationHelper maths;
    const Vector3 from = activeUnit->GetPosition();
    const Vector3 to = ghost->GetPosition();
    const Vector3 direction = DirectionBetween(from, to).value_or(Vector3{0, 0, 0});
    float distance = maths.GetDistance(from, to);
    // The range caps the distance but not the direction: a ghost 9 units away with a range of 6
    // gives a move of 6 towards it.
    if (auto move = activeUnit->GetMoveHelper())
        distance = std::min(distance, move->GetRange());
    // The view needs no null check, since GhostOf could only return a ghost through it. The
    // ghost's position was read above, before the ghost is switched off.
    activeUnit->GetUnitViewHelper()->DeactivateGhost();
    // Without a mode helper there is no walkable point to ask for, so the order targets the unit's
    // own position.
    const Vector3 target =
        moveInputModeHelper_ ? moveInputModeHelper_->GetMoveTo(activeUnit, direction, distance) : from;
    if (activeTeam_ && activeTeam_->GetMoveTurnActionHelper())
        activeTeam_->GetMoveTurnActionHelper()->StartAutoNavigate(activeUnit, target);
    if (moveInputViewHelper_)
        moveInputViewHelper_->Hide();
    if (cameraHelper_ && cameraHelper_->GetCameraInputHelper())
        cameraHelper_->GetCameraInputHelper()->Unfreeze();
}

void MoveInputModeController::Cancel(base::Ref<IUnitHelper> activeUnit) {
    if (moveInputViewHelper_)
        moveInputViewHelper_->Hide();
    if (activeUnit && activeUnit->GetUnitViewHelper())
        activeUnit->GetUnitViewHelper()->DeactivateGhost();
    StopFollowingRange();
}

}  // namespace varnholt::kestrane::core
