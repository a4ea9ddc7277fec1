#pragma once
/// Anything that can be attacked: units, destructible obstacles and placeholders.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;

class ITargetableHelper {
public:
    virtual ~ITargetableHelper() = default;
    virtual bool IsActive() = 0;
    virtual float GetMoveSpeed() = 0;
    virtual Vector3 GetForward() = 0;
    virtual base::Ref<IDestructibleHelper> GetDestructibleHelper() = 0;
    virtual int GetInstanceId() = 0;
    /// The point at which attackers aim.
    virtual Vector3 GetTargetPointXYZ() = 0;
    /// Whether the target may still be attacked.
    virtual bool Validate() = 0;
};

}  // namespace varnholt::kestrane::core
