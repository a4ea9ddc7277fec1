#pragma once
/// What the deploy decision asks of the scene: the game configuration, the arena,
/// the unit templates of the five kinds, the stage's random generator and whether the
/// arena has explosive obstacles, trenches or barriers.

#include "base/random.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IArenaHelper;
class IGameConfigHelper;
class IUnitHelper;

class IDeployUnitDecisionHelper {
public:
    virtual ~IDeployUnitDecisionHelper() = default;
    virtual base::Ref<IGameConfigHelper> GetGameConfigHelper() = 0;
    /// Looked up on first use and kept; empty when the scene has none.
    virtual base::Ref<IArenaHelper> GetArenaHelper() = 0;
    virtual base::Ref<IUnitHelper> GetRiflemanTemplate() = 0;
    virtual base::Ref<IUnitHelper> GetGunnerTemplate() = 0;
    virtual base::Ref<IUnitHelper> GetGrenadierTemplate() = 0;
    virtual base::Ref<IUnitHelper> GetRocketmanTemplate() = 0;
    virtual base::Ref<IUnitHelper> GetFlamerTemplate() = 0;
    virtual bool HaveExplosiveObstacles() = 0;
    /// Some scene object carries the tag "Trench".
    virtual bool HaveTrenches() = 0;
    /// Some scene object carries the tag "Barrier".
    virtual bool HaveBarriers() = 0;
    /// The stage's one generator, so that the same seed deploys the same units.
    virtual base::Random& GetRandom() = 0;
};

}  // namespace varnholt::kestrane::core
