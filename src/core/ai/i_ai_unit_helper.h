#pragma once
/// The AI's state for one unit: its decision tree and pending actions, what its
/// decisions found this turn (targets, threats, destructibles, the base to capture,
/// its squad) and the distances recorded at the turn's begin. Points are world
/// positions.

#include <functional>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/distance_records.h"
#include "core/identity/guid.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class AILogger;
class IAIAction;
class IAITeamHelper;
class IDestructibleHelper;
class ITargetableHelper;
class ITeamBaseHelper;
class ITeamHelper;
class IUnitHelper;

class IAIUnitHelper {
public:
    virtual ~IAIUnitHelper() = default;
    /// The unit this state belongs to; empty when it is gone.
    virtual base::Ref<IUnitHelper> GetUnit() = 0;
    virtual base::Ref<ITeamHelper> GetTeam() = 0;
    virtual base::Ref<IAITeamHelper> GetAITeam() = 0;
    /// Set for every valid unit at the start of each AI turn.
    virtual bool IsAwake() = 0;
    virtual void SetAwake(bool awake) = 0;
    virtual void InitTurn() = 0;
    /// Runs the decision tree one node per frame; done when it has ended.
    virtual void StartDecisionTreeAsync(std::function<void()> done) = 0;
    /// Runs the decision tree at once.
    virtual void DoDecisionTree() = 0;
    /// Records the turn's units and bases and their distances from this unit.
    virtual void HandleTurnBegin(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                                 const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                 const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                 const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) = 0;
    virtual void AddDestructibles(const std::vector<base::Ref<IDestructibleHelper>>& destructibles) = 0;
    virtual std::vector<base::Ref<IDestructibleHelper>> GetDestructibles() = 0;
    /// None when no enemy unit was recorded.
    virtual std::optional<UnitDistance> GetClosestEnemyUnitDistance() = 0;
    virtual void SetClosestEnemyUnitDistance(const UnitDistance& unitDistance) = 0;
    /// None when no enemy base was recorded.
    virtual std::optional<BaseDistance> GetClosestEnemyBaseDistance() = 0;
    virtual std::vector<BaseDistance> GetEnemyBaseDistances() = 0;
    virtual std::vector<BaseDistance> GetTeamBaseDistances() = 0;
    virtual void SetClosestEnemyBaseDistance(const BaseDistance& baseDistance) = 0;
    virtual void AddTargets(const std::vector<base::Ref<ITargetableHelper>>& targets) = 0;
    virtual std::vector<base::Ref<ITargetableHelper>> GetTargets() = 0;
    virtual void AddThreats(const std::vector<base::Ref<IUnitHelper>>& threats) = 0;
    virtual std::vector<base::Ref<IUnitHelper>> GetThreats() = 0;
    /// The empty id for no squad.
    virtual void SetCurrentSquad(const Guid& squadId) = 0;
    virtual Guid GetCurrentSquad() = 0;
    virtual base::Ref<IUnitHelper> GetClosestEnemyUnit() = 0;
    virtual void SetClosestEnemyUnit(base::Ref<IUnitHelper> unit) = 0;
    /// Kept across turns until the unit's team owns the base.
    virtual void SetBaseToCapture(base::Ref<ITeamBaseHelper> teamBase) = 0;
    virtual base::Ref<ITeamBaseHelper> GetBaseToCapture() = 0;
    /// The navigation-mesh point towards moveToXYZ from centerXYZ, stopping at most
    /// halfway to the first obstacle in the way.
    virtual Vector3 GetMoveToWithinObstacles(const Vector3& centerXYZ, const Vector3& moveToXYZ) = 0;
    /// The navigation-mesh point for a formation position.
    virtual Vector3 SampleNavMeshPosition(const Vector3& formationXYZ) = 0;
    /// The most urgent pending action; empty when there is none.
    virtual base::Ref<IAIAction> GetPendingAction() = 0;
    virtual AILogger& GetAILogger() = 0;
};

}  // namespace varnholt::kestrane::core
