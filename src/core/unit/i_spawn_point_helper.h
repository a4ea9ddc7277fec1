#pragma once
/// A point below a base at which its team's units deploy.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ISpawnPointHelper {
public:
    virtual ~ISpawnPointHelper() = default;
    /// World position.
    virtual Vector3 GetPosition() = 0;
};

}  // namespace varnholt::kestrane::core
