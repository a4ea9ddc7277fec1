#pragma once
/// A unit's weapon values, the bonuses that powerups grant on top of them (fractions,
/// 0 without a powerup), the current target, and the begin and end of the unit's fire
/// sequences told to the stage's shared combat events. Ranges are world units,
/// accuracy the half-angle of the scatter cone in degrees.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;
struct UnitCombatEvents;

class UnitCombatController {
public:
    int ShotsPerRound = 1;
    int MaxRounds = 6;
    float AttackRange = 0;
    float BaseDamage = 0;
    float AccuracyDegrees = 2;

    float AccuracyBonus = 0;
    float AttackCountBonus = 0;
    float AttackRangeBonus = 0;
    float AttackDamageBonus = 0;

    /// A smaller cone; a bonus of 1 leaves no scatter.
    float GetTotalAccuracy() const { return AccuracyDegrees - AccuracyDegrees * AccuracyBonus; }
    float GetTotalDamage() const { return BaseDamage + BaseDamage * AttackDamageBonus; }
    /// Whole rounds, the fraction cut off.
    int GetMaxRounds() const;
    int GetShotsPerRound() const { return ShotsPerRound; }
    float GetTotalRange() const { return AttackRange + AttackRange * AttackRangeBonus; }
    void ResetBonuses();

    void SetTarget(base::Ref<ITargetableHelper> target) { currentTarget_ = std::move(target); }
    /// May be empty.
    base::Ref<ITargetableHelper> GetCurrentTarget() const { return currentTarget_; }

    /// The stage's shared combat events; without them nothing is told.
    void SetCombatEvents(base::Ref<UnitCombatEvents> events) { events_ = std::move(events); }
    void HandleCombatStart(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target);
    void HandleCombatEnd(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target);

private:
    base::Ref<ITargetableHelper> currentTarget_;
    base::Ref<UnitCombatEvents> events_;
};

}  // namespace varnholt::kestrane::core
