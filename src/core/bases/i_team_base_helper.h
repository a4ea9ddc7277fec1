#pragma once
/// A capturable base: owned by a team (0 to 3) or neutral (-1). Units deploy at
/// their team's bases, and a base changes hands at the end of a turn when only
/// another team's units stand in its capture circle.

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IPlacementHelper;
class ISpawnPointHelper;
class ITeamHelper;
class IUnitHelper;

/// OnBaseCaptured: the owner before, and the owner now.
using TeamBaseEventHandler = base::Event<int, int>;

class ITeamBaseHelper {
public:
    virtual ~ITeamBaseHelper() = default;
    /// The id the builder gave the base.
    virtual int GetTeamBaseId() = 0;
    virtual void SetTeamBaseId(int id) = 0;
    virtual int GetInstanceId() = 0;
    virtual void SetUnitTemplate(base::Ref<IUnitHelper> unit) = 0;
    /// The owning team's id, -1 when neutral.
    virtual int GetOwner() = 0;
    virtual void SetOwner(int teamId) = 0;
    /// Raises OnBaseCaptured.
    virtual void HandleBaseCaptured(int lastOwner) = 0;
    /// The team the base lies below; empty for a neutral base.
    virtual base::Ref<ITeamHelper> GetTeam() = 0;
    virtual void UpdateView() = 0;
    /// Units of that team inside the capture circle.
    virtual std::vector<base::Ref<IUnitHelper>> GetTeamUnitsAtBase(int teamId) = 0;
    /// Units of every other team inside the capture circle.
    virtual std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAtBase(int teamId) = 0;
    /// World position.
    virtual Vector3 GetPosition() = 0;
    /// World units.
    virtual float GetCaptureRadius() = 0;
    virtual std::vector<base::Ref<ISpawnPointHelper>> GetSpawnPointsAll() = 0;
    /// The placement below the base, if any.
    virtual base::Ref<IPlacementHelper> GetPlacementHelper() = 0;
    virtual TeamBaseEventHandler& OnBaseCaptured() = 0;
};

}  // namespace varnholt::kestrane::core
