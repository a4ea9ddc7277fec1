/*
 * Answers the squad questions of the AI's decision trees. Each Decide first turns the tree's owner
 * into an AI unit and answers no when that yields none; the support decisions then hand over to
 * their SupportUnitController, while the leader decision asks the team's squad. The range queries
 * of NeedSupportDecision share one helper that picks the enemy or the own list and filters it by
 * distance.
 */
#include "helpers/ai/support_decisions.h"

#include "core/ai/ai_utils_controller.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/squad.h"
#include "core/ai/tree_owner_cast.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// These constants exist for their initialisers, which register each type under its name during
// static initialisation, before a tree can ask for it.
const bool allyRegistered = RegisterDecision<SupportAllyDecision>("SupportAllyDecision");
const bool commanderRegistered = RegisterDecision<SupportCommanderDecision>("SupportCommanderDecision");
const bool needRegistered = RegisterDecision<NeedSupportDecision>("NeedSupportDecision");
const bool leaderRegistered = RegisterDecision<IsLeaderDecision>("IsLeaderDecision");
}  // namespace

bool SupportAllyDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    // The order matters: owner is used for its log only after the cast has given a unit.
    return aiUnit && supportUnitController_.DecideSupportAlly(aiUnit, owner->GetLog());
}

bool SupportCommanderDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    return aiUnit && supportUnitController_.DecideSupportCommander(aiUnit, owner->GetLog());
}

float NeedSupportDecision::GetDetectRange(base::Ref<IUnitHelper> unit) {
    base::Ref<IUnitCombatHelper> combat = unit ? unit->GetCombatHelper() : nullptr;
    // A missing unit or one without a combat helper gets range 0 rather than an error.
    return combat ? combat->GetThreatRange() : 0.0f;
}

namespace {

// The enemy units, or the team's own, within the unit's minimum support range.
std::vector<base::Ref<IUnitHelper>> UnitsInSupportRange(const base::Ref<IAIUnitHelper>& aiUnit,
                                                        bool enemies) {
    // An invalid unit gives an empty list, so callers can loop over the result without checking
    // the unit first.
    if (!Validator::ValidateAIUnit(aiUnit))
        return {};
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    AIUtilsController utils;
    // Both queries use the same centre and radius and differ only in the list they filter, so a
    // change to the range here moves all three public queries together.
    return aiTeam->GetAIUtilsHelper()->GetUnitsInRange(
        enemies ? aiTeam->GetEnemyUnitsAll() : aiTeam->GetTeamUnitsAll(), unit->GetPosition(),
        utils.GetMinimumSupportRange(unit));
}

}  // namespace

std::vector<base::Ref<IUnitHelper>> NeedSupportDecision::GetEnemyUnitsInSupportRange(
    base::Ref<IAIUnitHelper> aiUnit) {
    return UnitsInSupportRange(aiUnit, true);
}

std::vector<base::Ref<IUnitHelper>> NeedSupportDecision::GetTeamUnitsInSupportRange(
    base::Ref<IAIUnitHelper> aiUnit) {
    return UnitsInSupportRange(aiUnit, false);
}

std::vector<base::Ref<IUnitHelper>> NeedSupportDecision::GetAllyUnitsInCommandRange(
    base::Ref<IAIUnitHelper> aiUnit) {
    std::vector<base::Ref<IUnitHelper>> allies;
    for (const base::Ref<IUnitHelper>& other : GetTeamUnitsInSupportRange(aiUnit))
        if (other->GetInstanceId() != aiUnit->GetUnit()->GetInstanceId())
            allies.push_back(other);
    return allies;
}

bool IsLeaderDecision::Decide(base::Ref<ITreeOwner> owner) {
    return UnitIsLeader(AIUnitOwner(owner));
}

bool IsLeaderDecision::UnitIsLeader(base::Ref<IAIUnitHelper> aiUnit) {
    // A unit outside any squad has an empty squad id and is no leader; this is settled before the
    // team is searched.
    if (!Validator::ValidateAIUnit(aiUnit) || aiUnit->GetCurrentSquad().IsEmpty())
        return false;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    // The squad is looked up by id each time, and an id the team no longer knows gives null, which
    // counts as not leading.
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    return squad && squad->UnitIsLeader(aiUnit);
}

}  // namespace varnholt::kestrane::core::stage_helpers
