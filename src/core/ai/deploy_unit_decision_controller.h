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

#include "base/random.h"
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

    // Queries about the team's means and the arena's obstacles beside the deploy rule.

    /// The destructibles of at least the heavy resistivity.
    std::vector<base::Ref<IDestructibleHelper>> GetHeavyDestructibles(
        const std::vector<base::Ref<IDestructibleHelper>>& destructibles) const;
    /// The destructibles of at least the moderate resistivity and below the heavy one.
    std::vector<base::Ref<IDestructibleHelper>> GetModerateDestructibles(
        const std::vector<base::Ref<IDestructibleHelper>>& destructibles) const;
    /// Every cost is covered by the resource of its name; a resource the team lacks
    /// covers nothing.
    static bool HaveResources(const std::vector<base::Ref<IResourceHelper>>& resources,
                              const std::vector<base::Ref<IResourceCostHelper>>& resourceCosts);
    /// Every cost is covered; ratio is the mean over the costs of what the resource
    /// holds divided by the cost (0 without entries).
    static bool HaveUnitResourcesRatio(const std::vector<base::Ref<IResourceCostHelper>>& costs,
                                       const std::vector<base::Ref<IResourceHelper>>& resources,
                                       UnitType unitType, double& ratio);
    static bool IsAboveMinRatio(double ratio, double minRatio) { return ratio >= minRatio; }

    float HeavyObstacleResistivity() const { return heavyObstacleResistivity_; }
    void SetHeavyObstacleResistivity(float value) { heavyObstacleResistivity_ = value; }
    float ModerateObstacleResistivity() const { return moderateObstacleResistivity_; }
    void SetModerateObstacleResistivity(float value) { moderateObstacleResistivity_ = value; }

    void SetDeployUnitDecisionHelper(base::Ref<IDeployUnitDecisionHelper> helper) {
        deployUnitDecisionHelper_ = helper;
    }
    /// The generator of the turn-by-turn deploy draw of the lower difficulties. It is
    /// the stage's, handed over before each decision, so that one seed replays the
    /// same deployments; until one is given the helper's generator serves.
    void SetRandom(base::Random& random) { rand_ = &random; }

private:
    base::Ref<IUnitHelper> TemplateOf(UnitType unitType);
    base::Random& Rand();

    float heavyObstacleResistivity_ = 0;
    float moderateObstacleResistivity_ = 0;
    base::Ref<IDeployUnitDecisionHelper> deployUnitDecisionHelper_;
    base::Random* rand_ = nullptr;
};

}  // namespace varnholt::kestrane::core
