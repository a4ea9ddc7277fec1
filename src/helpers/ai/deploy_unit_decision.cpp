/*
 * Supplies the deploy rule in the controller with what it has to know about the scene, and carries
 * the asset from one game to the next. Decide has to come first: it records the owner's stage,
 * through which arena, obstacles, configuration and random source are found, and asking for those
 * earlier raises an exception. It then loads thresholds and templates if the stage or arena has
 * changed, and leaves the answer to the controller. The need queries at the end weigh obstacle
 * counts against unit counts beside that path.
 */
#include "helpers/ai/deploy_unit_decision.h"

#include <algorithm>
#include <utility>

#include "core/ai/i_ai_team_helper.h"
#include "core/arenas/i_arena_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/kestrane_exception.h"
#include "core/unit/i_unit_helper.h"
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
    // The cached arena belongs to the stage it was found on, so it is dropped before
    // GetArenaHelper runs below; otherwise the comparison with preparedFor_ would still see the
    // old one.
    if (stage_ != &stage) {
        stage_ = &stage;
        arena_ = nullptr;
        init_ = false;
    }
    // Each arena brings its own templates, so a game on another arena prepares again.
    base::Ref<IArenaHelper> arena = GetArenaHelper();
    if (arena.Get() != preparedFor_.Get())
        init_ = false;
    if (!init_) {
        controller_.SetHeavyObstacleResistivity(heavyObstacleResistivity_);
        controller_.SetModerateObstacleResistivity(moderateObstacleResistivity_);
        Load();
        preparedFor_ = arena;
        init_ = true;
    }
    controller_.SetRandom(stage.Random());
    return controller_.Decide(owner);
}

void DeployUnitDecision::Load() {
    GameManagerHelper* gameManager = GameManagerHelper::Instance(CurrentStage());
    // The unit table is read through the concrete manager class, so a manager of another class
    // leaves the templates as they are.
    base::Ref<DeploymentManagerHelper> deploymentManager =
        gameManager ? gameManager->GetDeploymentManagerHelper().As<DeploymentManagerHelper>() : nullptr;
    if (!deploymentManager)
        return;
    for (auto [unitType, slot] :
         {std::pair{UnitType::Rifleman, &riflemanTemplate_},
          std::pair{UnitType::Grenadier, &grenadierTemplate_}, std::pair{UnitType::Gunner, &gunnerTemplate_},
          std::pair{UnitType::Rocketman, &rocketmanTemplate_}, std::pair{UnitType::Flamer, &flamerTemplate_}})
        if (base::Ref<IUnitHelper> unitTemplate = deploymentManager->GetUnitInfo(unitType).unitTemplate)
            *slot = unitTemplate;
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
    // An empty find is not remembered: the search runs again on the next call until an arena turns
    // up.
    if (!arena_)
        arena_ = CurrentStage().FindObjectOfType<IArenaHelper>();
    return arena_;
}

// Searched afresh on each call, unlike the arena, so the answer follows obstacles that come and go
// during a game.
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

std::vector<base::Ref<IDestructibleHelper>> DeployUnitDecision::GetHeavyDestructibles(
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    // Set again here because a caller may ask before a decision has handed the threshold to the
    // controller.
    controller_.SetHeavyObstacleResistivity(heavyObstacleResistivity_);
    return controller_.GetHeavyDestructibles(destructibles);
}

std::vector<base::Ref<IDestructibleHelper>> DeployUnitDecision::GetModerateDestructibles(
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    controller_.SetHeavyObstacleResistivity(heavyObstacleResistivity_);
    controller_.SetModerateObstacleResistivity(moderateObstacleResistivity_);
    return controller_.GetModerateDestructibles(destructibles);
}

bool DeployUnitDecision::UnitIsAllowed(base::Ref<IUnitHelper> unitTemplate) {
    // The null test comes first, so an empty template is refused without asking for the
    // configuration, which raises when it is missing.
    return unitTemplate && GetGameConfigHelper()->UnitIsAllowed(unitTemplate->GetName());
}

bool DeployUnitDecision::CanDeployUnit(base::Ref<IAITeamHelper> aiTeam, base::Ref<IUnitHelper> unitTemplate) {
    base::Ref<IDeploymentManagerHelper> deploymentManager = aiTeam->GetDeploymentManager();
    if (!unitTemplate || !deploymentManager)
        return false;
    // A kind without a cost entry cannot be deployed; it is not treated as free.
    const auto costs = deploymentManager->GetUnitResourceCosts(unitTemplate->GetName());
    return costs && DeployUnitDecisionController::HaveResources(aiTeam->GetTeamResources(), *costs);
}

int DeployUnitDecision::CountNamed(const std::vector<base::Ref<IUnitHelper>>& units,
                                   const base::Ref<IUnitHelper>& named) {
    // Without a template the count is 0, so a single heavy or moderate destructible is enough for
    // the need queries to say yes.
    if (!named)
        return 0;
    const std::string name = named->GetName();
    return static_cast<int>(
        std::count_if(units.begin(), units.end(), [&](const base::Ref<IUnitHelper>& unit) {
            // Part of the name is enough: with a template named "Rocketman", a unit called
            // "Rocketman 2" counts.
            return unit && unit->GetName().find(name) != std::string::npos;
        }));
}

bool DeployUnitDecision::NeedRocketman(const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                       const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    // Fractions count and the comparison is strict: with one rocketman, 9 heavy destructibles give
    // 0.9 and no need, 11 give 1.1 and a need.
    return 0.1f * static_cast<float>(GetHeavyDestructibles(destructibles).size()) >
           static_cast<float>(CountNamed(teamUnits, rocketmanTemplate_));
}

bool DeployUnitDecision::NeedGrenadier(base::Ref<IAITeamHelper> aiTeam,
                                       const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                       const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    const auto grenadiers = static_cast<float>(CountNamed(teamUnits, grenadierTemplate_));
    if (0.1f * static_cast<float>(GetModerateDestructibles(destructibles).size()) > grenadiers)
        return true;
    // Reached when the destructibles alone gave no need. With one grenadier, 3 squads give 1.5 and
    // a need, 2 give 1.0 and none.
    return (HaveTrenches() || HaveBarriers()) &&
           0.5f * static_cast<float>(aiTeam->GetSquadCount()) > grenadiers;
}

}  // namespace varnholt::kestrane::core::stage_helpers
