#pragma once
/// The rules of the game configuration that need no engine: campaign, mission and
/// map scene, the difficulty chosen per AI team, and what follows from the player
/// types of the four team slots (the AI teams' common difficulty, the leaderboard
/// category). The component that keeps the rest of the configuration owns it.

#include <map>
#include <span>
#include <string>

#include "core/game_config/competition_game_type.h"
#include "core/game_config/expertise_controller.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/player_type_id.h"

namespace varnholt::kestrane::core {

class GameConfigController {
public:
    /// Campaign and mission back to -1 ("none chosen").
    void Reset();

    /// Adds or overwrites the team's difficulty.
    void SetExpertise(int teamId, ExpertiseSetting setting);
    /// The team's preset; a team without a difficulty of its own plays at Normal.
    ExpertiseConfig GetExpertiseConfig(int teamId) const;

    /// The difficulty every AI slot shares, in slot order; Unknown when there is no AI
    /// slot or two of them differ.
    ExpertiseSetting GetTeamsExpertise(std::span<const PlayerTypeId> playerTypes) const;
    /// Campaign for a campaign game; a match of one human against one to three AI teams
    /// is PvAI, PvAIvAI or PvAIvAIvAI; anything else is None.
    static CompetitionGameType GetCompetitionGameType(GameTypeId gameType,
                                                      std::span<const PlayerTypeId> playerTypes);

    int GetCampaignId() const { return campaignId_; }
    void SetCampaignId(int campaignId) { campaignId_ = campaignId; }
    int GetMissionId() const { return missionId_; }
    void SetMissionId(int missionId) { missionId_ = missionId; }
    const std::string& GetMapSceneName() const { return mapSceneName_; }
    void SetMapSceneName(std::string name) { mapSceneName_ = std::move(name); }
    ExpertiseController& GetExpertiseController() { return expertiseController_; }

    template <class S>
    static void Describe(S& schema) {
        schema.Field("campaignId", &GameConfigController::campaignId_)
            .Field("missionId", &GameConfigController::missionId_)
            .Field("mapSceneName", &GameConfigController::mapSceneName_);
    }

private:
    int campaignId_ = 0;
    int missionId_ = 0;
    std::string mapSceneName_ = "map_0";
    ExpertiseController expertiseController_;
    std::map<int, ExpertiseSetting> aiTeamExpertiseSettings_;
};

}  // namespace varnholt::kestrane::core
