#pragma once
/// Whether an AI team deploys a unit this turn, and which kind. Each kind is weighed
/// against the team's make-up, its bases and the arena's destructible obstacles; of
/// the kinds the configuration allows and the team can pay for in oil and provisions,
/// one of those of the highest weight (at least 0.3) is drawn. Teams at Friendly and
/// Normal deploy only in some turns (their preset's deployUnitRatioModifier is the
/// chance); no team deploys once it has 6 units per own base, nor while its units
/// number at least twice its squads plus 2.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

class IAITeamHelper;
class IArenaHelper;
class IDeployUnitDecisionHelper;
class IDestructibleHelper;
class IResourceCostHelper;
class IResourceHelper;
class ITeamBaseHelper;
class ITreeOwner;
class IUnitHelper;

class DeployUnitDecisionController {
public:
    struct UnitTypeWeight {
        UnitType unitType = UnitType::Unknown;
        base::Ref<IUnitHelper> template_;
        float weight = 0;
        base::Ref<IResourceCostHelper> oilCost;
        base::Ref<IResourceCostHelper> provisionCost;
    };

    /// Yes when the team should deploy now; the unit is stored in the team whenever
    /// one was chosen, also when the team then holds back because it has enough units.
    bool Decide(base::Ref<ITreeOwner> owner);
    /// Chooses the unit and stores it and its kind in the team.
    bool CanDeployUnit(base::Ref<IAITeamHelper> aiTeam);
    /// The template of the kind to deploy; empty when none qualifies.
    base::Ref<IUnitHelper> GetOptimalUnit(base::Ref<IAITeamHelper> aiTeam);
    /// The team's units number at least twice its squads plus 2.
    bool HaveOptimalUnitCount(base::Ref<IAITeamHelper> aiTeam);
    bool UnitIsAllowed(UnitType unitType);
    /// The cost is at most what the resource holds. multiplier is not consulted.
    static bool HaveResources(base::Ref<IResourceHelper> resource, base::Ref<IResourceCostHelper> cost,
                              float multiplier);

    // The weights; d is the number of destructibles per unit of arena size.
    static float EvaluateRocketmanWeight(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                         const std::vector<base::Ref<IDestructibleHelper>>& destructibles,
                                         base::Ref<IArenaHelper> arena);
    static float EvaluateFlamerWeight(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                      const std::vector<base::Ref<IDestructibleHelper>>& destructibles,
                                      base::Ref<IArenaHelper> arena);
    static float EvaluateGrenadierWeight(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                         const std::vector<base::Ref<IDestructibleHelper>>& destructibles,
                                         base::Ref<IArenaHelper> arena);
    static float EvaluateGunnerWeight(const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    static float EvaluateRiflemanWeight(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                        const std::vector<base::Ref<ITeamBaseHelper>>& teamBases);

    void SetDeployUnitDecisionHelper(base::Ref<IDeployUnitDecisionHelper> helper) {
        deployUnitDecisionHelper_ = helper;
    }

private:
    base::Ref<IUnitHelper> TemplateOf(UnitType unitType);

    base::Ref<IDeployUnitDecisionHelper> deployUnitDecisionHelper_;
};

}  // namespace varnholt::kestrane::core
