#pragma once
/// The navigation queries of the AI's cover search. Points are world positions.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ICoverNavigatorHelper {
public:
    virtual ~ICoverNavigatorHelper() = default;
    /// The length of the navigation path; the largest float when there is none.
    virtual float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    /// The navigation-mesh point for a point.
    virtual Vector3 GetPointOnTerrain(const Vector3& xyz) = 0;
};

}  // namespace varnholt::kestrane::core
