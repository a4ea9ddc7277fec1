/*
 * Keeps a difficulty per team and derives from the player types what the AI slots share and which
 * leaderboard category applies. Team lookups go through the team map first and then the preset
 * controller, and the shared difficulty is built on that same lookup.
 */
#include "core/game_config/game_config_controller.h"

#include <algorithm>
#include <optional>

namespace varnholt::kestrane::core {

// The map scene and the teams' difficulties survive a reset.
void GameConfigController::Reset() {
    campaignId_ = -1;
    missionId_ = -1;
}

void GameConfigController::SetExpertise(int teamId, ExpertiseSetting setting) {
    aiTeamExpertiseSettings_[teamId] = setting;
}

ExpertiseConfig GameConfigController::GetExpertiseConfig(int teamId) const {
    auto it = aiTeamExpertiseSettings_.find(teamId);
    const ExpertiseSetting setting =
        it == aiTeamExpertiseSettings_.end() ? ExpertiseSetting::Normal : it->second;
    return expertiseController_.GetExpertiseConfig(setting);
}

ExpertiseSetting GameConfigController::GetTeamsExpertise(std::span<const PlayerTypeId> playerTypes) const {
    std::optional<ExpertiseSetting> common;
    for (std::size_t slot = 0; slot < playerTypes.size(); ++slot) {
        if (playerTypes[slot] != PlayerTypeId::AI)
            continue;
        // The slot index serves as the team id. With AI in slots 1 and 2, Elite set for team 1 and
        // nothing for team 2, the second compares as Normal and the result is Unknown.
        const ExpertiseSetting expertise = GetExpertiseConfig(static_cast<int>(slot)).expertise;
        if (common && *common != expertise)
            return ExpertiseSetting::Unknown;
        common = expertise;
    }
    return common.value_or(ExpertiseSetting::Unknown);
}

CompetitionGameType GameConfigController::GetCompetitionGameType(GameTypeId gameType,
                                                                 std::span<const PlayerTypeId> playerTypes) {
    if (gameType == GameTypeId::Campaign)
        return CompetitionGameType::Campaign;
    if (gameType != GameTypeId::Match)
        return CompetitionGameType::None;
    const auto humans = std::count(playerTypes.begin(), playerTypes.end(), PlayerTypeId::Human);
    const auto ais = std::count(playerTypes.begin(), playerTypes.end(), PlayerTypeId::AI);
    if (humans == 1 && ais >= 1 && ais <= 3)
        return static_cast<CompetitionGameType>(ais);
    return CompetitionGameType::None;
}

}  // namespace varnholt::kestrane::core
