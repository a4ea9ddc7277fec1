/*
 * Turn, round and input events and button presses meet here in three pieces of state: the picked
 * unit, the unit carrying the bonus, and the cooldown. A turn begin subscribes to the input for a
 * human team; picks and mode changes then enable or disable the button, and a press puts the bonus
 * on or takes it off. Turn completion drops the input subscription but leaves the bonus, and turn
 * end clears both units. Initialise must run after the turn controller is set, since without one
 * it subscribes to nothing.
 */
#include "core/views/kit_powerup_button_controller.h"

#include "core/game_config/player_type_id.h"
#include "core/input/i_player_input_helper.h"
#include "core/powerups/i_powerup_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "core/views/i_unit_info_view_helper.h"

namespace varnholt::kestrane::core {

void KitPowerupButtonController::Initialise() {
    // Dropping earlier subscriptions first lets a second call rebind without handling each event
    // twice.
    HandleDestroy();
    subscribedTurns_ = turnControllerHelper_;
    if (!subscribedTurns_)
        return;
    turnBegin_ = subscribedTurns_->OnTurnBegin().Add([this](const TurnEventArgs& a) { HandleTurnBegin(a); });
    turnComplete_ =
        subscribedTurns_->OnTurnComplete().Add([this](const TurnEventArgs& a) { HandleTurnComplete(a); });
    turnEnd_ = subscribedTurns_->OnTurnEnd().Add([this](const TurnEventArgs& a) { HandleTurnEnd(a); });
    roundEnd_ = subscribedTurns_->OnRoundEnd().Add([this](const RoundEventArgs& a) { HandleRoundEnd(a); });
}

void KitPowerupButtonController::HandleDestroy() {
    FollowInput(false);
    // Removal goes through the controller that was subscribed to, because the setter may since
    // have replaced turnControllerHelper_. The handlers capture this, so they must be gone before
    // the object is.
    if (subscribedTurns_) {
        subscribedTurns_->OnTurnBegin().Remove(turnBegin_);
        subscribedTurns_->OnTurnComplete().Remove(turnComplete_);
        subscribedTurns_->OnTurnEnd().Remove(turnEnd_);
        subscribedTurns_->OnRoundEnd().Remove(roundEnd_);
    }
    subscribedTurns_ = nullptr;
    turnBegin_ = turnComplete_ = turnEnd_ = roundEnd_ = {};
}

void KitPowerupButtonController::FollowInput(bool follow) {
    // Runs for either value of follow, so a repeated true still leaves one subscription.
    if (subscribedInput_) {
        subscribedInput_->OnPlayerSelectedTeamUnit().Remove(selectedTeamUnit_);
        subscribedInput_->OnPlayerInputChanged().Remove(inputChanged_);
        subscribedInput_ = nullptr;
        selectedTeamUnit_ = inputChanged_ = {};
    }
    if (!follow || !playerTeamHelper_)
        return;
    subscribedInput_ = playerTeamHelper_;
    selectedTeamUnit_ = subscribedInput_->OnPlayerSelectedTeamUnit().Add(
        [this](base::Ref<IUnitHelper> unit) { HandlePlayerSelectedTeamUnit(std::move(unit)); });
    inputChanged_ = subscribedInput_->OnPlayerInputChanged().Add(
        [this](PlayerInputModeId mode) { HandlePlayerInputChanged(mode); });
}

// Asked for afresh on each use, because the button can replace its powerup. A non-empty result
// also proves that powerupButtonHelper_ is set, which callers rely on when they use it unchecked.
base::Ref<IPowerupHelper> KitPowerupButtonController::Powerup() {
    return powerupButtonHelper_ ? powerupButtonHelper_->GetPowerup() : nullptr;
}

void KitPowerupButtonController::HandleTurnBegin(const TurnEventArgs& args) {
    if (args.ActiveTeamId == -1 || !teamsHelper_)
        return;
    activeTeam_ = teamsHelper_->GetTeam(args.ActiveTeamId);
    if (activeTeam_ && activeTeam_->GetPlayerType() == PlayerTypeId::Human)
        FollowInput(true);
}

void KitPowerupButtonController::HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit) {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (!powerup)
        return;
    // An empty pick keeps the earlier unit, and the button is then judged with that one.
    if (unit)
        selectedUnit_ = std::move(unit);
    if (!selectedUnit_) {
        SetDisabled();
        return;
    }
    const PlayerInputModeId category = powerup->GetInputCategory();
    const PlayerInputModeId mode =
        playerTeamHelper_ ? playerTeamHelper_->GetActiveInputModeId() : PlayerInputModeId::None;
    if (currentCooldown_ == 0 && (category == PlayerInputModeId::Tool || category == mode))
        powerupButtonHelper_->Enable();
    else
        SetDisabled();
}

void KitPowerupButtonController::HandlePlayerInputChanged(PlayerInputModeId mode) {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (!selectedUnit_ || !powerup)
        return;
    // Tool gets no exception here, unlike after a pick: a change to another mode disables a Tool
    // button and, through SetDisabled, takes an active bonus off.
    if (mode == powerup->GetInputCategory() && currentCooldown_ == 0)
        powerupButtonHelper_->Enable();
    else
        SetDisabled();
}

void KitPowerupButtonController::HandlePowerupButtonClicked() {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (!powerup || !selectedUnit_)
        return;
    isSelected_ = !isSelected_;
    const PowerupMetadata metadata = powerup->GetMetadata();
    if (isSelected_) {
        powerupButtonHelper_->SetSelectedView();
        // Remembered apart from selectedUnit_, which a later pick may change while the bonus is
        // on.
        bonusUnit_ = selectedUnit_;
        powerup->ApplyBonus(bonusUnit_);
        powerup->ShowPreview(bonusUnit_);
        SetSameTypeButtons(false);
        // A Tool powerup starts its cooldown on the press itself. If its length is above 0, a
        // second press therefore leaves the other buttons of the type blocked.
        if (metadata.Category == "Tool")
            StartCooldown();
    } else {
        powerupButtonHelper_->SetDefaultView();
        RemoveBonus();
        if (currentCooldown_ == 0)
            SetSameTypeButtons(true);
    }
    // Comes after the bonus change, so the panel is filled from the unit's new state.
    RefreshUnitInfo();
    powerupButtonHelper_->HandlePowerupSelectionChanged(isSelected_);
}

void KitPowerupButtonController::SetSameTypeButtons(bool enable) {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (!powerupGameGUIHelper_ || !powerup)
        return;
    for (const base::Ref<IKitPowerupButtonHelper>& other :
         powerupGameGUIHelper_->GetByPowerupsByType(powerup->GetMetadata().Type)) {
        if (!other || other == powerupButtonHelper_)
            continue;
        if (enable)
            other->Enable();
        else
            other->Disable();
    }
}

void KitPowerupButtonController::RemoveBonus() {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (powerup && bonusUnit_) {
        powerup->RemoveBonus(bonusUnit_);
        powerup->HidePreview(bonusUnit_);
    }
    // Forgetting the unit makes a repeated call harmless, as when HandleTurnEnd calls this and
    // then SetDisabled.
    bonusUnit_ = nullptr;
}

void KitPowerupButtonController::RefreshUnitInfo() {
    if (unitInfoViewHelper_ && selectedUnit_)
        unitInfoViewHelper_->SetUnitInfo(selectedUnit_);
}

void KitPowerupButtonController::StartCooldown() {
    base::Ref<IPowerupHelper> powerup = Powerup();
    if (!powerup)
        return;
    // Overwrites what is left instead of adding to it: a length of 3 set at completion and again
    // at turn end is still 3, and three round ends bring it to 0.
    currentCooldown_ = powerup->GetMetadata().Cooldown;
    // A powerup without a cooldown is ready again at once, and looks it.
    if (currentCooldown_ <= 0) {
        currentCooldown_ = 0;
        if (!isSelected_)
            powerupButtonHelper_->SetDefaultView();
        return;
    }
    powerupButtonHelper_->StartCooldown();
    powerupButtonHelper_->UpdateCooldownView(currentCooldown_);
}

void KitPowerupButtonController::SetDisabled() {
    if (!powerupButtonHelper_)
        return;
    if (currentCooldown_ == 0)
        powerupButtonHelper_->SetDefaultView();
    powerupButtonHelper_->Disable();
    if (isSelected_) {
        RemoveBonus();
        RefreshUnitInfo();
    }
    isSelected_ = false;
}

void KitPowerupButtonController::HandleTurnComplete(const TurnEventArgs& args) {
    if (!activeTeam_ || args.ActiveTeamId != activeTeam_->GetTeamId())
        return;
    if (isSelected_ && bonusUnit_) {
        if (base::Ref<IPowerupHelper> powerup = Powerup())
            powerup->HidePreview(bonusUnit_);
        // isSelected_ and bonusUnit_ stay set, so HandleTurnEnd can still find the bonus to
        // remove.
        StartCooldown();
    }
    if (activeTeam_->GetPlayerType() == PlayerTypeId::Human)
        FollowInput(false);
}

void KitPowerupButtonController::HandleTurnEnd(const TurnEventArgs& args) {
    if (!activeTeam_ || args.ActiveTeamId != activeTeam_->GetTeamId())
        return;
    if (isSelected_ && bonusUnit_) {
        RemoveBonus();
        StartCooldown();
    }
    // Needs selectedUnit_ to refresh the panel, so that unit is cleared only afterwards.
    SetDisabled();
    FollowInput(false);
    activeTeam_ = nullptr;
    selectedUnit_ = nullptr;
}

void KitPowerupButtonController::HandleRoundEnd(const RoundEventArgs&) {
    if (currentCooldown_ <= 0 || !powerupButtonHelper_)
        return;
    --currentCooldown_;
    powerupButtonHelper_->UpdateCooldownView(currentCooldown_);
    // Restores the look only; Enable is left to a later pick or mode change.
    if (currentCooldown_ == 0)
        powerupButtonHelper_->SetDefaultView();
}

// Sets no bonusUnit_, so a turn that completes or ends after this alone starts no cooldown.
void KitPowerupButtonController::Select() {
    isSelected_ = true;
    if (powerupButtonHelper_)
        powerupButtonHelper_->HandlePowerupSelectionChanged(true);
}

// Leaves the button's look and the cooldown as they are, unlike SetDisabled.
void KitPowerupButtonController::ClearSelected() {
    if (isSelected_)
        RemoveBonus();
    isSelected_ = false;
}

}  // namespace varnholt::kestrane::core
