#pragma once
/// A game configuration for tests: each answer is a plain field a test sets (map
/// type, game type and mode, kinds allowed), setters are dropped, and every team plays
/// at the difficulty presets of a real `GameConfigController`. `Base` is
/// `base::Trackable` for the engine-free tests and `stage::Component` on a stage.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/game_config_controller.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/unit/unit_type.h"

namespace game_config_stub {

namespace core = varnholt::kestrane::core;

template <class Base = base::Trackable>
class GameConfigStub : public Base, public core::IGameConfigHelper {
public:
    core::ExpertiseConfig GetExpertiseConfig(int teamId) override {
        return presets.GetExpertiseConfig(teamId);
    }
    core::MapTypeId GetMapType() override { return map; }
    void SetMapType(core::MapTypeId m) override { map = m; }
    core::GameTypeId GetGameType() override { return gameType; }
    void SetGameType(core::GameTypeId) override {}
    core::GameModeId GetGameMode() override { return gameMode; }
    void SetGameMode(core::GameModeId) override {}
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
    bool UnitIsAllowed(const std::string& name) override {
        auto type = core::ParseUnitType(name);
        return type && UnitIsAllowed(*type);
    }
    /// Every kind while `allowed` is empty.
    bool UnitIsAllowed(core::UnitType type) override { return allowed.empty() || allowed.count(type) > 0; }
    void SetPlayerTypes(const std::vector<core::PlayerTypeId>&) override {}
    void SetTeam(int, core::PlayerTypeId) override {}
    std::vector<core::PlayerTypeId> GetPlayerTypes() override { return {}; }
    int GetPlayerTeam() override { return 0; }
    void SetPlayerTeamId(int) override {}
    bool GetIsMultiplayer() override { return gameType == core::GameTypeId::Multiplayer; }
    core::CompetitionGameType GetCompetitionGameType() override { return {}; }
    void SetScenarioContext(std::optional<core::ScenarioContext>) override {}

    core::GameConfigController presets;
    core::MapTypeId map = core::MapTypeId::Free;
    core::GameTypeId gameType = core::GameTypeId::Match;
    core::GameModeId gameMode = core::GameModeId::CaptureTheBase;
    std::set<core::UnitType> allowed;
};

}  // namespace game_config_stub
