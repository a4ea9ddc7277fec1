#pragma once
/// The navigation queries a squad's formation needs. Points are world positions.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IFormationHelper {
public:
    virtual ~IFormationHelper() = default;
    virtual float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    virtual Vector3 GetPointOnNavMesh(const Vector3& xyz) = 0;
    // "Furthes" keeps the spelling the rest of the game uses.
    virtual Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
};

}  // namespace varnholt::kestrane::core
