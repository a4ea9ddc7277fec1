/*
 * Shows and hides one panel in answer to three events: a unit selection, a change of input mode
 * and the end of a turn. The setters move the subscriptions from the old source to the new one,
 * and the handlers do nothing until a view is set.
 */
#include "core/views/unit_info_view_controller.h"

#include "core/input/i_player_input_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/views/i_unit_info_view_helper.h"

namespace varnholt::kestrane::core {

UnitInfoViewController::~UnitInfoViewController() {
    CleanUp();
}

void UnitInfoViewController::SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input) {
    // The old source is released before the field is overwritten; otherwise it would go on calling
    // this object. Handlers are found by object and method, so no ids are stored.
    if (playerTeamHelper_) {
        playerTeamHelper_->OnPlayerSelectedUnit().Remove(this,
                                                         &UnitInfoViewController::HandlePlayerSelectedUnit);
        playerTeamHelper_->OnPlayerInputChanged().Remove(this,
                                                         &UnitInfoViewController::HandlePlayerInputChanged);
    }
    playerTeamHelper_ = input;
    if (playerTeamHelper_) {
        playerTeamHelper_->OnPlayerSelectedUnit().Add(this,
                                                      &UnitInfoViewController::HandlePlayerSelectedUnit);
        playerTeamHelper_->OnPlayerInputChanged().Add(this,
                                                      &UnitInfoViewController::HandlePlayerInputChanged);
    }
}

void UnitInfoViewController::SetTurnControllHelper(base::Ref<ITurnControllerHelper> turnController) {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Remove(this, &UnitInfoViewController::HandleTurnComplete);
    turnControllerHelper_ = turnController;
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnComplete().Add(this, &UnitInfoViewController::HandleTurnComplete);
}

// Passing null runs just the removing half of each setter, so a second call finds nothing to do.
void UnitInfoViewController::CleanUp() {
    SetPlayerInputHelper(nullptr);
    SetTurnControllHelper(nullptr);
}

void UnitInfoViewController::HandlePlayerSelectedUnit(base::Ref<IUnitHelper> unit) {
    if (!unitInfoViewHelper_ || !playerTeamHelper_)
        return;
    // While an order is open every selection is ignored, an empty one too, so the panel keeps the
    // unit it shows.
    if (playerTeamHelper_->GetActiveInputModeId() != PlayerInputModeId::None)
        return;
    if (unit) {
        unitInfoViewHelper_->SetUnitInfo(unit);
        unitInfoViewHelper_->Show();
    } else {
        unitInfoViewHelper_->Hide();
    }
}

void UnitInfoViewController::HandlePlayerInputChanged(PlayerInputModeId mode) {
    // Changes between two real modes leave the panel alone.
    if (unitInfoViewHelper_ && mode == PlayerInputModeId::None)
        unitInfoViewHelper_->Hide();
}

void UnitInfoViewController::HandleTurnComplete(const TurnEventArgs& /*args*/) {
    if (unitInfoViewHelper_)
        unitInfoViewHelper_->Hide();
}

}  // namespace varnholt::kestrane::core
