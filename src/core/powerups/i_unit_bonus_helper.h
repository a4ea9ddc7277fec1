#pragma once
/// Where a powerup puts its bonus on a unit: the weapon's accuracy, damage, range and
/// rounds bonuses and the move range bonus. Each value is a fraction that replaces the
/// one before (0 takes it off).

namespace varnholt::kestrane::core {

class IUnitBonusHelper {
public:
    virtual ~IUnitBonusHelper() = default;
    virtual void ApplyAccuracyBonus(float value) = 0;
    virtual void ApplyAttackDamageBonus(float value) = 0;
    virtual void ApplyAttackRangeBonus(float value) = 0;
    virtual void ApplyAttackCountBonus(float value) = 0;
    virtual void ApplyMoveRangeBonus(float value) = 0;
};

}  // namespace varnholt::kestrane::core
