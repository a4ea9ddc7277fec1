#include "helpers/unit/unit_spawn_helper.h"

#include "core/game_config/i_game_config_helper.h"
#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/unit_spawn_controller.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const char* PlayerTypeName(PlayerTypeId type) {
    switch (type) {
        case PlayerTypeId::None:
            return "None";
        case PlayerTypeId::Human:
            return "Human";
        case PlayerTypeId::AI:
            return "AI";
    }
    return "Unknown";
}
}  // namespace

void UnitSpawnHelper::Describe(::stage::Schema<UnitSpawnHelper>& /*schema*/) {}
void UnitSpawnPointHelper::Describe(::stage::Schema<UnitSpawnPointHelper>& /*schema*/) {}
const bool unitSpawnRegistered = ::stage::RegisterComponent<UnitSpawnHelper>("UnitSpawnHelper");
const bool unitSpawnPointRegistered =
    ::stage::RegisterComponent<UnitSpawnPointHelper>("UnitSpawnPointHelper");

base::Ref<IUnitHelper> UnitSpawnHelper::Spawn(base::Ref<ITeamHelper> team,
                                              base::Ref<IUnitHelper> unitTemplate, const Vector3& spawnXYZ,
                                              const std::string& unitName,
                                              std::function<void(base::Ref<IUnitHelper>)> spawnComplete) {
    auto* source = dynamic_cast<UnitHelper*>(unitTemplate.Get());
    if (!source) {
        Log().Errorf("{}: the template for \"{}\" is no unit; nothing spawned", Owner().Path(), unitName);
        return nullptr;
    }
    IGameConfigHelper* config = GetStage().FindObjectOfType<IGameConfigHelper>(true);
    const int materialSet = config ? config->GetMaterialSetId() : 0;
    const bool multiplayer = config && config->GetIsMultiplayer();
    const PlayerTypeId playerType = team ? team->GetPlayerType() : PlayerTypeId::None;
    const int teamId = team ? team->GetTeamId() : -1;
    const ::stage::Vec3 point = ::stage::ToVec3(spawnXYZ);

    UnitHelper* unit = nullptr;
    switch (ChooseUnitCreation(multiplayer, playerType)) {
        case UnitCreation::Local:
            unit = &UnitHelper::CreateUnit(*source, team, teamId, materialSet, point, point, unitName);
            break;
        case UnitCreation::PlayerOwned:
            unit = &UnitHelper::CreateNetworkUnit(*source, team, teamId, materialSet, point, point);
            break;
        case UnitCreation::RoomOwned:
            unit = &UnitHelper::CreateNetworkSceneUnit(*source, team, teamId, materialSet, point, point);
            break;
        case UnitCreation::None:
            Log().Error(std::string("Invalid player type: ") + PlayerTypeName(playerType));
            return nullptr;
    }
    base::Ref<IUnitHelper> made(unit);
    UnitSpawnController::Begin(*this, made, spawnXYZ, onSpawnComplete_, std::move(spawnComplete));
    return made;
}

void UnitSpawnPointHelper::Start() {
    SetEnabled(false);
}

Vector3 UnitSpawnPointHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

}  // namespace varnholt::kestrane::core::stage_helpers
