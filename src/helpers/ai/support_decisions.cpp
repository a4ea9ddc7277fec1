#include "helpers/ai/support_decisions.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/squad.h"
#include "core/ai/tree_owner_cast.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool allyRegistered = RegisterDecision<SupportAllyDecision>("SupportAllyDecision");
const bool commanderRegistered = RegisterDecision<SupportCommanderDecision>("SupportCommanderDecision");
const bool needRegistered = RegisterDecision<NeedSupportDecision>("NeedSupportDecision");
const bool leaderRegistered = RegisterDecision<IsLeaderDecision>("IsLeaderDecision");
}  // namespace

bool SupportAllyDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    return aiUnit && supportUnitController_.DecideSupportAlly(aiUnit, owner->GetLog());
}

bool SupportCommanderDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    return aiUnit && supportUnitController_.DecideSupportCommander(aiUnit, owner->GetLog());
}

bool IsLeaderDecision::Decide(base::Ref<ITreeOwner> owner) {
    return UnitIsLeader(AIUnitOwner(owner));
}

bool IsLeaderDecision::UnitIsLeader(base::Ref<IAIUnitHelper> aiUnit) {
    if (!Validator::ValidateAIUnit(aiUnit) || aiUnit->GetCurrentSquad().IsEmpty())
        return false;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    return squad && squad->UnitIsLeader(aiUnit);
}

}  // namespace varnholt::kestrane::core::stage_helpers
