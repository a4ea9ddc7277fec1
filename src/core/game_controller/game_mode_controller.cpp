/*
 * Applies the losing rules by walking the teams and sending each loser through one shared removal
 * step. The campaign variant adds a chain of checks at game end, and the mission is recorded only
 * if all of them pass. The teams helper must be set before any rule runs.
 */
#include "core/game_controller/game_mode_controller.h"

#include "core/arenas/i_arena_helper.h"
#include "core/game_controller/i_campaign_game_mode_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

void GameModeController::TakeOut(const base::Ref<ITeamHelper>& team) {
    // The team leaves the active count before its destruction starts.
    teamsHelper_->DeactivateTeam(team->GetTeamId());
    team->Destroy();
}

void GameModeController::ValidateTeamBases() {
    for (const auto& team : teamsHelper_->GetTeams())
        if (team && teamsHelper_->GetTeamBaseCount(team->GetTeamId()) == 0)
            TakeOut(team);
}

void GameModeController::ValidateTeamUnits() {
    for (const auto& team : teamsHelper_->GetTeams()) {
        if (!team)
            continue;
        // One valid unit is enough to keep the team, so the search stops there; a team with an
        // empty unit list is taken out.
        bool anyValid = false;
        for (const auto& unit : team->GetTeamUnits()) {
            if (unit && unit->Validate()) {
                anyValid = true;
                break;
            }
        }
        if (!anyValid)
            TakeOut(team);
    }
}

void GameModeController::HandleGameEnded(base::Ref<ITeamHelper>) {}

void CampaignGameModeController::HandleGameEnded(base::Ref<ITeamHelper> winningTeam) {
    GameModeController::HandleGameEnded(winningTeam);
    if (!userDataHelper_ || !winningTeam || !campaignGameModeHelper_)
        return;
    base::Ref<ITeamHelper> player = teamsHelper_->GetPlayerTeam();
    // Teams are matched by id, so a win by any other team records nothing.
    if (!player || winningTeam->GetTeamId() != player->GetTeamId())
        return;
    base::Ref<IArenaHelper> arena = campaignGameModeHelper_->GetCurrentArena();
    if (!arena)
        return;
    userDataHelper_->CompleteMission(campaignGameModeHelper_->GetMapId(), arena->GetArenaIndex(),
                                     campaignGameModeHelper_->GetMapType());
}

}  // namespace varnholt::kestrane::core
