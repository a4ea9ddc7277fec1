#pragma once
/// A move order as a team's turn action.

#include <functional>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IMoveTurnActionHelper {
public:
    virtual ~IMoveTurnActionHelper() = default;
    /// Commits the team's turn to moving the unit to a world point.
    virtual void StartAutoNavigate(base::Ref<IUnitHelper> unit, const Vector3& moveToXYZ) = 0;
    /// Starts the unit's navigation; done when it reports arrival.
    virtual void StartMove(base::Ref<IUnitHelper> unit, std::function<void()> done) = 0;
};

}  // namespace varnholt::kestrane::core
