#pragma once
/// Something that reacts where a projectile strikes it. Nothing implements it yet.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IProjectileHelper;

class IObstacleHitHelper {
public:
    virtual ~IObstacleHitHelper() = default;
    /// impactXYZ is a world point; impactNormalXYZ points out of the surface.
    virtual void HandleProjectileHit(base::Ref<IProjectileHelper> projectile, const Vector3& impactXYZ,
                                     const Vector3& impactNormalXYZ) = 0;
};

}  // namespace varnholt::kestrane::core
