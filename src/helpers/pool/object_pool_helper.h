#pragma once
/// The scene's register of team colours: the material that paints a team's figures
/// and ghosts, and that of a base owned by a team or by nobody, for the colour set of
/// the game configuration. Each colour set is four consecutive entries, one per team
/// slot, so team t of set m is entry t + 4 m. The first pool to wake is the stage's
/// `Instance`; a later one leaves it in place. An entry the tables do not hold is
/// logged and answered with no material.
///
/// Scene fields: "teamMaterials", "teamBaseMaterials" (material names, 4 per set),
/// "neutralBaseMaterial".

#include <array>
#include <memory>
#include <vector>

#include "stage/render/material.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ObjectPoolHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ObjectPoolHelper>& schema);
    /// The registered pool of the stage, or null.
    static ObjectPoolHelper* Instance(::stage::Stage& stage);

    void Awake() override;

    std::shared_ptr<::stage::Material> GetTeamMaterial(int teamId);
    /// The neutral material for team -1.
    std::shared_ptr<::stage::Material> GetTeamBaseMaterial(int teamId);
    std::shared_ptr<::stage::Material> GetSoldierMaterial(int materialSetId, int teamId);
    std::shared_ptr<::stage::Material> GetBaseMaterial(int materialSetId, int teamId);
    /// The game's objects are made as they are needed; there is nothing to make ahead.
    void CreatePooledObjects() {}
    std::array<float, 2> GetAtlasOffset(int teamId) const;
    std::array<float, 2> GetTeamBaseAtlasOffset(int teamId) const;

    std::vector<std::shared_ptr<::stage::Material>> teamMaterials;
    std::vector<std::shared_ptr<::stage::Material>> teamBaseMaterials;
    std::shared_ptr<::stage::Material> neutralBaseMaterial;

private:
    int MaterialSet() const;
    std::shared_ptr<::stage::Material> Entry(const std::vector<std::shared_ptr<::stage::Material>>& table,
                                             const char* tableName, int teamId, int materialSetId);
};

}  // namespace varnholt::kestrane::core::stage_helpers
