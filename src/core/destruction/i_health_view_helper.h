#pragma once
/// The marker whose size shows a unit's health.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IHealthViewHelper {
public:
    virtual ~IHealthViewHelper() = default;
    /// The marker's local scale.
    virtual Vector3 GetCurrentScale() = 0;
    virtual void SetScale(const Vector3& scale) = 0;
};

}  // namespace varnholt::kestrane::core
