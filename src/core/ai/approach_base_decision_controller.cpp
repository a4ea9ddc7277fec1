/*
 * Ranks the enemy bases for a squad leader and stores the winner in its AI unit as the base to
 * capture. Decide lets a valid leader through to EvaluateBaseToApproach, which reloads the member
 * state from the AI team, shortlists up to three bases by recorded distance and orders them by
 * enemy count. Because that state is overwritten on each evaluation, calls for different units
 * have to run one after another.
 */
#include "core/ai/approach_base_decision_controller.h"

#include <algorithm>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/squad.h"
#include "core/ai/tree_owner_cast.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

bool ApproachBaseDecisionController::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    // Validation comes first because UnitIsLeader dereferences the unit.
    if (!Validator::ValidateAIUnit(aiUnit) || !UnitIsLeader(aiUnit))
        return false;
    return static_cast<bool>(EvaluateBaseToApproach(aiUnit));
}

base::Ref<ITeamBaseHelper> ApproachBaseDecisionController::EvaluateBaseToApproach(
    base::Ref<IAIUnitHelper> aiUnit) {
    baseToApproach_ = aiUnit->GetBaseToCapture();
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    enemyBases_ = aiTeam->GetEnemyBasesAll();
    enemyUnitsAll_ = aiTeam->GetEnemyUnitsAll();
    aiUtils_ = aiTeam->GetAIUtilsHelper();
    if (enemyBases_.empty())
        return baseToApproach_;

    struct Candidate {
        base::Ref<ITeamBaseHelper> teamBase;
        float distance;
        int enemies;
    };
    std::vector<BaseDistance> distances = aiUnit->GetEnemyBaseDistances();
    std::sort(distances.begin(), distances.end(),
              [](const BaseDistance& a, const BaseDistance& b) { return a.distance < b.distance; });
    std::vector<Candidate> candidates;
    for (const BaseDistance& record : distances) {
        // The limit counts accepted candidates, so records without a base do not use up one of the
        // three places.
        if (candidates.size() == 3)
            break;
        if (!record.teamBase)
            continue;
        candidates.push_back({record.teamBase, record.distance,
                              GetEnemyUnitCountAtBase(aiUtils_, record.teamBase, enemyUnitsAll_)});
    }
    // Enemy counts 2, 0, 0 at distances 10, 20, 30 put the base at 20 first: fewest enemies, then
    // nearest.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.enemies != b.enemies ? a.enemies < b.enemies : a.distance < b.distance;
    });
    // When no record names a base, the result is empty and the unit's base to capture stays as it
    // was.
    if (candidates.empty())
        return {};
    baseToApproach_ = candidates.front().teamBase;
    aiUnit->SetBaseToCapture(baseToApproach_);
    return baseToApproach_;
}

int ApproachBaseDecisionController::GetEnemyUnitCountAtBase(
    base::Ref<IAIUtilsHelper> aiUtils, base::Ref<ITeamBaseHelper> enemyBase,
    const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll) {
    return aiUtils->GetEnemyUnitCountAtBase(enemyBase, enemyUnitsAll);
}

float ApproachBaseDecisionController::GetDetectRange(base::Ref<IUnitHelper> unit) {
    return 2 * unit->GetCombatHelper()->GetThreatRange();
}

bool ApproachBaseDecisionController::UnitIsLeader(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    if (!squad)
        return false;
    base::Ref<IAIUnitHelper> leader = squad->GetLeader();
    // Leadership is compared by instance id, so two helpers for the same unit match.
    return leader && leader->GetUnit() &&
           leader->GetUnit()->GetInstanceId() == aiUnit->GetUnit()->GetInstanceId();
}

}  // namespace varnholt::kestrane::core
