#pragma once
/// An obstacle of the arena: what it is made of, whether shots pass through, where
/// it stands and the cover it gives.

#include <string>
#include <vector>

#include "core/maths/transformation_helper.h"
#include "core/obstacles/bounding_box.h"
#include "core/obstacles/cover_cell.h"
#include "core/projectiles/impact_material_id.h"

namespace varnholt::kestrane::core {

class IObstacleHelper {
public:
    virtual ~IObstacleHelper() = default;
    virtual ImpactMaterialId GetImpactMaterialId() = 0;
    /// Projectiles pass through.
    virtual bool IsPenetrable() = 0;
    /// The world position taken when the obstacle woke.
    virtual Vector3 GetPosition() = 0;
    virtual std::string GetName() = 0;
    virtual BoundingBox GetBoundingBox() = 0;
    virtual std::vector<CoverCell> GetCoverCells() = 0;
    /// The point of the obstacle's collider nearest to a world point.
    virtual Vector3 GetNearestPoint(const Vector3& xyz) = 0;
};

}  // namespace varnholt::kestrane::core
