#pragma once
/// The owner a decision is asked for, as the kind of owner its tree is made for. A
/// unit tree's decisions are given AI units, the team tree's the AI team; any other
/// owner is a fault in the tree data, and raises.

#include "base/ref.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/kestrane_exception.h"

namespace varnholt::kestrane::core {

/// Empty for an empty owner; raises for an owner that is not an AI unit.
inline base::Ref<IAIUnitHelper> AIUnitOwner(const base::Ref<ITreeOwner>& owner) {
    if (!owner)
        return {};
    base::Ref<IAIUnitHelper> aiUnit = owner.As<IAIUnitHelper>();
    if (!aiUnit)
        throw KestraneException("A unit decision was given an owner that is not an AI unit.");
    return aiUnit;
}

/// Empty for an empty owner; raises for an owner that is not an AI team.
inline base::Ref<IAITeamHelper> AITeamOwner(const base::Ref<ITreeOwner>& owner) {
    if (!owner)
        return {};
    base::Ref<IAITeamHelper> aiTeam = owner.As<IAITeamHelper>();
    if (!aiTeam)
        throw KestraneException("A team decision was given an owner that is not an AI team.");
    return aiTeam;
}

}  // namespace varnholt::kestrane::core
