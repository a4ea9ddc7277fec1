/*
 * Holds the choices for the next game in plain fields, while campaign, mission, map scene name and
 * team difficulties live in the embedded controller, to which those calls are passed on. Awake
 * publishes the object in the reference register, and other helpers look there first and fall back
 * to Instance. Setters take effect at once, and derived answers such as the shared AI difficulty
 * are worked out from the current slots on each call.
 */
#include "helpers/game_config/game_config_helper.h"

#include <algorithm>

#include "helpers/kept_instance.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void GameConfigHelper::Describe(::stage::Schema<GameConfigHelper>& schema) {
    schema.Field("gameConfigController", &GameConfigHelper::controller_)
        .Field("mapType", &GameConfigHelper::mapType_)
        .Field("gameType", &GameConfigHelper::gameType_)
        .Field("defaultGameMode", &GameConfigHelper::defaultGameMode_)
        .Field("defaultPlayerTypes", &GameConfigHelper::defaultPlayerTypes_)
        .Field("playerTeamId", &GameConfigHelper::playerTeamId_)
        .Field("startUnitCount", &GameConfigHelper::startUnitCount_)
        .Field("materialSetId", &GameConfigHelper::materialSetId_)
        .Field("allowedUnitNames", &GameConfigHelper::allowedUnitNames_)
        // The register and the game manager wake first; everything else reads the
        // configuration from them when it wakes.
        .WakePriority(-900);
}

GameConfigHelper* GameConfigHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<GameConfigHelper>();
}

// A map type outside the three named ones falls back to its number, so the result is still
// distinct: a type with value 7 and campaign 2 gives "7_2".
std::string GameConfigHelper::GetMapNetworkId(int campaignId, MapTypeId mapType) {
    std::string name;
    switch (mapType) {
        case MapTypeId::None:
            name = "None";
            break;
        case MapTypeId::Free:
            name = "Free";
            break;
        case MapTypeId::Premium:
            name = "Premium";
            break;
        default:
            name = std::to_string(static_cast<int>(mapType));
    }
    return name + "_" + std::to_string(campaignId);
}

void GameConfigHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // A later copy has to leave here, before it can replace the kept helper in the register with
    // itself.
    if (!KeepAsInstance(*this))
        return;
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        reg->SetGameConfigHelper(this);
}

void GameConfigHelper::Init() {
    mapType_ = MapTypeId::None;
    controller_.Reset();
    controller_.SetMapSceneName("");
    gameType_ = GameTypeId::Unknown;
    defaultGameMode_ = GameModeId::Unknown;
    defaultPlayerTypes_.fill(PlayerTypeId::None);
    // Until Init runs or the list is set some other way it is empty, and then UnitIsAllowed
    // refuses every unit.
    allowedUnitNames_ = {"Rifleman", "Gunner", "Grenadier", "Rocketman", "Flamer"};
    scenarioContext_.reset();
}

void GameConfigHelper::SetTeamDifficulty(int teamId, ExpertiseSetting setting) {
    controller_.SetExpertise(teamId, setting);
}

ExpertiseSetting GameConfigHelper::GetTeamsExpertise() {
    return controller_.GetTeamsExpertise(defaultPlayerTypes_);
}

ExpertiseConfig GameConfigHelper::GetExpertiseConfig(int teamId) {
    return controller_.GetExpertiseConfig(teamId);
}

bool GameConfigHelper::UnitIsAllowed(const std::string& unitName) {
    // The match is exact and case-sensitive: "rifleman" does not find "Rifleman".
    return std::find(allowedUnitNames_.begin(), allowedUnitNames_.end(), unitName) != allowedUnitNames_.end();
}

bool GameConfigHelper::UnitIsAllowed(UnitType unitType) {
    // Goes through the name list, so entries must be spelt just as UnitTypeName spells them.
    return UnitIsAllowed(UnitTypeName(unitType));
}

void GameConfigHelper::SetPlayerTypes(const std::vector<PlayerTypeId>& playerTypes) {
    // A list shorter than the slots would be read past its end; it fills what it has.
    const std::size_t count = std::min(playerTypes.size(), defaultPlayerTypes_.size());
    // Slots past the end of a short list keep their earlier types: two entries change slots 0 and
    // 1 and leave 2 and 3 alone. With six entries, the last two are dropped.
    std::copy_n(playerTypes.begin(), count, defaultPlayerTypes_.begin());
}

void GameConfigHelper::SetTeam(int teamId, PlayerTypeId playerType) {
    // A negative id would write before the slots.
    if (teamId < 0 || teamId >= static_cast<int>(defaultPlayerTypes_.size()))
        throw KestraneException("Invalid Team Id.");
    defaultPlayerTypes_[static_cast<std::size_t>(teamId)] = playerType;
}

std::vector<PlayerTypeId> GameConfigHelper::GetPlayerTypes() {
    // The caller gets a copy; changing it does not touch the slots.
    return {defaultPlayerTypes_.begin(), defaultPlayerTypes_.end()};
}

CompetitionGameType GameConfigHelper::GetCompetitionGameType() {
    return GameConfigController::GetCompetitionGameType(gameType_, defaultPlayerTypes_);
}

namespace {
// The constant exists for its initialiser, which registers the component under this name during
// static initialisation.
const bool registered = ::stage::RegisterComponent<GameConfigHelper>("GameConfigHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
