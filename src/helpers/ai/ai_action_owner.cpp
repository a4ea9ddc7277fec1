/*
 * Checks shared by AI actions before they act, and their way out when there is nothing to do. A
 * bad owner or a missing helper raises an exception instead of returning an empty ref.
 */
#include "helpers/ai/ai_action_owner.h"

#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

base::Ref<IAIUnitHelper> ActingAIUnit(const base::Ref<ITreeOwner>& owner) {
    // The owner is tested before the cast, so an empty owner and one of the wrong kind raise the
    // same exception.
    base::Ref<IAIUnitHelper> aiUnit = owner ? owner.As<IAIUnitHelper>() : nullptr;
    if (!aiUnit)
        throw KestraneException("A unit action was given an owner that is not an AI unit.");
    // Thanks to this check a caller can use the unit of the returned ref at once.
    if (!aiUnit->GetUnit())
        throw KestraneException("A unit action was given an AI unit whose unit is gone.");
    return aiUnit;
}

base::Ref<IAITeamHelper> ActingAITeam(const base::Ref<ITreeOwner>& owner) {
    base::Ref<IAITeamHelper> aiTeam = owner ? owner.As<IAITeamHelper>() : nullptr;
    if (!aiTeam)
        throw KestraneException("A team action was given an owner that is not an AI team.");
    return aiTeam;
}

void EndTurnWithoutOrder(const base::Ref<ITeamHelper>& team) {
    // An absent team is treated like a team without a combat turn action.
    base::Ref<ICombatTurnActionHelper> combat = team ? team->GetCombatTurnActionHelper() : nullptr;
    if (!combat)
        throw KestraneException("An AI action found nothing to do, and its team has no combat turn action.");
    combat->EndCombat();
}

}  // namespace varnholt::kestrane::core::stage_helpers
