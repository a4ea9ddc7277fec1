#pragma once
/// The geometry of the AI's moves, free of the engine: cutting a navigation path at the
/// unit's move range, walking a path in steps until the unit would have a clear shot,
/// and the standing points an action aims for (into attack range of an enemy, onto a
/// base). Points are world positions, lengths world units. Paths are their corners,
/// first to last.

#include <functional>
#include <span>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

struct MoveToRules {
    /// The point `maxPathLength` along the path; its last corner when the whole path is
    /// shorter; `fromXYZ` for a path of fewer than two corners.
    static Vector3 GetMaxMoveTo(std::span<const Vector3> corners, const Vector3& fromXYZ,
                                float maxPathLength);

    /// Walks from `fromXYZ` along the path's segments in steps of a tenth of
    /// `maxPathLength`, each time probing one step further ahead, `probeLift` higher (the
    /// height of the unit's muzzle over its feet). The first probe with a clear line of
    /// fire (`isBlocked` false) that lies closer than `reach` to `targetXYZ` is the
    /// result; so is the probe at which the walk reaches `maxPathLength`. A path that
    /// ends first gives the last walk point; a range of 0 or less gives `fromXYZ`.
    static Vector3 GetPathToDistance(std::span<const Vector3> corners, const Vector3& fromXYZ,
                                     float maxPathLength, float probeLift, const Vector3& targetXYZ,
                                     float reach, const std::function<bool(const Vector3&)>& isBlocked);

    /// The point `distance` from `fromXYZ` towards `towardsXYZ`; `fromXYZ` itself when
    /// the two coincide and there is no direction.
    static Vector3 PointTowards(const Vector3& fromXYZ, const Vector3& towardsXYZ, float distance);

    /// Where a unit stands to attack an enemy: 0.8 of its combat range from the enemy
    /// towards the unit, or 0.1 of it when that is larger.
    static Vector3 GetMoveToPosition(const Vector3& unitXYZ, const Vector3& enemyXYZ, float combatRange);

    /// The share of its combat range within which a unit does not attack (nor beyond 0.9).
    static constexpr float kNearestAttackShare = 0.1f;
    /// Whether the enemy stands too close to attack: at or within 0.1 of the combat range.
    /// Creeping towards it cannot help; the unit has to step back to its attack point.
    static bool TooCloseToAttack(const Vector3& unitXYZ, const Vector3& enemyXYZ, float combatRange);

    /// Where a patrolling unit goes: `optimalDistance` from the enemy, on the unit's side.
    static Vector3 GetEnemyMoveToXYZ(const Vector3& unitXYZ, const Vector3& enemyXYZ, float optimalDistance);

    /// Inside a base's capture circle on the unit's side: 0.65 of the capture radius
    /// from the base's centre towards the unit (before it is put on the mesh).
    static Vector3 GetBaseCapturePoint(const Vector3& unitXYZ, const Vector3& baseXYZ, float captureRadius);

    /// Whether moving to a cover point brings the unit nearer its destination, by a tenth
    /// of its move range at least (on the ground, heights aside). Cover that would hold
    /// the unit where it stands, or take it back, is no step on the way: a unit sent
    /// there would spend its turns going to it again, or between two such points.
    static bool CoverAdvances(const Vector3& unitXYZ, const Vector3& coverXYZ, const Vector3& destinationXYZ,
                              float moveRange);
};

}  // namespace varnholt::kestrane::core
