#pragma once
/// The geometry of taking cover on the way to a point that enemies watch: which
/// obstacles lie in a cone between a unit and its destination, which of them to use
/// next, a grid of cover cells over an obstacle's outline, and the standing point
/// behind an obstacle as seen from the destination. Points are world positions; cover
/// cells are in the obstacle's own space. Every result is a new value.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/maths/math_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/obstacles/cover_cell.h"

namespace varnholt::kestrane::core {

class IObstacleHelper;

class CoverNavigatorController {
public:
    /// The obstacles whose direction from start lies within half of fov (degrees) of
    /// the direction to target, in the order given.
    std::vector<base::Ref<IObstacleHelper>> GetObstaclesInFoV(
        const std::vector<base::Ref<IObstacleHelper>>& allObstacles, const Vector3& startXYZ,
        const Vector3& targetXYZ, float FoV) const;

    struct NextObstacle {
        base::Ref<IObstacleHelper> obstacle;
        /// It was the only one left.
        bool last = false;
    };
    /// Of the obstacles in the cone that lie no farther from start, and no farther from
    /// target, than start and target are apart: the second nearest to start, or the
    /// only one (then flagged last); none when none is left. moveRange and
    /// excludeCloserThanTarget are accepted for the callers' sake and not consulted.
    std::optional<NextObstacle> GetNextClosestObstacleInFoV(
        const std::vector<base::Ref<IObstacleHelper>>& obstacleHelpers, const Vector3& startXYZ,
        const Vector3& targetXYZ, float FoV, float moveRange, bool excludeCloserThanTarget) const;

    /// rows x cols cells over the obstacle's bounding box, row by row, with ids
    /// "row_col"; none when the obstacle has no valid box.
    std::optional<std::vector<CoverCell>> GetObstacleCoverCells(const base::Ref<IObstacleHelper>& obstacle,
                                                                int rows, int cols) const;

    /// A point offset beyond the obstacle's surface behind the cell, on the side away
    /// from target.
    Vector3 GetObstacleCoverCellPosition(const base::Ref<IObstacleHelper>& obstacle,
                                         const CoverCell& coverCell, const Vector3& targetXYZ,
                                         float offset) const;
    /// The same behind the obstacle's position.
    Vector3 GetObstacleCoverPosition(const base::Ref<IObstacleHelper>& obstacle, const Vector3& targetXYZ,
                                     float offset) const;

private:
    Vector3 CoverPositionBehind(const base::Ref<IObstacleHelper>& obstacle, const Vector3& sXYZ,
                                const Vector3& targetXYZ, float offset) const;

    TransformationHelper transformationHelper_;
    MathHelper mathHelper_;
};

}  // namespace varnholt::kestrane::core
