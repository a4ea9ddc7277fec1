#pragma once
/// The physics questions of the attack decision: whether the line of fire from a
/// shooter to a target is blocked, and whether the shooter's own units stand in the
/// area its projectile would hit.

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IAIUtilsHelper;
class IGameConfigHelper;
class IUnitHelper;

class IAttackEnemyDecisionHelper {
public:
    virtual ~IAttackEnemyDecisionHelper() = default;
    virtual base::Ref<IGameConfigHelper> GetGameConfigHelper() = 0;
    /// Blocked also when the target is out of range or too close to aim at.
    virtual bool TargetIsBlocked(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) = 0;
    /// A living unit of the shooter's team stands within the projectile's area around
    /// the target. units is accepted for the callers' sake and not consulted.
    virtual bool UnitsInProjectileAOE(base::Ref<IAIUtilsHelper> aIUtilsHelper, base::Ref<IUnitHelper> aiUnit,
                                      base::Ref<IUnitHelper> target,
                                      const std::vector<base::Ref<IUnitHelper>>& units) = 0;
};

}  // namespace varnholt::kestrane::core
