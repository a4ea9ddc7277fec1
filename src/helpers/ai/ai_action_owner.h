#pragma once
/// What the AI's actions need of the owner they act for: the owner as the kind of
/// owner its tree is made for (unit trees act for AI units, the team tree for the AI
/// team; any other owner is a fault in the tree data and raises), and a way to give
/// up the turn when an action finds nothing to do, so that the game goes on.

#include "base/ref.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_tree_owner.h"

namespace varnholt::kestrane::core {
class ITeamHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

/// Raises for an owner that is not an AI unit, or an AI unit whose unit is gone.
base::Ref<IAIUnitHelper> ActingAIUnit(const base::Ref<ITreeOwner>& owner);
/// Raises for an owner that is not an AI team.
base::Ref<IAITeamHelper> ActingAITeam(const base::Ref<ITreeOwner>& owner);

/// Ends the team's turn without an order, as an attack without a target does: through
/// the team's combat turn action, which hands the turn on. Raises when the team has
/// none, so that the AI turn ends the turn itself.
void EndTurnWithoutOrder(const base::Ref<ITeamHelper>& team);

}  // namespace varnholt::kestrane::core::stage_helpers
