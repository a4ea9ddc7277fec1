#pragma once
/// Something of the AI's and how far away it is: an AI unit, a unit or a base. The
/// AI sorts these to find what is closest. Distances are world units, straight or
/// along a path as the query that makes the record says.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class ITeamBaseHelper;
class IUnitHelper;

struct AIUnitDistance {
    AIUnitDistance(base::Ref<IAIUnitHelper> aiUnit, float distance) : distance(distance), aiUnit(aiUnit) {}
    float distance;
    base::Ref<IAIUnitHelper> aiUnit;
};

struct UnitDistance {
    UnitDistance(base::Ref<IUnitHelper> unit, float distance) : distance(distance), unit(unit) {}
    float distance;
    base::Ref<IUnitHelper> unit;
};

struct BaseDistance {
    BaseDistance(base::Ref<ITeamBaseHelper> teamBase, float distance)
        : distance(distance), teamBase(teamBase) {}
    float distance;
    base::Ref<ITeamBaseHelper> teamBase;
};

}  // namespace varnholt::kestrane::core
