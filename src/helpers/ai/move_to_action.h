#pragma once
/// The base of the AI's actions that move a unit: it cuts every destination to the
/// unit's move range along the navigation path and hands the move to the team's move
/// turn action, which uses up the turn. It also holds the searches the moves share: a
/// point behind an obstacle on the way (cover), and a point along the path from which
/// the unit has a clear shot at its closest threat (creeping out).
///
/// Data fields: "obstacleLayer" (the layers whose colliders shield a cover cell from
/// the destination), "rayCastRadius" (the line-of-fire sweep, 0.1), "range" (how close
/// to the threat, in combat ranges, a creep-out point must be: 0.8).

#include <optional>
#include <string>
#include <vector>

#include "core/ai/cover_navigator_controller.h"
#include "helpers/ai/action.h"
#include "stage/navigation/nav_mesh.h"

namespace varnholt::kestrane::core {
class IAIUnitHelper;
class ITeamHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class MoveToAction : public Action {
public:
    /// Half the cone, either side of the way to the destination, in which obstacles give
    /// cover: 22.5 degrees.
    static constexpr float kCoverFieldOfView = 45.0f;

    template <class S>
    static void DescribeMoveTo(S& schema) {
        schema.Field("obstacleLayer", &MoveToAction::obstacleLayer_)
            .Field("rayCastRadius", &MoveToAction::rayCastRadius_)
            .Field("range", &MoveToAction::range_);
    }

    /// Moves the unit towards the point through the team's move turn action, no further
    /// than its move range along the path; without a path, to the point as it is.
    virtual void HandleMoveTo(base::Ref<ITeamHelper> team, base::Ref<IAIUnitHelper> aiUnit,
                              const Vector3& moveToXYZ);

    /// A point behind the next obstacle on the way to the destination, on the side away
    /// from it; none when no obstacle on the way gives cover, or when that point would not
    /// bring the unit nearer the destination.
    std::optional<Vector3> GetNextCoverXYZ(base::Ref<IAIUnitHelper> aiUnit, const Vector3& moveToXYZ);
    /// The first point along the path to the closest threat from which the unit has a
    /// clear shot within reach, never beyond its move range; the unit's own position when
    /// it has no valid threat; none when there is no path.
    std::optional<Vector3> GetCreepOut(base::Ref<IAIUnitHelper> aiUnit);
    Vector3 GetMaxMoveTo(base::Ref<IAIUnitHelper> aiUnit, const ::stage::NavPath& path,
                         const Vector3& fromXYZ, const Vector3& toXYZ, float maxPathLength);
    Vector3 GetPathToDistance(base::Ref<IAIUnitHelper> aiUnit, const ::stage::NavPath& path,
                              const Vector3& fromXYZ, float maxPathLength, base::Ref<IUnitHelper> target);
    /// Whether the shot from the point to the target is blocked.
    bool PositionIsBlocked(const Vector3& positionXYZ, base::Ref<IUnitHelper> target);
    /// The rows and columns of cover cells tried on an obstacle: the team's difficulty
    /// preset's cover cell multiplier.
    int GetCoverCellCount(base::Ref<IAIUnitHelper> aiUnit);

protected:
    /// The point on the navigation mesh for a point (`ActionNavPoint`).
    Vector3 NavPoint(const Vector3& xyz);
    /// Where a move to the point ends: cut at the move range along the navigation path, or
    /// the point itself when there is no path.
    Vector3 ClippedMoveTo(base::Ref<IAIUnitHelper> aiUnit, const Vector3& moveToXYZ);
    /// Whether a move to the point takes the unit a tenth of its move range or more.
    bool MovesUnit(base::Ref<IAIUnitHelper> aiUnit, const Vector3& moveToXYZ);
    /// Moves towards the point, or gives up the turn when there is none.
    void MoveOrEndTurn(base::Ref<IAIUnitHelper> aiUnit, const std::optional<Vector3>& moveToXYZ);
    /// Logs "NAME: takes cover at (x, z)" for a move that is about to head for cover.
    void LogTakeCover(base::Ref<IAIUnitHelper> aiUnit, const Vector3& coverXYZ);
    /// The next free place of the unit's squad's formation; none without a squad, a
    /// formation or a free place.
    std::optional<Vector3> GetSquadFormationMoveTo(base::Ref<IAIUnitHelper> aiUnit);
    /// Whether the unit belongs to a squad that it does not lead.
    bool IsSquadMember(base::Ref<IAIUnitHelper> aiUnit);
    ::stage::Stage& Stage();

    CoverNavigatorController coverNavigatorController_;
    std::vector<std::string> obstacleLayer_{"Obstacle"};
    float rayCastRadius_ = 0.1f;
    float range_ = 0.8f;

private:
    /// Whether something on the obstacle layers stands between the point and a cover
    /// cell's centre.
    bool CellIsShielded(const Vector3& fromXYZ, const Vector3& cellCenterXYZ);
};

}  // namespace varnholt::kestrane::core::stage_helpers
