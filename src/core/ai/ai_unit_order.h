#pragma once
/// The orders in which the AI's actions prefer one of several units that hold the same
/// action: each `Compare...` is negative when a comes first, positive when b does and 0
/// when the two are equal on that count, so that an action's `CompareTo` is the first
/// count that tells them apart.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;

struct AIUnitOrder {
    /// Health times rank, the larger first: fit, seasoned units act first. A unit that is
    /// gone counts 0.
    static int CompareHealthTimesRank(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b);
    static int CompareCombatRange(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b);
    static int CompareMoveRange(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b);
    /// The AI team's current commander before any other unit.
    static int CompareCommanderFirst(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b);
    /// When both units belong to a squad, its leader before its members.
    static int CompareLeadersFirst(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b);

    /// The smaller first, and the larger first.
    static int LowestFirst(float a, float b) { return a < b ? -1 : (b < a ? 1 : 0); }
    static int HighestFirst(float a, float b) { return LowestFirst(b, a); }

    static float HealthTimesRank(const base::Ref<IAIUnitHelper>& aiUnit);
    /// Whether the unit is the same unit as `other` (by instance id); false when either is gone.
    static bool SameUnit(const base::Ref<IAIUnitHelper>& aiUnit, const base::Ref<IAIUnitHelper>& other);
};

}  // namespace varnholt::kestrane::core
