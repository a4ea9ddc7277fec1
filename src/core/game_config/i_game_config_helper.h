#pragma once
/// The configuration of the next game, filled by the set-up screens and read while
/// the game is built and played: map, game type and mode, who plays each team slot,
/// the local player's team, units, colours, campaign, mission and difficulties.

#include <optional>
#include <string>
#include <vector>

#include "core/game_builders/scenario_context.h"
#include "core/game_config/competition_game_type.h"
#include "core/game_config/expertise_config.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/map_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

class IGameConfigHelper {
public:
    virtual ~IGameConfigHelper() = default;
    /// The difficulty preset of an AI team; the default record for a team without one.
    virtual ExpertiseConfig GetExpertiseConfig(int teamId) = 0;
    virtual MapTypeId GetMapType() = 0;
    virtual void SetMapType(MapTypeId mapType) = 0;
    virtual GameTypeId GetGameType() = 0;
    virtual void SetGameType(GameTypeId gameType) = 0;
    virtual GameModeId GetGameMode() = 0;
    virtual void SetGameMode(GameModeId gameMode) = 0;
    /// The campaign is the chosen map's id; -1 after a reset.
    virtual int GetCampaignId() = 0;
    virtual void SetCampaignId(int campaignId) = 0;
    /// The mission is the arena index on the map; -1 after a reset.
    virtual int GetMissionId() = 0;
    virtual void SetMissionId(int missionId) = 0;
    virtual std::string GetMapSceneName() = 0;
    virtual void SetMapSceneName(const std::string& mapSceneName) = 0;
    /// Units per placement in built games.
    virtual void SetStartUnitCount(int startUnitCount) = 0;
    virtual int GetStartUnitCount() = 0;
    /// The team colour set: a team's material is number teamId + materialSetId x 4.
    virtual int GetMaterialSetId() = 0;
    virtual void SetMaterialSetId(int materialSetId) = 0;
    /// Names of the units that may be deployed.
    virtual std::vector<std::string> GetAllowedUnitTypes() = 0;
    virtual void SetAllowedUnits(const std::vector<std::string>& unitNames) = 0;
    /// Exact, case-sensitive comparison of names.
    virtual bool UnitIsAllowed(const std::string& unitName) = 0;
    virtual bool UnitIsAllowed(UnitType unitType) = 0;
    /// Index = team id; four slots.
    virtual void SetPlayerTypes(const std::vector<PlayerTypeId>& playerTypes) = 0;
    virtual void SetTeam(int teamId, PlayerTypeId playerType) = 0;
    virtual std::vector<PlayerTypeId> GetPlayerTypes() = 0;
    /// The local human player's team.
    virtual int GetPlayerTeam() = 0;
    virtual void SetPlayerTeamId(int teamId) = 0;
    /// The game type is Multiplayer: the test by which parts choose networked behaviour.
    virtual bool GetIsMultiplayer() = 0;
    virtual CompetitionGameType GetCompetitionGameType() = 0;
    /// The scenario to build; none clears it.
    virtual void SetScenarioContext(std::optional<ScenarioContext> scenarioContext) = 0;
};

}  // namespace varnholt::kestrane::core
