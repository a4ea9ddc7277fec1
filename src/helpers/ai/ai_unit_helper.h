#pragma once
/// The AI's state for one unit, on the unit's object beside its `UnitHelper`: the
/// unit's decision tree ("decisionTree", a tree asset) with its pending actions,
/// decision path and log, and through its controller what this turn's decisions found.
/// Every unit carries one, human players' too: the player guidance evaluates the same
/// trees. The AI team turn refreshes it at each AI turn's begin and cancels it at every
/// turn end.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/ai/ai_logger.h"
#include "core/ai/ai_unit_controller.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class ITeamsHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class DecisionTree;

class AIUnitHelper : public ::stage::Component, public IAIUnitHelper, public ITreeOwner {
public:
    static void Describe(::stage::Schema<AIUnitHelper>& schema);
    void Awake() override;
    void OnEnable() override;

    base::Ref<IUnitHelper> GetUnit() override { return unit_; }
    /// The team of the unit's team id, from the game's turn controller.
    base::Ref<ITeamHelper> GetTeam() override;
    /// The AI team component on that team's object.
    base::Ref<IAITeamHelper> GetAITeam() override;
    bool IsAwake() override { return isAwake_; }
    void SetAwake(bool awake) override { isAwake_ = awake; }
    void InitTurn() override {}
    void SetAITeam(base::Ref<IAITeamHelper> /*aiTeam*/) {}
    /// Empties the decision path and the log, then walks the tree one node per frame.
    void StartDecisionTreeAsync(std::function<void()> done) override;
    /// Empties the decision path and the log, then walks the tree at once. Pending
    /// actions are kept: the turn's end clears them.
    void DoDecisionTree() override;

    void HandleTurnBegin(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                         const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                         const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                         const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) override;
    void AddDestructibles(const std::vector<base::Ref<IDestructibleHelper>>& destructibles) override;
    std::vector<base::Ref<IDestructibleHelper>> GetDestructibles() override;
    std::optional<UnitDistance> GetClosestEnemyUnitDistance() override;
    /// Not supported: the closest distances come from the turn-begin records only.
    void SetClosestEnemyUnitDistance(const UnitDistance& unitDistance) override;
    std::optional<BaseDistance> GetClosestEnemyBaseDistance() override;
    std::vector<BaseDistance> GetEnemyBaseDistances() override;
    std::vector<BaseDistance> GetTeamBaseDistances() override;
    /// Not supported, as above.
    void SetClosestEnemyBaseDistance(const BaseDistance& baseDistance) override;
    void AddTargets(const std::vector<base::Ref<ITargetableHelper>>& targets) override;
    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    void AddThreats(const std::vector<base::Ref<IUnitHelper>>& threats) override;
    std::vector<base::Ref<IUnitHelper>> GetThreats() override;
    void SetCurrentSquad(const Guid& squadId) override;
    Guid GetCurrentSquad() override;
    base::Ref<IUnitHelper> GetClosestEnemyUnit() override { return closestEnemyUnit_; }
    void SetClosestEnemyUnit(base::Ref<IUnitHelper> unit) override { closestEnemyUnit_ = unit; }
    void SetBaseToCapture(base::Ref<ITeamBaseHelper> teamBase) override;
    base::Ref<ITeamBaseHelper> GetBaseToCapture() override;
    Vector3 GetMoveToWithinObstacles(const Vector3& centerXYZ, const Vector3& moveToXYZ) override;
    Vector3 SampleNavMeshPosition(const Vector3& formationXYZ) override;
    /// The most urgent pending action (lowest priority number; the first added among
    /// equals); empty when there is none.
    base::Ref<IAIAction> GetPendingAction() override;
    AILogger& GetAILogger() override { return log_; }

    // As a tree owner.
    void AddPendingAction(base::Ref<IAIAction> action) override { pendingActions_.push_back(action); }
    /// Appends the name and " > ".
    void AppendDecisionPath(const std::string& decisionName) override;
    AILogger& GetLog() override { return log_; }

    /// Drops the pending actions and what this turn's decisions found.
    void CancelPendingAction();
    const std::string& GetDecisionPath() const { return decisionPath_; }
    const std::vector<base::Ref<IAIAction>>& GetPendingActions() const { return pendingActions_; }
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnits();
    AIUnitController& GetController() { return aiUnitController_; }
    const std::shared_ptr<DecisionTree>& GetDecisionTree() const { return decisionTree_; }

    /// from + direction × distance.
    Vector3 GetMoveToXYZ(const Vector3& fromXYZ, const Vector3& directionXYZ, float distance);
    /// The mesh point nearest to the point within `distance`; the point itself when
    /// there is none.
    Vector3 GetFurthestWalkablePoint(const Vector3& moveToXYZ, float distance);
    Vector3 SampleNavMeshPosition(const Vector3& fromXYZ, const Vector3& directionXYZ, float distance);
    /// The map's point on the navigation mesh for the point.
    Vector3 GetPositionOnMap(const Vector3& moveToXYZ);

private:
    ::stage::Routine RunTreeAsync(std::function<void()> done);
    DecisionTree& Tree();
    base::Ref<ITeamsHelper> TeamsHelper();

    AIUnitController aiUnitController_;
    std::shared_ptr<DecisionTree> decisionTree_;
    std::string decisionPath_;
    std::vector<base::Ref<IAIAction>> pendingActions_;
    base::Ref<IUnitHelper> unit_;
    AILogger log_;
    bool isAwake_ = false;
    base::Ref<ITeamsHelper> teamsHelper_;
    TransformationHelper transformationHelper_;
    base::Ref<IUnitHelper> closestEnemyUnit_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
