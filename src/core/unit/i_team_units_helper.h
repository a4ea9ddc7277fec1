#pragma once
/// What a team's component offers its units beyond `ITeamHelper`: a unit joins the
/// team's list when it is initialised for the team, leaves it when its component goes,
/// and tells the team when it has been destroyed in battle. A unit looks for it on the
/// team object it belongs to; a team without it is simply not told.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class ITeamUnitsHelper {
public:
    virtual ~ITeamUnitsHelper() = default;
    virtual void AddTeamUnit(base::Ref<IUnitHelper> unit) = 0;
    virtual void RemoveTeamUnit(base::Ref<IUnitHelper> unit) = 0;
    virtual void HandleUnitDestroyed(base::Ref<IUnitHelper> unit) = 0;
};

}  // namespace varnholt::kestrane::core
