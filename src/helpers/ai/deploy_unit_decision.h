#pragma once
/// Whether the AI team deploys a unit this turn, and which kind: the rules are
/// `DeployUnitDecisionController`'s; this asset answers the scene's questions. The
/// templates of the five kinds are the game's deployment manager's, as a player's
/// deployments use them (`Load`, on the first decision of a game); the game
/// configuration is the game manager's.
///
/// Tree data: "riflemanName" to "flamerName" (texts, not consulted) and the
/// resistivities from which an obstacle counts as heavy or moderate,
/// "heavyObstacleResistivity" and "moderateObstacleResistivity".

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/ai/deploy_unit_decision_controller.h"
#include "core/ai/i_deploy_unit_decision_helper.h"
#include "core/unit/unit_type.h"
#include "helpers/ai/decision.h"

namespace varnholt::kestrane::core {
class IDestructibleHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class DeployUnitDecision : public Decision, public base::Trackable, public IDeployUnitDecisionHelper {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("riflemanName", &DeployUnitDecision::riflemanName_)
            .Field("gunnerName", &DeployUnitDecision::gunnerName_)
            .Field("grenadierName", &DeployUnitDecision::grenadierName_)
            .Field("rocketmanName", &DeployUnitDecision::rocketmanName_)
            .Field("flamerName", &DeployUnitDecision::flamerName_)
            .Field("heavyObstacleResistivity", &DeployUnitDecision::heavyObstacleResistivity_)
            .Field("moderateObstacleResistivity", &DeployUnitDecision::moderateObstacleResistivity_);
    }
    DeployUnitDecision() { controller_.SetDeployUnitDecisionHelper(this); }

    /// Prepares on the first decision of a game, then answers through the controller.
    bool Decide(base::Ref<ITreeOwner> owner) override;
    /// Takes the five templates from the game's unit table, in the order rifleman,
    /// grenadier, gunner, rocketman, flamer. A kind the table does not hold keeps the
    /// template it had.
    void Load();

    base::Ref<IGameConfigHelper> GetGameConfigHelper() override;
    base::Ref<IArenaHelper> GetArenaHelper() override;
    base::Ref<IUnitHelper> GetRiflemanTemplate() override { return riflemanTemplate_; }
    base::Ref<IUnitHelper> GetGunnerTemplate() override { return gunnerTemplate_; }
    base::Ref<IUnitHelper> GetGrenadierTemplate() override { return grenadierTemplate_; }
    base::Ref<IUnitHelper> GetRocketmanTemplate() override { return rocketmanTemplate_; }
    base::Ref<IUnitHelper> GetFlamerTemplate() override { return flamerTemplate_; }
    bool HaveExplosiveObstacles() override;
    bool HaveTrenches() override;
    bool HaveBarriers() override;
    base::Random& GetRandom() override;

    // Queries beside the deploy rule, on this asset's thresholds and templates.
    std::vector<base::Ref<IDestructibleHelper>> GetHeavyDestructibles(
        const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
    std::vector<base::Ref<IDestructibleHelper>> GetModerateDestructibles(
        const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
    /// The configuration allows the kind of the template's name.
    bool UnitIsAllowed(base::Ref<IUnitHelper> unitTemplate);
    /// The team's resources cover every cost of the template's kind.
    bool CanDeployUnit(base::Ref<IAITeamHelper> aiTeam, base::Ref<IUnitHelper> unitTemplate);
    /// A tenth of the heavy destructibles outnumbers the team's rocketmen (the units
    /// whose name holds the rocketman template's).
    bool NeedRocketman(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                       const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
    /// A tenth of the moderate destructibles outnumbers the team's grenadiers; failing
    /// that, on an arena with trenches or barriers, half the squads do.
    bool NeedGrenadier(base::Ref<IAITeamHelper> aiTeam, const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                       const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
    bool HaveOptimalUnitCount(base::Ref<IAITeamHelper> aiTeam) {
        return controller_.HaveOptimalUnitCount(aiTeam);
    }

private:
    ::stage::Stage& CurrentStage();
    static int CountNamed(const std::vector<base::Ref<IUnitHelper>>& units,
                          const base::Ref<IUnitHelper>& named);

    DeployUnitDecisionController controller_;
    base::Ref<IUnitHelper> riflemanTemplate_;
    base::Ref<IUnitHelper> gunnerTemplate_;
    base::Ref<IUnitHelper> grenadierTemplate_;
    base::Ref<IUnitHelper> rocketmanTemplate_;
    base::Ref<IUnitHelper> flamerTemplate_;
    std::string riflemanName_ = "Rifleman";    // not consulted
    std::string gunnerName_ = "Gunner";        // not consulted
    std::string grenadierName_ = "Grenadier";  // not consulted
    std::string rocketmanName_ = "Rocketman";  // not consulted
    std::string flamerName_ = "Flamer";        // not consulted
    float heavyObstacleResistivity_ = 0.5f;
    float moderateObstacleResistivity_ = 0.25f;
    // Whether this game's first decision has prepared the asset. The asset outlives a
    // game, so a decision on another stage or another arena prepares again.
    bool init_ = false;
    ::stage::Stage* stage_ = nullptr;
    base::Ref<IArenaHelper> arena_;
    base::Ref<IArenaHelper> preparedFor_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
