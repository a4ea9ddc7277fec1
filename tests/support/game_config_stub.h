#pragma once
/// A game configuration for the engine-free tests: it answers from its public fields
/// (map type, game type, mode, the difficulty of each AI team) and keeps nothing else.
/// An AI team without an entry plays at Normal, as in the real configuration.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/expertise_controller.h"
#include "core/game_config/i_game_config_helper.h"

namespace testing_support {

class GameConfigStub : public base::Trackable, public varnholt::kestrane::core::IGameConfigHelper {
public:
    using ExpertiseSetting = varnholt::kestrane::core::ExpertiseSetting;

    varnholt::kestrane::core::MapTypeId mapType = varnholt::kestrane::core::MapTypeId::Free;
    varnholt::kestrane::core::GameTypeId gameType = varnholt::kestrane::core::GameTypeId::Match;
    varnholt::kestrane::core::GameModeId gameMode = varnholt::kestrane::core::GameModeId::CaptureTheBase;
    std::map<int, ExpertiseSetting> expertise;

    varnholt::kestrane::core::ExpertiseConfig GetExpertiseConfig(int teamId) override {
        auto it = expertise.find(teamId);
        return varnholt::kestrane::core::ExpertiseController().GetExpertiseConfig(
            it == expertise.end() ? ExpertiseSetting::Normal : it->second);
    }
    varnholt::kestrane::core::MapTypeId GetMapType() override { return mapType; }
    void SetMapType(varnholt::kestrane::core::MapTypeId value) override { mapType = value; }
    varnholt::kestrane::core::GameTypeId GetGameType() override { return gameType; }
    void SetGameType(varnholt::kestrane::core::GameTypeId value) override { gameType = value; }
    varnholt::kestrane::core::GameModeId GetGameMode() override { return gameMode; }
    void SetGameMode(varnholt::kestrane::core::GameModeId value) override { gameMode = value; }
    int GetCampaignId() override { return -1; }
    void SetCampaignId(int) override {}
    int GetMissionId() override { return -1; }
    void SetMissionId(int) override {}
    std::string GetMapSceneName() override { return {}; }
    void SetMapSceneName(const std::string&) override {}
    void SetStartUnitCount(int) override {}
    int GetStartUnitCount() override { return 1; }
    int GetMaterialSetId() override { return 0; }
    void SetMaterialSetId(int) override {}
    std::vector<std::string> GetAllowedUnitTypes() override { return {}; }
    void SetAllowedUnits(const std::vector<std::string>&) override {}
    bool UnitIsAllowed(const std::string&) override { return true; }
    bool UnitIsAllowed(varnholt::kestrane::core::UnitType) override { return true; }
    void SetPlayerTypes(const std::vector<varnholt::kestrane::core::PlayerTypeId>&) override {}
    void SetTeam(int, varnholt::kestrane::core::PlayerTypeId) override {}
    std::vector<varnholt::kestrane::core::PlayerTypeId> GetPlayerTypes() override { return {}; }
    int GetPlayerTeam() override { return 0; }
    void SetPlayerTeamId(int) override {}
    bool GetIsMultiplayer() override { return gameType == varnholt::kestrane::core::GameTypeId::Multiplayer; }
    varnholt::kestrane::core::CompetitionGameType GetCompetitionGameType() override { return {}; }
    void SetScenarioContext(std::optional<varnholt::kestrane::core::ScenarioContext>) override {}
};

}  // namespace testing_support
