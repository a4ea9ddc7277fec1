/*
 * Turns a wished-for destination into a walk the unit can make this turn, and searches for points
 * worth walking to. The walk runs from MoveOrEndTurn to HandleMoveTo, which cuts the point with
 * ClippedMoveTo and starts the team's move turn action. MovesUnit measures the same cut point, so
 * its answer fits the move that would follow. The cover search tests an obstacle's cells with a
 * ray from the destination; the creep-out search probes the path to the closest threat with
 * line-of-fire sweeps. Both give back a point or nothing and leave the moving to the caller.
 */
#include "helpers/ai/move_to_action.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/move_to_rules.h"
#include "core/ai/squad.h"
#include "core/kestrane_exception.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/action_nav_point.h"
#include "helpers/ai/ai_action_owner.h"
#include "helpers/ai/line_of_fire.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "stage/physics/physics.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

std::vector<Vector3> CornersOf(const ::stage::NavPath& path) {
    std::vector<Vector3> corners;
    corners.reserve(path.corners.size());
    for (const ::stage::Vec3& corner : path.corners)
        corners.push_back(::stage::ToArray(corner));
    return corners;
}

}  // namespace

::stage::Stage& MoveToAction::Stage() {
    ::stage::Stage* stage = GetStage();
    // Checked in one place, so that the other methods can use the stage as a reference without
    // testing it.
    if (!stage)
        throw KestraneException("The move action \"" + GetName() + "\" was not read from a stage's content.");
    return *stage;
}

Vector3 MoveToAction::NavPoint(const Vector3& xyz) {
    return ActionNavPoint(Stage(), xyz);
}

Vector3 MoveToAction::ClippedMoveTo(base::Ref<IAIUnitHelper> aiUnit, const Vector3& moveToXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    const Vector3 from = unit->GetPosition();
    if (const auto path = MapUtils::GetPath(Stage(), from, moveToXYZ))
        return GetMaxMoveTo(aiUnit, *path, from, moveToXYZ, unit->GetMoveRange());
    return moveToXYZ;
}

bool MoveToAction::MovesUnit(base::Ref<IAIUnitHelper> aiUnit, const Vector3& moveToXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    // Measured in a straight line from where the unit stands to where the cut move ends, not along
    // the path, so a route that winds round and ends close by counts as little movement. With a
    // move range of 20 the end must lie at least 2 away. Where GetPath gives nothing, the uncut
    // point is measured.
    return transformationHelper.GetDistance(ClippedMoveTo(aiUnit, moveToXYZ), unit->GetPosition()) >=
           0.1f * unit->GetMoveRange();
}

void MoveToAction::HandleMoveTo(base::Ref<ITeamHelper> team, base::Ref<IAIUnitHelper> aiUnit,
                                const Vector3& moveToXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    base::Ref<IMoveTurnActionHelper> move = team ? team->GetMoveTurnActionHelper() : nullptr;
    // A missing team and a team without a move turn action both stop here, before anything is
    // logged or started.
    if (!move)
        throw KestraneException("The team of " + unit->GetName() + " has no move turn action.");
    const Vector3 from = unit->GetPosition();
    // The cut happens here, so callers may pass points far beyond the move range: with a range of
    // 20 and a path of 50, the order covers the first 20.
    const Vector3 destination = ClippedMoveTo(aiUnit, moveToXYZ);
    Stage().Log().Infof("{}: {} moves from ({:.0f}, {:.0f}) towards ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                        GetName(), unit->GetName(), from[0], from[2], moveToXYZ[0], moveToXYZ[2],
                        destination[0], destination[2]);
    move->StartAutoNavigate(unit, destination);
}

void MoveToAction::MoveOrEndTurn(base::Ref<IAIUnitHelper> aiUnit, const std::optional<Vector3>& moveToXYZ) {
    if (moveToXYZ)
        HandleMoveTo(aiUnit->GetTeam(), aiUnit, *moveToXYZ);
    else
        EndTurnWithoutOrder(aiUnit->GetTeam());
}

void MoveToAction::LogTakeCover(base::Ref<IAIUnitHelper> aiUnit, const Vector3& coverXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit ? aiUnit->GetUnit() : nullptr;
    Stage().Log().Infof("{}: takes cover at ({:.0f}, {:.0f})", unit ? unit->GetName() : std::string(),
                        coverXYZ[0], coverXYZ[2]);
}

Vector3 MoveToAction::GetMaxMoveTo(base::Ref<IAIUnitHelper> /*aiUnit*/, const ::stage::NavPath& path,
                                   const Vector3& fromXYZ, const Vector3& /*toXYZ*/, float maxPathLength) {
    return MoveToRules::GetMaxMoveTo(CornersOf(path), fromXYZ, maxPathLength);
}

Vector3 MoveToAction::GetPathToDistance(base::Ref<IAIUnitHelper> aiUnit, const ::stage::NavPath& path,
                                        const Vector3& fromXYZ, float maxPathLength,
                                        base::Ref<IUnitHelper> target) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    // Firing height over the unit's own position, measured where it stands now and handed on for
    // the points tried along the path.
    const float lift = unit->GetProjectileOrigin()[1] - unit->GetPosition()[1];
    const float reach = range_ * unit->GetCombatRange();
    // The rule asks PositionIsBlocked about its probes through this callback. The target must not
    // be null, since its position is read here; GetCreepOut validates it beforehand.
    return MoveToRules::GetPathToDistance(
        CornersOf(path), fromXYZ, maxPathLength, lift, target->GetPosition(), reach,
        [this, &target](const Vector3& probe) { return PositionIsBlocked(probe, target); });
}

bool MoveToAction::PositionIsBlocked(const Vector3& positionXYZ, base::Ref<IUnitHelper> target) {
    if (!target)
        return true;
    // Passed on as the sweep's limit, so that nothing behind the aim point is met: at a distance
    // of 10 and the default radius of 0.1 the sweep ends at 10, not at the 11.1 that
    // LineOfFireIsBlocked would otherwise allow.
    const float distance = transformationHelper.GetDistance(positionXYZ, target->GetTargetPointXYZ());
    return LineOfFireIsBlocked(Stage(), positionXYZ, target, rayCastRadius_, distance);
}

int MoveToAction::GetCoverCellCount(base::Ref<IAIUnitHelper> aiUnit) {
    GameConfigHelper* config = GameConfigHelper::Instance(Stage());
    base::Ref<ITeamHelper> team = aiUnit->GetTeam();
    // GetNextCoverXYZ hands this 0 on as both the rows and the columns.
    if (!config || !team)
        return 0;
    return config->GetExpertiseConfig(team->GetTeamId()).coverCellMultiplier;
}

bool MoveToAction::CellIsShielded(const Vector3& fromXYZ, const Vector3& cellCenterXYZ) {
    const ::stage::Vec3 from = ::stage::ToVec3(fromXYZ);
    const ::stage::Vec3 way = ::stage::ToVec3(cellCenterXYZ) - from;
    const float length = glm::length(way);
    // Guards the division by length below; a cell centre on the point itself has nothing in
    // between.
    if (length <= 1e-5f)
        return false;
    std::uint32_t mask = 0;
    // A name the stage does not know gives a negative index, which must not reach the shift.
    // Layers 3 and 5 give the mask 8 | 32 = 40.
    for (const std::string& name : obstacleLayer_)
        if (const int index = Stage().LayerIndex(name); index >= 0)
            mask |= 1u << index;
    // The ray ends at the cell's centre, so an obstacle behind the cell does not count as a
    // shield.
    return Stage().Get<::stage::Physics>().Raycast(from, way / length, length, mask).has_value();
}

std::optional<Vector3> MoveToAction::GetNextCoverXYZ(base::Ref<IAIUnitHelper> aiUnit,
                                                     const Vector3& moveToXYZ) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    if (!unit || !aiTeam)
        return std::nullopt;
    const Vector3 position = unit->GetPosition();
    const float combatRange = unit->GetCombatRange();
    const auto next = coverNavigatorController_.GetNextClosestObstacleInFoV(
        aiTeam->GetObstaclesAll(), position, moveToXYZ, kCoverFieldOfView, unit->GetMoveRange(), false);
    if (!next || !next->obstacle)
        return std::nullopt;
    const base::Ref<IObstacleHelper> obstacle = next->obstacle;
    // An obstacle marked as last is refused when it lies too far from the destination: with a
    // combat range of 40, at 34 or more. Obstacles without that mark skip this test.
    if (next->last &&
        transformationHelper.GetDistance(obstacle->GetPosition(), moveToXYZ) >= 0.85f * combatRange)
        return std::nullopt;
    const int n = GetCoverCellCount(aiUnit);
    const auto cells = coverNavigatorController_.GetObstacleCoverCells(obstacle, n, n);
    if (!cells)
        return std::nullopt;
    // Null when the obstacle is another kind of IObstacleHelper. The centre is then the obstacle's
    // position plus the cell's offset, with no rotation applied.
    auto* obstacleComponent = obstacle.As<ObstacleHelper>().Get();
    for (const CoverCell& cell : *cells) {
        const Vector3 center =
            obstacleComponent
                ? ::stage::ToArray(ObstacleHelper::GetCoverCellCenterWorld(*obstacleComponent, cell))
                : transformationHelper.AddVectors(obstacle->GetPosition(), cell.cell.center);
        // The ray starts at the destination, so cells on the side facing it are open to it and are
        // passed over.
        if (!CellIsShielded(moveToXYZ, center))
            continue;
        const Vector3 cover = NavPoint(coverNavigatorController_.GetObstacleCoverCellPosition(
            obstacle, cell, moveToXYZ, 0.15f * combatRange));
        // The first shielded cell decides: if its point brings no advance, the search ends without
        // trying the remaining cells, so the order of the cells matters. The test uses the point
        // already placed on the navigation mesh, the same one that is returned.
        if (!MoveToRules::CoverAdvances(position, cover, moveToXYZ, unit->GetMoveRange()))
            return std::nullopt;
        return cover;
    }
    return std::nullopt;
}

std::optional<Vector3> MoveToAction::GetCreepOut(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    base::Ref<IAIUtilsHelper> utils = aiTeam ? aiTeam->GetAIUtilsHelper() : nullptr;
    const Vector3 position = unit->GetPosition();
    base::Ref<IUnitHelper> target =
        utils ? utils->GetClosestEnemyUnit(position, aiUnit->GetThreats()) : nullptr;
    if (!Validator::ValidateUnit(target))
        return position;
    // The path leads to the target's position, while the shots probed along it go to its aim
    // point.
    const auto path = MapUtils::GetPath(Stage(), position, target->GetPosition());
    if (!path)
        return std::nullopt;
    return NavPoint(GetPathToDistance(aiUnit, *path, position, unit->GetMoveRange(), target));
}

std::optional<Vector3> MoveToAction::GetSquadFormationMoveTo(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    IFormationController* formation = squad ? squad->GetFormationController() : nullptr;
    if (!formation)
        return std::nullopt;
    // A formation here implies a team, since the chain above yields null without one.
    return formation->GetNextFormationPosition(aiTeam->GetAITeamUnitsAll());
}

bool MoveToAction::IsSquadMember(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    Squad* squad = aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
    return squad && !squad->UnitIsLeader(aiUnit);
}

}  // namespace varnholt::kestrane::core::stage_helpers
