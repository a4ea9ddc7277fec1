#pragma once
/// An AI team: its team decision tree, and the queries its decisions and actions
/// make about its own and the enemy's units, bases, obstacles, resources, squads and
/// the unit to deploy next.

#include <vector>

#include "base/ref.h"
#include "core/identity/guid.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

class IAIAction;
class IAIUnitHelper;
class IAIUtilsHelper;
class ICoverNavigatorHelper;
class IDeploymentManagerHelper;
class IDestructibleHelper;
class IObstacleHelper;
class IResourceHelper;
class ITeamBaseHelper;
class ITeamHelper;
class IUnitHelper;
class Squad;

class IAITeamHelper {
public:
    virtual ~IAITeamHelper() = default;
    /// Evaluates the team's tree afresh.
    virtual void StartDecisionTree() = 0;
    /// The most urgent pending action; empty when there is none.
    virtual base::Ref<IAIAction> GetPendingAction() = 0;
    virtual base::Ref<IAIUtilsHelper> GetAIUtilsHelper() = 0;
    virtual base::Ref<ITeamHelper> GetTeam() = 0;
    /// The team's AI units, leaving out units still dropping in.
    virtual std::vector<base::Ref<IAIUnitHelper>> GetAITeamUnitsAll() = 0;
    virtual std::vector<base::Ref<IUnitHelper>> GetTeamUnitsAll() = 0;
    /// Every other team's units, leaving out units still dropping in.
    virtual std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAll() = 0;
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetTeamBasesAll() = 0;
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBasesAll() = 0;
    /// The obstacles of the current mission's arena; empty when it has none.
    virtual std::vector<base::Ref<IObstacleHelper>> GetObstaclesAll() = 0;
    virtual std::vector<base::Ref<IDestructibleHelper>> GetDestructiblesAll() = 0;
    virtual base::Ref<ICoverNavigatorHelper> GetCoverNavigator() = 0;
    virtual std::vector<base::Ref<IResourceHelper>> GetTeamResources() = 0;
    virtual base::Ref<IDeploymentManagerHelper> GetDeploymentManager() = 0;
    virtual int GetSquadCount() = 0;
    /// The squad of that id; null for the empty id or an unknown one. The squad
    /// belongs to the AI turn and lasts until its squads are formed again, at the
    /// next AI turn.
    virtual Squad* FindSquad(const Guid& squadId) = 0;
    virtual void SetUnitToDeploy(base::Ref<IUnitHelper> unitToDeploy) = 0;
    virtual void SetUnitTypeToDeploy(UnitType unitType) = 0;
    /// The unit template the deploy decision chose.
    virtual base::Ref<IUnitHelper> GetUnitToDeploy() = 0;
    /// The squad leader closest to the enemy.
    virtual base::Ref<IAIUnitHelper> GetCurrentCommander() = 0;
    virtual base::Ref<IAIUnitHelper> GetFormationLeader() = 0;
    /// At least 6 units per base the team owns.
    virtual bool HaveMaxUnits() = 0;
};

}  // namespace varnholt::kestrane::core
