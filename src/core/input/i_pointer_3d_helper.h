#pragma once
/// The marker a deploy drag moves over the map to show where a new unit lands.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IPointer3DHelper {
public:
    virtual ~IPointer3DHelper() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetPosition() = 0;
    virtual void SetScale(const Vector3& scaleXYZ) = 0;
    virtual void Destroy() = 0;
};

}  // namespace varnholt::kestrane::core
