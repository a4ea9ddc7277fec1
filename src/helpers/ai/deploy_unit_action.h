#pragma once
/// The AI team's action that deploys the unit its deploy decision chose: at the own
/// base that needs a unit most, on a free place round it, through the deployment
/// manager (which hands the deployment to the team's spawn turn action, using up the
/// turn) and paid for from the team's resources. Its owner is the AI team.
///
/// Data field: "unitLayer", the layers of unit colliders counted round a base ("Unit").

#include <string>
#include <vector>

#include "core/maths/transformation_helper.h"
#include "helpers/ai/action.h"

namespace varnholt::kestrane::core {
class IAITeamHelper;
class ITeamBaseHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class DeployUnitAction : public Action {
public:
    static void Describe(::stage::Schema<DeployUnitAction>& schema);

    void Act(base::Ref<ITreeOwner> owner) override;
    /// The position of the base the unit would be deployed at; none without one.
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;

    /// Of the AI team's own bases, the one that needs a unit most: the one most
    /// outnumbered by enemies near it, else the one with the fewest own units near;
    /// empty when the team has no base.
    base::Ref<ITeamBaseHelper> GetTeamBaseToDeploy(base::Ref<ITreeOwner> owner);
    void DoDeployUnit(IAITeamHelper& aiTeam, const Vector3& spawnXYZ);
    Vector3 GetSpawnPoint(base::Ref<ITeamBaseHelper> teamBase,
                          const std::vector<base::Ref<IUnitHelper>>& teamUnits, base::Ref<IUnitHelper> unit);

    /// A point on walkable ground inside the base's capture circle, towards the first of
    /// six places round the circle where none of the team's units stands (the last
    /// place when all are taken): 0.7 of the shorter of the walkable path and 0.9 of the
    /// distance from the centre. The base must be a component on a stage.
    static Vector3 GetVacantSpawnPoint(base::Ref<ITeamBaseHelper> teamBaseToDeploy,
                                       base::Ref<IUnitHelper> unit,
                                       const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                       const TransformationHelper& transformationHelper);
    /// The valid team units standing within a quarter of their own move range of the point.
    static int GetUnitCountAtSpawnXYZ(const Vector3& spawnXYZ,
                                      const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                      const TransformationHelper& transformationHelper);

private:
    struct UnitsNear {
        int own = 0;
        int enemy = 0;
    };
    /// The units on the unit layers within 2 capture radii (own) and 6 (enemies) of the
    /// base whose health is not depleted, once per collider.
    UnitsNear CountUnitsNear(ITeamBaseHelper& teamBase, int teamId);

    std::vector<std::string> unitLayer_{"Unit"};
};

}  // namespace varnholt::kestrane::core::stage_helpers
