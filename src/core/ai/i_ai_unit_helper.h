#pragma once
/// The AI's state for one unit. The AI work adds the rest of its operations here.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IAIUnitHelper {
public:
    virtual ~IAIUnitHelper() = default;
    /// The unit this state belongs to; empty when it is gone.
    virtual base::Ref<IUnitHelper> GetUnit() = 0;
};

}  // namespace varnholt::kestrane::core
