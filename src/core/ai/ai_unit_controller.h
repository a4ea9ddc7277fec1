#pragma once
/// The engine-free part of an AI unit's state: the turn-begin records and what this
/// turn's decisions found (targets, threats, destructibles), the unit's squad and the
/// base it is to capture. The base to capture outlasts the turn until the unit's team
/// owns it; the rest is dropped at every turn end (`CancelUnitAI`).

#include <memory>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/ai_unit_metadata.h"
#include "core/ai/distance_records.h"
#include "core/identity/guid.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IDestructibleHelper;
class ITargetableHelper;
class ITeamBaseHelper;
class IUnitHelper;

class AIUnitController {
public:
    void SetAIUnitHelper(base::Ref<IAIUnitHelper> aiUnitHelper) { aiUnitHelper_ = aiUnitHelper; }

    /// Records the turn's units and bases; the records are made at the first call,
    /// with the utilities of the unit's AI team.
    void HandleTurnBegin(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                         const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                         const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                         const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases);

    /// The arrays and distances of the last turn begin; empty before the first.
    std::vector<base::Ref<IAIUnitHelper>> GetTeamAIUnitsAll() const;
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBasesAll() const;
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBasesAll() const;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAll() const;
    std::vector<BaseDistance> GetEnemyBaseDistancesAll() const;
    std::vector<BaseDistance> GetTeamBaseDistancesAll() const;
    /// The nearest recorded enemy base (unit); none when none was recorded.
    std::optional<BaseDistance> GetClosestEnemyBaseDistance() const;
    std::optional<UnitDistance> GetClosestEnemyUnitDistance() const;
    /// The own team's bases recorded at most `range` away.
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBasesInRange(const Vector3& fromXYZ, float range) const;

    void AddTargets(const std::vector<base::Ref<ITargetableHelper>>& targets);
    void AddThreats(const std::vector<base::Ref<IUnitHelper>>& threats);
    // "Destribles" keeps the spelling the rest of the game uses.
    void AddDestribles(const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
    std::vector<base::Ref<ITargetableHelper>> GetTargets() const { return targets_; }
    std::vector<base::Ref<IUnitHelper>> GetThreats() const { return threats_; }
    std::vector<base::Ref<IDestructibleHelper>> GetDestructibles() const { return destructibles_; }

    void SetCurrentSquad(const Guid& squadId) { currentSquad_ = squadId; }
    Guid GetCurrentSquad() const { return currentSquad_; }
    void SetBaseToCapture(base::Ref<ITeamBaseHelper> teamBase) { baseToCapture_ = teamBase; }
    base::Ref<ITeamBaseHelper> GetBaseToCapture() const { return baseToCapture_; }
    base::Ref<IUnitHelper> GetUnit() const;

    /// Drops targets, threats and destructibles, and the base to capture once the
    /// unit's team owns it.
    void CancelUnitAI();

private:
    base::Ref<IAIUnitHelper> aiUnitHelper_;
    std::unique_ptr<AIUnitMetadata> aiUnitMetadata_;
    std::vector<base::Ref<ITargetableHelper>> targets_;
    std::vector<base::Ref<IUnitHelper>> threats_;
    base::Ref<ITeamBaseHelper> baseToCapture_;
    std::vector<base::Ref<IDestructibleHelper>> destructibles_;
    Guid currentSquad_;
};

}  // namespace varnholt::kestrane::core
