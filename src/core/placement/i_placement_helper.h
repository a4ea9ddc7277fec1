#pragma once
/// A starting place on an arena: where a base is created and a circle of starting
/// units stands. A neutral placement belongs to no team.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITeamBaseHelper;
class ITeamHelper;

class IPlacementHelper {
public:
    virtual ~IPlacementHelper() = default;
    /// The team's id, -1 for a neutral placement.
    virtual int GetOwner() = 0;
    /// World position.
    virtual Vector3 GetPosition() = 0;
    /// Units placed here by the campaign and tutorial build.
    virtual int GetUnitCount() = 0;
    /// Starts placing unitCount units on a circle; does not wait for them.
    virtual void PlaceUnitCircle(int unitCount, int teamId, int materialSetId) = 0;
    /// An empty team gives a neutral base.
    virtual void CreateBase(base::Ref<ITeamHelper> team, int baseId) = 0;
    virtual void Destroy() = 0;
    virtual base::Ref<ITeamBaseHelper> GetBaseTemplate() = 0;
};

}  // namespace varnholt::kestrane::core
