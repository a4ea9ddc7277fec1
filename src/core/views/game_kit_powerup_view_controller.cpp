/*
 * Follows the turn controller with two lambdas that slide the kit panel, and finds the panel's
 * buttons by powerup type. The panel, its enabled state and the player's team are looked up when
 * an event fires, so they may be set after the turn controller. Both lambdas hold a bare this, so
 * they have to be removed before the object goes, which the destructor does through HandleDestroy.
 */
#include "core/views/game_kit_powerup_view_controller.h"

#include "core/powerups/i_powerup_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"

namespace varnholt::kestrane::core {

void GameKitPowerupViewController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
    // Runs before the member is replaced, because the stored ids belong to the old controller's
    // events.
    HandleDestroy();
    turnControllerHelper_ = std::move(value);
    if (!turnControllerHelper_)
        return;
    // The id is kept because a lambda cannot be named again when it is to be removed.
    turnBegin_ = turnControllerHelper_->OnTurnBegin().Add([this](const TurnEventArgs& args) {
        if (powerupGameGUIHelper_ && powerupGameGUIHelper_->IsEnabled() && IsPlayerTeam(args.ActiveTeamId))
            powerupGameGUIHelper_->Activate();
    });
    turnEnd_ = turnControllerHelper_->OnTurnEnd().Add([this](const TurnEventArgs& args) {
        if (powerupGameGUIHelper_ && powerupGameGUIHelper_->IsEnabled() && IsPlayerTeam(args.ActiveTeamId))
            powerupGameGUIHelper_->Deactivate();
    });
}

void GameKitPowerupViewController::HandleDestroy() {
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnBegin().Remove(turnBegin_);
        turnControllerHelper_->OnTurnEnd().Remove(turnEnd_);
    }
    // turnControllerHelper_ is kept, so a later call goes through the removal again, with cleared
    // ids instead of used ones.
    turnBegin_ = turnEnd_ = {};
}

bool GameKitPowerupViewController::IsPlayerTeam(int teamId) {
    if (teamId == -1 || !teamsControllerHelper_)
        return false;
    base::Ref<ITeamHelper> player = teamsControllerHelper_->GetPlayerTeam();
    return player && player->GetTeamId() == teamId;
}

std::vector<base::Ref<IKitPowerupButtonHelper>> GameKitPowerupViewController::GetByPowerupsByType(
    const std::string& type) {
    std::vector<base::Ref<IKitPowerupButtonHelper>> found;
    if (!powerupGameGUIHelper_)
        return found;
    // Buttons without a powerup are passed over.
    for (const base::Ref<IKitPowerupButtonHelper>& button : powerupGameGUIHelper_->GetPowerupButtonsAll())
        if (button)
            if (base::Ref<IPowerupHelper> powerup = button->GetPowerup();
                powerup && powerup->GetMetadata().Type == type)
                found.push_back(button);
    return found;
}

}  // namespace varnholt::kestrane::core
