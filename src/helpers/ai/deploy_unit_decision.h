#pragma once
/// Whether the AI team deploys a unit this turn, and which kind: the rules are
/// `DeployUnitDecisionController`'s; this asset answers the scene's questions. The
/// templates of the five kinds are the game's deployment manager's, as a player's
/// deployments use them; the game configuration is the game manager's.

#include "base/ref.h"
#include "core/ai/deploy_unit_decision_controller.h"
#include "core/ai/i_deploy_unit_decision_helper.h"
#include "core/unit/unit_type.h"
#include "helpers/ai/decision.h"

namespace varnholt::kestrane::core::stage_helpers {

class DeployUnitDecision : public Decision, public base::Trackable, public IDeployUnitDecisionHelper {
public:
    DeployUnitDecision() { controller_.SetDeployUnitDecisionHelper(this); }

    bool Decide(base::Ref<ITreeOwner> owner) override;

    base::Ref<IGameConfigHelper> GetGameConfigHelper() override;
    base::Ref<IArenaHelper> GetArenaHelper() override;
    base::Ref<IUnitHelper> GetRiflemanTemplate() override { return TemplateOf(UnitType::Rifleman); }
    base::Ref<IUnitHelper> GetGunnerTemplate() override { return TemplateOf(UnitType::Gunner); }
    base::Ref<IUnitHelper> GetGrenadierTemplate() override { return TemplateOf(UnitType::Grenadier); }
    base::Ref<IUnitHelper> GetRocketmanTemplate() override { return TemplateOf(UnitType::Rocketman); }
    base::Ref<IUnitHelper> GetFlamerTemplate() override { return TemplateOf(UnitType::Flamer); }
    bool HaveExplosiveObstacles() override;
    bool HaveTrenches() override;
    bool HaveBarriers() override;
    base::Random& GetRandom() override;

private:
    ::stage::Stage& CurrentStage();
    base::Ref<IUnitHelper> TemplateOf(UnitType unitType);

    DeployUnitDecisionController controller_;
    ::stage::Stage* stage_ = nullptr;
    base::Ref<IArenaHelper> arena_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
