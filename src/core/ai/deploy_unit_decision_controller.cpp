/*
 * Decides whether an AI team should deploy a unit now and which type it should be. Decide checks
 * the game type, then CanDeployUnit, which applies the limits and a chance roll and calls
 * GetOptimalUnit, and last the team's size. GetOptimalUnit weighs each allowed and affordable type
 * by the team's make-up, its bases and the clutter of the arena, then draws among the best. The
 * choice is handed over through the AI team, not through the return value. The decision helper
 * must be set first, as configuration, templates and random numbers come from it.
 */
#include "core/ai/deploy_unit_decision_controller.h"

#include <algorithm>
#include <string>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_deploy_unit_decision_helper.h"
#include "core/ai/tree_owner_cast.h"
#include "core/arenas/i_arena_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

namespace {

// If even the best weight is below this, nothing is deployed; a rifleman weight of 0.1 is
// therefore not enough by itself.
constexpr float kMinimumWeight = 0.3f;

// Null entries are skipped here, though the callers that divide by the list's size still count
// them. The result is a float so that those divisions keep their fractions.
float CountOf(const std::vector<base::Ref<IUnitHelper>>& units, UnitType unitType) {
    return static_cast<float>(std::count_if(
        units.begin(), units.end(),
        [&](const base::Ref<IUnitHelper>& unit) { return unit && unit->GetUnitType() == unitType; }));
}

// Destructibles per unit of arena size; an arena that cannot be found counts as clear.
float DestructibleDensity(const std::vector<base::Ref<IDestructibleHelper>>& destructibles,
                          const base::Ref<IArenaHelper>& arena) {
    if (!arena)
        return 0;
    return static_cast<float>(destructibles.size()) / arena->GetArenaSize();
}

// The three breaching kinds share one rule and differ in the fraction they stop at.
// Divisions by zero give infinity or NaN, and every comparison with NaN is false.
float BreacherWeight(float fraction, float fractionLimit, float density) {
    // The tests run in order and the first match wins. With a fraction of 0.2 and a limit of 2, a
    // density of 0.05 gives 0.4, 0.12 gives 0.6 and 0.2 gives 0. The 0.8 needs a density above
    // 0.165 and no unit of that kind in the team.
    if (fraction < fractionLimit && density <= 0.1f)
        return 0.4f;
    if (fraction < 1 && density < 0.165f)
        return 0.6f;
    if (density > 0.165f && fraction <= 0)
        return 0.8f;
    return 0;
}

// Serves both held resources and costs, as either kind offers GetResourceName. The first match is
// returned, or an empty reference when the name is absent.
template <class T>
base::Ref<T> FindByName(const std::vector<base::Ref<T>>& list, const std::string& name) {
    for (const auto& entry : list) {
        if (entry && entry->GetResourceName() == name)
            return entry;
    }
    return {};
}

}  // namespace

bool DeployUnitDecisionController::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAITeamHelper> aiTeam = AITeamOwner(owner);
    if (!aiTeam)
        return false;
    const int teamId = aiTeam->GetTeam()->GetTeamId();
    // In a campaign only the team with id 0 goes on to deploy.
    if (deployUnitDecisionHelper_->GetGameConfigHelper()->GetGameType() == GameTypeId::Campaign &&
        teamId != 0)
        return false;
    // A successful call has already stored the unit and its type in the AI team, so they stay set
    // even if the count check below then turns the deployment down.
    if (!CanDeployUnit(aiTeam))
        return false;
    return !HaveOptimalUnitCount(aiTeam);
}

bool DeployUnitDecisionController::CanDeployUnit(base::Ref<IAITeamHelper> aiTeam) {
    // Rejecting a team without bases here also keeps the base count, a divisor in
    // EvaluateRiflemanWeight, above zero.
    if (aiTeam->GetTeamBasesAll().empty() || aiTeam->HaveMaxUnits())
        return false;
    const ExpertiseConfig expertise =
        deployUnitDecisionHelper_->GetGameConfigHelper()->GetExpertiseConfig(aiTeam->GetTeam()->GetTeamId());
    // Up to Normal expertise a random draw can skip the deployment: with a modifier of 0.3, a draw
    // of 0.5 refuses and 0.2 continues. Higher settings make no draw.
    if (expertise.expertise <= ExpertiseSetting::Normal &&
        Rand().NextDouble() > expertise.deployUnitRatioModifier)
        return false;
    base::Ref<IUnitHelper> unit = GetOptimalUnit(aiTeam);
    if (!unit)
        return false;
    // The stored unit is the template of the chosen type.
    aiTeam->SetUnitToDeploy(unit);
    aiTeam->SetUnitTypeToDeploy(unit->GetUnitType());
    return true;
}

// Returns an empty reference when there is no deployment manager, nothing is affordable or all
// weights are too low. A team with no units gets NaN for the breaching and gunner ratios, so those
// types weigh 0, while riflemen weigh 0.9 and win if they are allowed and affordable.
base::Ref<IUnitHelper> DeployUnitDecisionController::GetOptimalUnit(base::Ref<IAITeamHelper> aiTeam) {
    const std::vector<base::Ref<IUnitHelper>> teamUnits = aiTeam->GetTeamUnitsAll();
    const std::vector<base::Ref<ITeamBaseHelper>> teamBases = aiTeam->GetTeamBasesAll();
    const std::vector<base::Ref<IDestructibleHelper>> destructibles = aiTeam->GetDestructiblesAll();
    const std::vector<base::Ref<IResourceHelper>> resources = aiTeam->GetTeamResources();
    base::Ref<IDeploymentManagerHelper> deploymentManager = aiTeam->GetDeploymentManager();
    base::Ref<IArenaHelper> arena = deployUnitDecisionHelper_->GetArenaHelper();
    if (!deploymentManager)
        return {};

    base::Ref<IResourceHelper> oil = FindByName(resources, "oil");
    base::Ref<IResourceHelper> provisions = FindByName(resources, "provisions");

    std::vector<UnitTypeWeight> affordable;
    for (UnitType unitType :
         {UnitType::Rocketman, UnitType::Flamer, UnitType::Grenadier, UnitType::Gunner, UnitType::Rifleman}) {
        const auto costs = deploymentManager->GetUnitResourceCosts(unitType);
        base::Ref<IUnitHelper> unitTemplate = TemplateOf(unitType);
        // A type without costs, without a template or barred by the game configuration drops out
        // before any weighing.
        if (!costs || !unitTemplate || !UnitIsAllowed(unitType))
            continue;
        UnitTypeWeight entry{unitType, unitTemplate, 0, FindByName(*costs, "oil"),
                             FindByName(*costs, "provisions")};
        // Oil and provisions are checked separately, and both must be covered for the type to stay
        // in the list.
        if (!HaveResources(oil, entry.oilCost, 1) || !HaveResources(provisions, entry.provisionCost, 1))
            continue;
        switch (unitType) {
            case UnitType::Rocketman:
                entry.weight = EvaluateRocketmanWeight(teamUnits, destructibles, arena);
                break;
            case UnitType::Flamer:
                entry.weight = EvaluateFlamerWeight(teamUnits, destructibles, arena);
                break;
            case UnitType::Grenadier:
                entry.weight = EvaluateGrenadierWeight(teamUnits, destructibles, arena);
                break;
            case UnitType::Gunner:
                entry.weight = EvaluateGunnerWeight(teamUnits);
                break;
            default:
                entry.weight = EvaluateRiflemanWeight(teamUnits, teamBases);
                break;
        }
        affordable.push_back(entry);
    }
    if (affordable.empty())
        return {};
    // The order among equal weights is left open by the sort, which does no harm because the draw
    // below settles ties.
    std::sort(affordable.begin(), affordable.end(),
              [](const UnitTypeWeight& a, const UnitTypeWeight& b) { return a.weight > b.weight; });
    const float best = affordable.front().weight;
    if (best < kMinimumWeight)
        return {};
    // Exact comparison of floats works here because the weights are fixed constants returned by
    // the Evaluate methods, not results of arithmetic.
    const auto bestCount = std::count_if(affordable.begin(), affordable.end(),
                                         [&](const UnitTypeWeight& entry) { return entry.weight == best; });
    // The tied entries sit at the front of the sorted list, so the index has to stay below
    // bestCount. Weights 0.8, 0.8 and 0.6 leave the first two in the draw.
    const int pick = deployUnitDecisionHelper_->GetRandom().Range(0, static_cast<int>(bestCount));
    return affordable[static_cast<std::size_t>(pick)].template_;
}

bool DeployUnitDecisionController::HaveOptimalUnitCount(base::Ref<IAITeamHelper> aiTeam) {
    // With three squads, eight units or more are enough and Decide says no.
    return static_cast<int>(aiTeam->GetTeamUnitsAll().size()) >= 2 * aiTeam->GetSquadCount() + 2;
}

bool DeployUnitDecisionController::UnitIsAllowed(UnitType unitType) {
    return deployUnitDecisionHelper_->GetGameConfigHelper()->UnitIsAllowed(unitType);
}

bool DeployUnitDecisionController::HaveResources(base::Ref<IResourceHelper> resource,
                                                 base::Ref<IResourceCostHelper> cost, float /*multiplier*/) {
    // No cost in a resource costs nothing of it; a resource the team lacks holds nothing.
    const float price = cost ? static_cast<float>(cost->GetValue()) : 0.0f;
    // The comparison below includes equality, so a team may spend its last unit of a resource, and
    // a price of 0 is met without holding any.
    const float held = resource ? static_cast<float>(resource->GetValue()) : 0.0f;
    return price <= held;
}

float DeployUnitDecisionController::EvaluateRocketmanWeight(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits,
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles, base::Ref<IArenaHelper> arena) {
    // The share is taken of the whole team: two rocketmen among ten units give 0.2.
    return BreacherWeight(CountOf(teamUnits, UnitType::Rocketman) / static_cast<float>(teamUnits.size()),
                          2.0f, DestructibleDensity(destructibles, arena));
}

float DeployUnitDecisionController::EvaluateFlamerWeight(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits,
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles, base::Ref<IArenaHelper> arena) {
    return BreacherWeight(CountOf(teamUnits, UnitType::Flamer) / static_cast<float>(teamUnits.size()), 2.5f,
                          DestructibleDensity(destructibles, arena));
}

float DeployUnitDecisionController::EvaluateGrenadierWeight(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits,
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles, base::Ref<IArenaHelper> arena) {
    return BreacherWeight(CountOf(teamUnits, UnitType::Grenadier) / static_cast<float>(teamUnits.size()),
                          3.0f, DestructibleDensity(destructibles, arena));
}

float DeployUnitDecisionController::EvaluateGunnerWeight(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    // Compares gunners with riflemen. Three to two is 1.5 and gives 0.8, five to two is 2.5 and
    // gives 0.6, and one to two gives 0. Without riflemen, a gunner makes the ratio infinite,
    // which gives 0.4; with neither kind it is NaN, which fails each test and gives 0.
    const float g = CountOf(teamUnits, UnitType::Gunner) / CountOf(teamUnits, UnitType::Rifleman);
    if (g > 2.5f)
        return 0.4f;
    if (g > 2)
        return 0.6f;
    if (g == 0 || g > 1)
        return 0.8f;
    return 0;
}

float DeployUnitDecisionController::EvaluateRiflemanWeight(
    const std::vector<base::Ref<IUnitHelper>>& teamUnits,
    const std::vector<base::Ref<ITeamBaseHelper>>& teamBases) {
    const float riflemen = CountOf(teamUnits, UnitType::Rifleman);
    // Riflemen per base. For two bases, three riflemen are 1.5 and give 0.9, four give 0.5 and six
    // give 0.1. Ratios between 1.5 and 2 fall through to 0, as with five riflemen for three bases.
    const float r = riflemen / static_cast<float>(teamBases.size());
    if (r >= 3)
        return 0.1f;
    if (r >= 2)
        return 0.5f;
    if (riflemen == 1)
        return 0.9f;
    if (r <= 1.5f)
        return 0.9f;
    return 0;
}

std::vector<base::Ref<IDestructibleHelper>> DeployUnitDecisionController::GetHeavyDestructibles(
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles) const {
    std::vector<base::Ref<IDestructibleHelper>> heavy;
    for (const auto& destructible : destructibles)
        if (destructible && destructible->GetResistivity() >= heavyObstacleResistivity_)
            heavy.push_back(destructible);
    return heavy;
}

std::vector<base::Ref<IDestructibleHelper>> DeployUnitDecisionController::GetModerateDestructibles(
    const std::vector<base::Ref<IDestructibleHelper>>& destructibles) const {
    std::vector<base::Ref<IDestructibleHelper>> moderate;
    for (const auto& destructible : destructibles) {
        if (!destructible)
            continue;
        const float resistivity = destructible->GetResistivity();
        // The upper bound is exclusive and the heavy test starts at the same value, so no
        // destructible lands in both lists.
        if (resistivity >= moderateObstacleResistivity_ && resistivity < heavyObstacleResistivity_)
            moderate.push_back(destructible);
    }
    return moderate;
}

// Checks the costs one at a time against the full holding and stops at the first that is not
// covered. An empty cost list is affordable.
bool DeployUnitDecisionController::HaveResources(
    const std::vector<base::Ref<IResourceHelper>>& resources,
    const std::vector<base::Ref<IResourceCostHelper>>& resourceCosts) {
    for (const auto& cost : resourceCosts)
        if (cost && !HaveResources(FindByName(resources, cost->GetResourceName()), cost, 1))
            return false;
    return true;
}

bool DeployUnitDecisionController::HaveUnitResourcesRatio(
    const std::vector<base::Ref<IResourceCostHelper>>& costs,
    const std::vector<base::Ref<IResourceHelper>>& resources, UnitType /*unitType*/, double& ratio) {
    // Set before any return, so the caller reads 0 when a cost is not covered or when there are no
    // costs; the return value tells the two apart.
    ratio = 0;
    double sum = 0;
    int entries = 0;
    for (const auto& cost : costs) {
        if (!cost)
            continue;
        base::Ref<IResourceHelper> resource = FindByName(resources, cost->GetResourceName());
        if (!HaveResources(resource, cost, 1))
            return false;
        // A free entry gives an infinite ratio, or not a number when none is held.
        sum +=
            static_cast<double>(resource ? resource->GetValue() : 0) / static_cast<double>(cost->GetValue());
        ++entries;
    }
    // The result is the mean of held over cost: 100 held for 50 and 30 held for 10 give (2 + 3) /
    // 2, so 2.5.
    if (entries > 0)
        ratio = sum / entries;
    return true;
}

base::Random& DeployUnitDecisionController::Rand() {
    // A generator set on the controller takes precedence over the helper's.
    return rand_ ? *rand_ : deployUnitDecisionHelper_->GetRandom();
}

base::Ref<IUnitHelper> DeployUnitDecisionController::TemplateOf(UnitType unitType) {
    switch (unitType) {
        case UnitType::Rocketman:
            return deployUnitDecisionHelper_->GetRocketmanTemplate();
        case UnitType::Flamer:
            return deployUnitDecisionHelper_->GetFlamerTemplate();
        case UnitType::Grenadier:
            return deployUnitDecisionHelper_->GetGrenadierTemplate();
        case UnitType::Gunner:
            return deployUnitDecisionHelper_->GetGunnerTemplate();
        case UnitType::Rifleman:
            return deployUnitDecisionHelper_->GetRiflemanTemplate();
        // Any other type yields an empty reference, which GetOptimalUnit treats as not deployable.
        default:
            return {};
    }
}

}  // namespace varnholt::kestrane::core
