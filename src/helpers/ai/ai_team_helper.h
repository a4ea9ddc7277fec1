#pragma once
/// One team as the AI sees it: its team decision tree and pending team actions, the
/// questions decisions and actions ask about the team and its enemies (units, bases,
/// obstacles, resources, squads, the unit to deploy), and the team's log. It sits on
/// the team's object beside the AI turn and the AI utilities; every team carries it,
/// a person's too, for the guidance.
///
/// The team's units and AI units are cached on first use and dropped at every turn
/// end, so they hold the units of that moment until the next one; a unit still
/// dropping in is left out. Enemy units and the bases are read afresh on every call.

#include <memory>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/ai_logger.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/turn_controller/turn_event_args.h"
#include "core/unit/unit_type.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class DecisionTree;
class GameManagerHelper;
class ObstacleManagerHelper;
class TeamAITurnHelper;
class TurnControllerHelper;

class AITeamHelper : public ::stage::Component, public IAITeamHelper, public ITreeOwner {
public:
    static void Describe(::stage::Schema<AITeamHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

    // ITreeOwner
    void AddPendingAction(base::Ref<IAIAction> action) override;
    /// The team keeps no decision path.
    void AppendDecisionPath(const std::string&) override {}
    /// The team's tree must not log through its owner: raises a not-implemented error.
    AILogger& GetLog() override;

    // IAITeamHelper
    /// Empties the pending actions and the log, then evaluates the team tree at once.
    void StartDecisionTree() override;
    /// The most urgent pending action; empty when the tree added none.
    base::Ref<IAIAction> GetPendingAction() override;
    base::Ref<IAIUtilsHelper> GetAIUtilsHelper() override;
    base::Ref<ITeamHelper> GetTeam() override;
    std::vector<base::Ref<IAIUnitHelper>> GetAITeamUnitsAll() override;
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsAll() override;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAll() override;
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBasesAll() override;
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBasesAll() override;
    std::vector<base::Ref<IObstacleHelper>> GetObstaclesAll() override;
    std::vector<base::Ref<IDestructibleHelper>> GetDestructiblesAll() override;
    base::Ref<ICoverNavigatorHelper> GetCoverNavigator() override;
    std::vector<base::Ref<IResourceHelper>> GetTeamResources() override;
    base::Ref<IDeploymentManagerHelper> GetDeploymentManager() override;
    int GetSquadCount() override;
    Squad* FindSquad(const Guid& squadId) override;
    void SetUnitToDeploy(base::Ref<IUnitHelper> unitToDeploy) override {
        unitToDeploy_ = std::move(unitToDeploy);
    }
    void SetUnitTypeToDeploy(UnitType unitType) override { unitTypeToDeploy_ = unitType; }
    base::Ref<IUnitHelper> GetUnitToDeploy() override { return unitToDeploy_; }
    base::Ref<IAIUnitHelper> GetCurrentCommander() override;
    base::Ref<IAIUnitHelper> GetFormationLeader() override;
    bool HaveMaxUnits() override;

    UnitType GetUnitTypeToDeploy() const { return unitTypeToDeploy_; }
    std::vector<Squad*> GetSquadsAll();
    std::vector<base::Ref<IAIUnitHelper>> GetSquadLeadersAll();
    /// The first valid AI unit of the list whose unit is `unit`; empty when none is.
    base::Ref<IAIUnitHelper> FindAIUnit(const base::Ref<IUnitHelper>& unit,
                                        const std::vector<base::Ref<IAIUnitHelper>>& aiUnitsAll);
    /// Not supported: raises a not-implemented error.
    base::Ref<IResourceHelper> GetResourceHelper(const std::string& resourceName);
    const AILogger& GetAILogger() const { return log_; }
    void SetDecisionTree(std::shared_ptr<DecisionTree> tree) { decisionTree_ = std::move(tree); }

private:
    /// Finds the turn order of the running game and listens for turn ends there.
    void AttachToTurns();
    void HandleTurnEnd(const TurnEventArgs& args);
    int TeamId();
    ObstacleManagerHelper* FindObstacleManager();

    std::shared_ptr<DecisionTree> decisionTree_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<ObstacleManagerHelper> obstacleManagerHelper_;
    base::Ref<TeamAITurnHelper> aiTeamTurnHelper_;
    base::Ref<IUnitHelper> unitToDeploy_;
    std::optional<std::vector<base::Ref<IAIUnitHelper>>> aiTeamUnits_;
    std::optional<std::vector<base::Ref<IUnitHelper>>> teamUnits_;
    std::vector<base::Ref<IAIAction>> pendingActions_;
    AILogger log_;
    UnitType unitTypeToDeploy_{};
    base::HandlerId gameCreatedSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
