/*
 * Computes cover geometry from positions and bounding boxes, without keeping state between calls.
 * Selection runs from GetObstaclesInFoV, an angular filter, into GetNextClosestObstacleInFoV,
 * which adds distance limits and picks by rank. Placement runs through CoverPositionBehind, which
 * both position methods call with a different anchor: a cell's centre or the obstacle's own
 * position. GetObstacleCoverCells supplies the cells for the first of them.
 */
#include "core/ai/cover_navigator_controller.h"

#include <algorithm>
#include <string>

#include "core/obstacles/i_obstacle_helper.h"

namespace varnholt::kestrane::core {

namespace {

// A direction of zero length stays zero instead of turning into NaN, which would
// otherwise reach the navigation and physics queries.
Vector3 DirectionOrZero(const TransformationHelper& trans, const Vector3& endXYZ, const Vector3& startXYZ) {
    const Vector3 diff = trans.SubstractVectors(endXYZ, startXYZ);
    // Points within 1e-5 of each other count as the same point, which avoids dividing by a length
    // near zero.
    if (trans.GetDistanceFromDiff(diff) <= 1e-5f)
        return {0, 0, 0};
    return trans.GetNormalized(diff);
}

}  // namespace

std::vector<base::Ref<IObstacleHelper>> CoverNavigatorController::GetObstaclesInFoV(
    const std::vector<base::Ref<IObstacleHelper>>& allObstacles, const Vector3& startXYZ,
    const Vector3& targetXYZ, float FoV) const {
    std::vector<base::Ref<IObstacleHelper>> result;
    const Vector3 toTarget = DirectionOrZero(transformationHelper_, targetXYZ, startXYZ);
    // With start on the target there is no axis for the cone, so nothing can lie in it.
    if (toTarget == Vector3{0, 0, 0})
        return result;
    for (const base::Ref<IObstacleHelper>& obstacle : allObstacles) {
        if (!obstacle)
            continue;
        const Vector3 toObstacle = DirectionOrZero(transformationHelper_, obstacle->GetPosition(), startXYZ);
        // An obstacle standing on the start point has no direction to compare and is left out.
        if (toObstacle == Vector3{0, 0, 0})
            continue;
        // FoV is the full opening of the cone: 60 admits obstacles up to 30 degrees to either
        // side, the edge included.
        if (mathHelper_.GetAngle(toTarget, toObstacle) <= FoV / 2)
            result.push_back(obstacle);
    }
    return result;
}

std::optional<CoverNavigatorController::NextObstacle> CoverNavigatorController::GetNextClosestObstacleInFoV(
    const std::vector<base::Ref<IObstacleHelper>>& obstacleHelpers, const Vector3& startXYZ,
    const Vector3& targetXYZ, float FoV, float /*moveRange*/, bool /*excludeCloserThanTarget*/) const {
    const float limit = transformationHelper_.GetDistance(startXYZ, targetXYZ);
    struct Candidate {
        base::Ref<IObstacleHelper> obstacle;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const base::Ref<IObstacleHelper>& obstacle :
         GetObstaclesInFoV(obstacleHelpers, startXYZ, targetXYZ, FoV)) {
        const Vector3 position = obstacle->GetPosition();
        const float fromStart = transformationHelper_.GetDistance(startXYZ, position);
        // Both distances must fit within the gap. With start and target 10 apart, an obstacle 4
        // from start and 7 from target stays, while one 4 from start and 12 from target goes.
        if (fromStart > limit || transformationHelper_.GetDistance(targetXYZ, position) > limit)
            continue;
        candidates.push_back({obstacle, fromStart});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (candidates.empty())
        return std::nullopt;
    if (candidates.size() == 1)
        return NextObstacle{candidates[0].obstacle, true};
    // Distances 3, 5 and 8 from start yield the obstacle at 5, not flagged as last.
    return NextObstacle{candidates[1].obstacle, false};
}

std::optional<std::vector<CoverCell>> CoverNavigatorController::GetObstacleCoverCells(
    const base::Ref<IObstacleHelper>& obstacle, int rows, int cols) const {
    if (!obstacle)
        return std::nullopt;
    const BoundingBox box = obstacle->GetBoundingBox();
    if (!box.Valid)
        return std::nullopt;
    // An empty grid differs from no box: the caller gets an empty list here, and this guard also
    // keeps the divisions below away from zero.
    if (rows <= 0 || cols <= 0)
        return std::vector<CoverCell>{};
    const float w = transformationHelper_.GetDistance(box.left, box.right);
    const float h = transformationHelper_.GetDistance(box.bottom, box.top);
    const float cx = box.center[0];
    const float cy = box.center[1];
    const float hw = w / cols / 2;
    const float hh = h / rows / 2;
    std::vector<CoverCell> cells;
    cells.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Cell centres start half a cell in from the left edge. A box 4 wide, centred on 0,
            // with two columns has hw 1 and centres at -1 and 1. Rows work the same way from the
            // bottom up, so row 0 is the lowest.
            const float x = cx - w / 2 + hw + c * w / cols;
            const float y = cy - h / 2 + hh + r * h / rows;
            cells.emplace_back(
                std::to_string(r) + "_" + std::to_string(c),
                BoundingBox({x, y, 0}, {x, y + hh, 0}, {x, y - hh, 0}, {x - hw, y, 0}, {x + hw, y, 0}));
        }
    }
    return cells;
}

Vector3 CoverNavigatorController::GetObstacleCoverCellPosition(const base::Ref<IObstacleHelper>& obstacle,
                                                               const CoverCell& coverCell,
                                                               const Vector3& targetXYZ, float offset) const {
    // The cell's centre is relative to the obstacle, so the obstacle's position is added to get a
    // world point.
    const Vector3 s = transformationHelper_.AddVectors(obstacle->GetPosition(), coverCell.cell.center);
    return CoverPositionBehind(obstacle, s, targetXYZ, offset);
}

Vector3 CoverNavigatorController::GetObstacleCoverPosition(const base::Ref<IObstacleHelper>& obstacle,
                                                           const Vector3& targetXYZ, float offset) const {
    return CoverPositionBehind(obstacle, obstacle->GetPosition(), targetXYZ, offset);
}

Vector3 CoverNavigatorController::CoverPositionBehind(const base::Ref<IObstacleHelper>& obstacle,
                                                      const Vector3& sXYZ, const Vector3& targetXYZ,
                                                      float offset) const {
    // This vector points towards the target, so subtracting it moves away from the target. It is
    // zero when the anchor and the target coincide.
    const Vector3 back =
        transformationHelper_.ScaleVector3D(DirectionOrZero(transformationHelper_, targetXYZ, sXYZ), offset);
    // The offset is applied twice: once to query the surface from the far side, once to stand
    // clear of it. With the target at x 10, the anchor at 0 and offset 2, the query starts at -2;
    // a surface point at -1 gives a position of -3.
    const Vector3 nearest = obstacle->GetNearestPoint(transformationHelper_.SubstractVectors(sXYZ, back));
    return transformationHelper_.SubstractVectors(nearest, back);
}

}  // namespace varnholt::kestrane::core
