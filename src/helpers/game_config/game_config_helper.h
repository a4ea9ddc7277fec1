#pragma once
/// The configuration of the next game, kept across scene loads: the menus fill it,
/// the builders, the game manager and the game read it. One is kept per stage; a
/// later copy destroys its own object. It stores itself in the reference register.
///
/// Team slots are the ids 0 to 3; `GetPlayerTypes` always has four entries.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_config/game_config_controller.h"
#include "core/game_config/i_game_config_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper : public ::stage::Component, public IGameConfigHelper {
public:
    static void Describe(::stage::Schema<GameConfigHelper>& schema);

    /// The kept configuration of a stage, or null before one has woken.
    static GameConfigHelper* Instance(::stage::Stage& stage);
    /// The map's network name: the map type's name, "_" and the campaign id ("Free_0").
    static std::string GetMapNetworkId(int campaignId, MapTypeId mapType);

    void Awake() override;

    /// Prepares a new choice (the main menu calls it): no map type, campaign, mission,
    /// map scene, game type, mode or player types; the five infantry kinds allowed; no
    /// scenario. Difficulties, the player's team, start units and colours stay.
    void Init();
    void SetTeamDifficulty(int teamId, ExpertiseSetting setting);
    /// The difficulty all AI teams share; Unknown when they differ or there is none.
    ExpertiseSetting GetTeamsExpertise();
    std::vector<PlayerTypeId> GetPlayerTypesAll() { return GetPlayerTypes(); }
    bool IsMultiplayer() { return GetIsMultiplayer(); }
    const std::optional<ScenarioContext>& GetScenarioContext() const { return scenarioContext_; }

    ExpertiseConfig GetExpertiseConfig(int teamId) override;
    MapTypeId GetMapType() override { return mapType_; }
    void SetMapType(MapTypeId mapType) override { mapType_ = mapType; }
    GameTypeId GetGameType() override { return gameType_; }
    void SetGameType(GameTypeId gameType) override { gameType_ = gameType; }
    GameModeId GetGameMode() override { return defaultGameMode_; }
    void SetGameMode(GameModeId gameMode) override { defaultGameMode_ = gameMode; }
    int GetCampaignId() override { return controller_.GetCampaignId(); }
    void SetCampaignId(int campaignId) override { controller_.SetCampaignId(campaignId); }
    int GetMissionId() override { return controller_.GetMissionId(); }
    void SetMissionId(int missionId) override { controller_.SetMissionId(missionId); }
    std::string GetMapSceneName() override { return controller_.GetMapSceneName(); }
    void SetMapSceneName(const std::string& mapSceneName) override {
        controller_.SetMapSceneName(mapSceneName);
    }
    void SetStartUnitCount(int startUnitCount) override { startUnitCount_ = startUnitCount; }
    int GetStartUnitCount() override { return startUnitCount_; }
    int GetMaterialSetId() override { return materialSetId_; }
    void SetMaterialSetId(int materialSetId) override { materialSetId_ = materialSetId; }
    std::vector<std::string> GetAllowedUnitTypes() override { return allowedUnitNames_; }
    void SetAllowedUnits(const std::vector<std::string>& unitNames) override {
        allowedUnitNames_ = unitNames;
    }
    bool UnitIsAllowed(const std::string& unitName) override;
    bool UnitIsAllowed(UnitType unitType) override;
    /// Copies as many entries as there are slots; a shorter list fills the first slots.
    void SetPlayerTypes(const std::vector<PlayerTypeId>& playerTypes) override;
    /// Raises "Invalid Team Id." for an id outside 0 to 3.
    void SetTeam(int teamId, PlayerTypeId playerType) override;
    std::vector<PlayerTypeId> GetPlayerTypes() override;
    int GetPlayerTeam() override { return playerTeamId_; }
    void SetPlayerTeamId(int teamId) override { playerTeamId_ = teamId; }
    bool GetIsMultiplayer() override { return gameType_ == GameTypeId::Multiplayer; }
    CompetitionGameType GetCompetitionGameType() override;
    void SetScenarioContext(std::optional<ScenarioContext> scenarioContext) override {
        scenarioContext_ = std::move(scenarioContext);
    }

private:
    GameConfigController controller_;
    MapTypeId mapType_ = MapTypeId::Free;
    GameTypeId gameType_ = GameTypeId::Unknown;
    GameModeId defaultGameMode_ = GameModeId::Unknown;
    std::array<PlayerTypeId, 4> defaultPlayerTypes_{};
    int playerTeamId_ = 0;
    int startUnitCount_ = 3;
    int materialSetId_ = 0;
    std::vector<std::string> allowedUnitNames_;
    std::optional<ScenarioContext> scenarioContext_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
