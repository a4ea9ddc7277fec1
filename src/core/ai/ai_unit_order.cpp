/*
 * Compares two AI units on one count at a time, so that callers can chain the results until one is
 * not 0. The file-local helpers turn a missing unit, team or squad into a null or 0, which lets
 * the comparisons run without checks of their own. Nothing is stored; values are read from the
 * units at each call.
 */
#include "core/ai/ai_unit_order.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/squad.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

namespace {

base::Ref<IUnitHelper> UnitOf(const base::Ref<IAIUnitHelper>& aiUnit) {
    return aiUnit ? aiUnit->GetUnit() : nullptr;
}

// A missing unit counts as range 0 and therefore comes first under LowestFirst, ahead of units
// with a positive range.
float CombatRange(const base::Ref<IAIUnitHelper>& aiUnit) {
    const base::Ref<IUnitHelper> unit = UnitOf(aiUnit);
    return unit ? unit->GetCombatRange() : 0.0f;
}

float MoveRange(const base::Ref<IAIUnitHelper>& aiUnit) {
    const base::Ref<IUnitHelper> unit = UnitOf(aiUnit);
    return unit ? unit->GetMoveRange() : 0.0f;
}

/// The unit's squad; null when it has none or the squad is not found.
Squad* SquadOf(const base::Ref<IAIUnitHelper>& aiUnit) {
    if (!aiUnit)
        return nullptr;
    const base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    return aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
}

}  // namespace

float AIUnitOrder::HealthTimesRank(const base::Ref<IAIUnitHelper>& aiUnit) {
    const base::Ref<IUnitHelper> unit = UnitOf(aiUnit);
    if (!unit)
        return 0;
    const base::Ref<IUnitDestructHelper> destruct = unit->GetDestructHelper();
    return destruct ? destruct->GetHealth() * static_cast<float>(unit->GetUnitRank()) : 0.0f;
}

// Compares instance ids, so two different helpers for the same unit still match. Two missing units
// do not count as the same.
bool AIUnitOrder::SameUnit(const base::Ref<IAIUnitHelper>& aiUnit, const base::Ref<IAIUnitHelper>& other) {
    const base::Ref<IUnitHelper> a = UnitOf(aiUnit);
    const base::Ref<IUnitHelper> b = UnitOf(other);
    return a && b && a->GetInstanceId() == b->GetInstanceId();
}

int AIUnitOrder::CompareHealthTimesRank(const base::Ref<IAIUnitHelper>& a,
                                        const base::Ref<IAIUnitHelper>& b) {
    // Health 50 at rank 3 gives 150 and health 80 at rank 1 gives 80, so the first unit comes
    // first with -1 despite its lower health.
    return HighestFirst(HealthTimesRank(a), HealthTimesRank(b));
}

int AIUnitOrder::CompareCombatRange(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    return LowestFirst(CombatRange(a), CombatRange(b));
}

int AIUnitOrder::CompareMoveRange(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    return LowestFirst(MoveRange(a), MoveRange(b));
}

int AIUnitOrder::CompareCommanderFirst(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    // The commander is taken from the first unit's team, so both units are expected to share one.
    // Without a team or commander neither unit matches and the result is 0.
    const base::Ref<IAITeamHelper> aiTeam = a ? a->GetAITeam() : nullptr;
    const base::Ref<IAIUnitHelper> commander = aiTeam ? aiTeam->GetCurrentCommander() : nullptr;
    const bool aLeads = SameUnit(a, commander);
    const bool bLeads = SameUnit(b, commander);
    return aLeads == bLeads ? 0 : (aLeads ? -1 : 1);
}

int AIUnitOrder::CompareLeadersFirst(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    Squad* squadA = SquadOf(a);
    Squad* squadB = SquadOf(b);
    if (!squadA || !squadB)
        return 0;
    // Each unit is checked against its own squad, so leaders of two different squads tie, as do
    // two plain members.
    const bool aLeads = squadA->UnitIsLeader(a);
    const bool bLeads = squadB->UnitIsLeader(b);
    return aLeads == bLeads ? 0 : (aLeads ? -1 : 1);
}

}  // namespace varnholt::kestrane::core
