#include "helpers/ai/deploy_unit_decision.h"

#include "core/arenas/i_arena_helper.h"
#include "core/kestrane_exception.h"
#include "helpers/ai/detect_decision.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/obstacles/explosive_obstacle_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = RegisterDecision<DeployUnitDecision>("DeployUnitDecision");
}

bool DeployUnitDecision::Decide(base::Ref<ITreeOwner> owner) {
    ::stage::Stage& stage = OwnerStage(owner);
    if (stage_ != &stage) {
        stage_ = &stage;
        arena_ = nullptr;
    }
    return controller_.Decide(owner);
}

::stage::Stage& DeployUnitDecision::CurrentStage() {
    if (!stage_)
        throw KestraneException("The deploy decision was asked about the scene outside a decision.");
    return *stage_;
}

base::Ref<IGameConfigHelper> DeployUnitDecision::GetGameConfigHelper() {
    GameManagerHelper* gameManager = GameManagerHelper::Instance(CurrentStage());
    if (!gameManager || !gameManager->GetGameConfigHelper())
        throw KestraneException("The Game Config Helper was not found in the scene.");
    return gameManager->GetGameConfigHelper();
}

base::Ref<IArenaHelper> DeployUnitDecision::GetArenaHelper() {
    if (!arena_)
        arena_ = CurrentStage().FindObjectOfType<IArenaHelper>();
    return arena_;
}

base::Ref<IUnitHelper> DeployUnitDecision::TemplateOf(UnitType unitType) {
    GameManagerHelper* gameManager = GameManagerHelper::Instance(CurrentStage());
    if (!gameManager)
        return nullptr;
    base::Ref<DeploymentManagerHelper> deploymentManager =
        gameManager->GetDeploymentManagerHelper().As<DeploymentManagerHelper>();
    return deploymentManager ? deploymentManager->GetUnitInfo(unitType).unitTemplate : nullptr;
}

bool DeployUnitDecision::HaveExplosiveObstacles() {
    return CurrentStage().FindObjectOfType<ExplosiveObstacleHelper>() != nullptr;
}

bool DeployUnitDecision::HaveTrenches() {
    return CurrentStage().FindWithTag("Trench") != nullptr;
}

bool DeployUnitDecision::HaveBarriers() {
    return CurrentStage().FindWithTag("Barrier") != nullptr;
}

base::Random& DeployUnitDecision::GetRandom() {
    return CurrentStage().Random();
}

}  // namespace varnholt::kestrane::core::stage_helpers
