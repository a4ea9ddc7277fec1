/*
 * Finds the material for a team by turning team and colour set into an index of one of two tables.
 * Two getters take the set from the game configuration and two from the caller; apart from the
 * neutral base they share Entry, which does the lookup and reports a miss. Atlas offsets come
 * straight from TeamMaterials and do not depend on the set.
 */
#include "helpers/pool/object_pool_helper.h"

#include "core/game_config/i_game_config_helper.h"
#include "core/pool/team_materials.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ObjectPoolHelper::Describe(::stage::Schema<ObjectPoolHelper>& schema) {
    schema.Field("teamMaterials", &ObjectPoolHelper::teamMaterials)
        .Field("teamBaseMaterials", &ObjectPoolHelper::teamBaseMaterials)
        .Field("neutralBaseMaterial", &ObjectPoolHelper::neutralBaseMaterial);
}
const bool objectPoolRegistered = ::stage::RegisterComponent<ObjectPoolHelper>("ObjectPoolHelper");

ObjectPoolHelper* ObjectPoolHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<ObjectPoolHelper>();
}

void ObjectPoolHelper::Awake() {
    if (!Instance(GetStage()))
        GetStage().SetInstance(this);
}

int ObjectPoolHelper::MaterialSet() const {
    // Looked up on each call, so a changed set shows at the next request; without a configuration,
    // set 0 is used.
    IGameConfigHelper* config = GetStage().FindObjectOfType<IGameConfigHelper>(true);
    return config ? config->GetMaterialSetId() : 0;
}

std::shared_ptr<::stage::Material> ObjectPoolHelper::Entry(
    const std::vector<std::shared_ptr<::stage::Material>>& table, const char* tableName, int teamId,
    int materialSetId) {
    const auto index = TeamMaterials::Index(teamId, materialSetId, table.size());
    if (!index) {
        Log().Errorf("{}: no entry in {} for team {} of colour set {} ({} entries)", Owner().Path(),
                     tableName, teamId, materialSetId, table.size());
        return nullptr;
    }
    return table[*index];
}

std::shared_ptr<::stage::Material> ObjectPoolHelper::GetTeamMaterial(int teamId) {
    return Entry(teamMaterials, "teamMaterials", teamId, MaterialSet());
}

std::shared_ptr<::stage::Material> ObjectPoolHelper::GetTeamBaseMaterial(int teamId) {
    // Answered before the table lookup, so a base owned by nobody looks the same in every colour
    // set.
    if (teamId == -1)
        return neutralBaseMaterial;
    return Entry(teamBaseMaterials, "teamBaseMaterials", teamId, MaterialSet());
}

// The set comes first here but last in Entry. Both are plain integers, so swapped arguments would
// compile unnoticed.
std::shared_ptr<::stage::Material> ObjectPoolHelper::GetSoldierMaterial(int materialSetId, int teamId) {
    return Entry(teamMaterials, "teamMaterials", teamId, materialSetId);
}

// Has no branch for the neutral team: -1 goes to the table lookup like any other number.
std::shared_ptr<::stage::Material> ObjectPoolHelper::GetBaseMaterial(int materialSetId, int teamId) {
    return Entry(teamBaseMaterials, "teamBaseMaterials", teamId, materialSetId);
}

std::array<float, 2> ObjectPoolHelper::GetAtlasOffset(int teamId) const {
    return TeamMaterials::AtlasOffset(teamId);
}

std::array<float, 2> ObjectPoolHelper::GetTeamBaseAtlasOffset(int teamId) const {
    return TeamMaterials::BaseAtlasOffset(teamId);
}

}  // namespace varnholt::kestrane::core::stage_helpers
