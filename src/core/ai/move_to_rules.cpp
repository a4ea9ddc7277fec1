/*
 * Works out points along a navigation path or on the line between two points, keeping nothing
 * between calls. The two path functions go through the corners segment by segment and stop once
 * the move range is used up. The standing points for attacking, patrolling and capturing come from
 * PointTowards, measured from the enemy or base towards the unit, so that they lie on the unit's
 * side.
 */
#include "core/ai/move_to_rules.h"

#include <algorithm>
#include <cmath>

namespace varnholt::kestrane::core {

namespace {

const TransformationHelper trans;

/// Below this a direction is not defined.
constexpr float kNoLength = 1e-5f;

}  // namespace

Vector3 MoveToRules::GetMaxMoveTo(std::span<const Vector3> corners, const Vector3& fromXYZ,
                                  float maxPathLength) {
    if (corners.size() < 2)
        return fromXYZ;
    float walked = 0;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const float segment = trans.GetDistance(corners[i], corners[i + 1]);
        // With corners (0,0,0), (10,0,0), (10,0,10) and a range of 14, the first segment leaves
        // walked at 10; the second would make it 20, so the cut falls 4 along it, at (10,0,4). A
        // range that ends exactly on a corner does not cut there.
        if (walked + segment > maxPathLength)
            return PointTowards(corners[i], corners[i + 1], maxPathLength - walked);
        walked += segment;
    }
    return corners.back();
}

Vector3 MoveToRules::GetPathToDistance(std::span<const Vector3> corners, const Vector3& fromXYZ,
                                       float maxPathLength, float probeLift, const Vector3& targetXYZ,
                                       float reach, const std::function<bool(const Vector3&)>& isBlocked) {
    // Written as a negation so that a NaN range also returns here, before it is divided into
    // steps.
    if (!(maxPathLength > 0))
        return fromXYZ;
    constexpr int kStepsToRange = 10;
    const float step = maxPathLength / kStepsToRange;
    Vector3 walk = fromXYZ;
    int steps = 0;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const float segment = trans.GetDistance(corners[i], corners[i + 1]);
        if (segment < step)
            continue;
        const Vector3 along = trans.GetDirection(corners[i + 1], corners[i]);
        const Vector3 stride = trans.ScaleVector3D(along, step);
        const int stepsInSegment = static_cast<int>(segment / step);
        for (int k = 0; k < stepsInSegment; ++k) {
            walk = trans.AddVectors(walk, stride);
            // The lift goes onto this copy, so it does not add up in walk from step to step.
            Vector3 probe = trans.AddVectors(walk, stride);
            probe[1] += probeLift;
            // Counted in whole steps, so that ten of them are the range exactly.
            if (++steps >= kStepsToRange)
                return probe;
            if (!isBlocked(probe) && trans.GetDistance(probe, targetXYZ) < reach)
                return probe;
        }
    }
    return walk;
}

Vector3 MoveToRules::PointTowards(const Vector3& fromXYZ, const Vector3& towardsXYZ, float distance) {
    const Vector3 diff = trans.SubstractVectors(towardsXYZ, fromXYZ);
    const float length = trans.GetDistanceFromDiff(diff);
    if (length <= kNoLength)
        return fromXYZ;
    // The distance is not capped at the length: 10 from (0,0,0) towards (3,0,4), a length of 5,
    // gives (6,0,8). The callers rely on this to move a unit that stands too near back outwards.
    return trans.AddVectors(fromXYZ, trans.ScaleVector3D(diff, distance / length));
}

Vector3 MoveToRules::GetMoveToPosition(const Vector3& unitXYZ, const Vector3& enemyXYZ, float combatRange) {
    // A combat range of 50 puts the unit 40 from the enemy.
    const float distance = std::max(0.8f * combatRange, kNearestAttackShare * combatRange);
    return PointTowards(enemyXYZ, unitXYZ, distance);
}

bool MoveToRules::TooCloseToAttack(const Vector3& unitXYZ, const Vector3& enemyXYZ, float combatRange) {
    const float dx = unitXYZ[0] - enemyXYZ[0], dy = unitXYZ[1] - enemyXYZ[1], dz = unitXYZ[2] - enemyXYZ[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kNearestAttackShare * combatRange;
}

Vector3 MoveToRules::GetEnemyMoveToXYZ(const Vector3& unitXYZ, const Vector3& enemyXYZ,
                                       float optimalDistance) {
    return PointTowards(enemyXYZ, unitXYZ, optimalDistance);
}

Vector3 MoveToRules::GetBaseCapturePoint(const Vector3& unitXYZ, const Vector3& baseXYZ,
                                         float captureRadius) {
    // With a radius of 10 the point is 6.5 from the centre, even for a unit that already stands
    // nearer.
    return PointTowards(baseXYZ, unitXYZ, 0.65f * captureRadius);
}

bool MoveToRules::CoverAdvances(const Vector3& unitXYZ, const Vector3& coverXYZ,
                                const Vector3& destinationXYZ, float moveRange) {
    auto flat = [](const Vector3& a, const Vector3& b) { return std::hypot(a[0] - b[0], a[2] - b[2]); };
    // A unit 20 from its destination with a move range of 10 needs cover less than 19 from it;
    // exactly 19 is refused.
    return flat(coverXYZ, destinationXYZ) < flat(unitXYZ, destinationXYZ) - 0.1f * moveRange;
}

}  // namespace varnholt::kestrane::core
