/*
 * Runs one unit's decision tree and keeps what a walk yields: pending actions, a readable path and
 * a log. A walk passes this component to the tree as its owner, and results come back through the
 * owner methods. What the turn supplies, such as enemies, bases, targets, threats and the squad,
 * is stored in the controller and read back from there. The move methods turn a wished-for point
 * into one on the navigation mesh where they can, and measure from the unit, so Awake must have
 * found it first.
 */
#include "helpers/ai/ai_unit_helper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/map/map_utils.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
/// The radius of the sphere that looks for obstacles in the way of a move.
constexpr float kObstacleProbeRadius = 1.0f;
/// Below this two points count as one, and a move has no direction.
constexpr float kSamePoint = 1e-5f;
}  // namespace

void AIUnitHelper::Describe(::stage::Schema<AIUnitHelper>& schema) {
    // The string is the key the data uses for the tree, separate from the member's name, so the
    // member can be renamed without touching the data.
    schema.Field("decisionTree", &AIUnitHelper::decisionTree_);
}

void AIUnitHelper::Awake() {
    unit_ = GetComponent<IUnitHelper>();
    // Only a first try to fill the cache: finding nothing here is no error, since later calls
    // search again.
    TeamsHelper();
}

void AIUnitHelper::OnEnable() {
    aiUnitController_.SetAIUnitHelper(base::Ref<IAIUnitHelper>(this));
}

// Caches the first helper found and searches the stage only while the cache is empty. The result
// can still be empty, so callers have to check it, as GetTeam does.
base::Ref<ITeamsHelper> AIUnitHelper::TeamsHelper() {
    // A unit template may wake before the game's managers exist: look again when asked.
    if (!teamsHelper_)
        teamsHelper_ = GetStage().FindObjectOfType<ITeamsHelper>(true);
    return teamsHelper_;
}

base::Ref<ITeamHelper> AIUnitHelper::GetTeam() {
    base::Ref<ITeamsHelper> teams = TeamsHelper();
    if (!teams)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    return teams->GetTeam(unit_->GetTeamId());
}

// Goes from the team interface to its component to reach the team's object. A team that is not a
// component gives an empty reference, while a missing teams helper still throws from GetTeam.
base::Ref<IAITeamHelper> AIUnitHelper::GetAITeam() {
    base::Ref<::stage::Component> team = GetTeam().As<::stage::Component>();
    return team ? base::Ref<IAITeamHelper>(team->GetComponent<IAITeamHelper>()) : base::Ref<IAITeamHelper>();
}

DecisionTree& AIUnitHelper::Tree() {
    if (!decisionTree_)
        throw KestraneException("The AI unit " + Owner().Path() + " has no decision tree.");
    return *decisionTree_;
}

void AIUnitHelper::StartDecisionTreeAsync(std::function<void()> done) {
    StartRoutine(RunTreeAsync(std::move(done)));
}

::stage::Routine AIUnitHelper::RunTreeAsync(std::function<void()> done) {
    // Looked up before the path and log are emptied, so a missing tree throws and leaves the last
    // walk's record intact. The reference is held across frames, so decisionTree_ must keep the
    // same tree until the walk ends.
    DecisionTree& tree = Tree();
    decisionPath_.clear();
    log_.Clear();
    co_await tree.StartDecision(base::Ref<ITreeOwner>(this), log_, std::move(done));
}

void AIUnitHelper::DoDecisionTree() {
    DecisionTree& tree = Tree();
    decisionPath_.clear();
    log_.Clear();
    tree.StartDecision(base::Ref<ITreeOwner>(this), log_);
}

// "Attack" followed by "Move" leaves "Attack > Move > ", so the path ends with a separator.
void AIUnitHelper::AppendDecisionPath(const std::string& decisionName) {
    decisionPath_ += decisionName + " > ";
}

// Sorts the stored list in place and returns its front without removing it, so repeated calls give
// the same action until a more urgent one is added or the list is cleared. With priorities 3, 1, 1
// it returns the 1 that was added first.
base::Ref<IAIAction> AIUnitHelper::GetPendingAction() {
    // Stable, so that the same game plays the same way every time.
    std::stable_sort(pendingActions_.begin(), pendingActions_.end(),
                     [](const base::Ref<IAIAction>& a, const base::Ref<IAIAction>& b) {
                         return a->GetPriority() < b->GetPriority();
                     });
    return pendingActions_.empty() ? base::Ref<IAIAction>() : pendingActions_.front();
}

// The decision path and the log stay readable after this; the next walk empties them.
void AIUnitHelper::CancelPendingAction() {
    pendingActions_.clear();
    aiUnitController_.CancelUnitAI();
}

void AIUnitHelper::HandleTurnBegin(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                                   const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                   const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                   const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) {
    aiUnitController_.HandleTurnBegin(teamAIUnits, enemyUnits, teamBases, enemyBases);
}

void AIUnitHelper::AddDestructibles(const std::vector<base::Ref<IDestructibleHelper>>& destructibles) {
    aiUnitController_.AddDestribles(destructibles);
}

std::vector<base::Ref<IDestructibleHelper>> AIUnitHelper::GetDestructibles() {
    return aiUnitController_.GetDestructibles();
}

std::optional<UnitDistance> AIUnitHelper::GetClosestEnemyUnitDistance() {
    return aiUnitController_.GetClosestEnemyUnitDistance();
}

// Throws on every call and stores nothing, so the getter goes on answering from the controller.
void AIUnitHelper::SetClosestEnemyUnitDistance(const UnitDistance& /*unitDistance*/) {
    throw std::logic_error(
        "SetClosestEnemyUnitDistance is not implemented: the turn-begin records decide it");
}

std::optional<BaseDistance> AIUnitHelper::GetClosestEnemyBaseDistance() {
    return aiUnitController_.GetClosestEnemyBaseDistance();
}

std::vector<BaseDistance> AIUnitHelper::GetEnemyBaseDistances() {
    return aiUnitController_.GetEnemyBaseDistancesAll();
}

std::vector<BaseDistance> AIUnitHelper::GetTeamBaseDistances() {
    return aiUnitController_.GetTeamBaseDistancesAll();
}

void AIUnitHelper::SetClosestEnemyBaseDistance(const BaseDistance& /*baseDistance*/) {
    throw std::logic_error(
        "SetClosestEnemyBaseDistance is not implemented: the turn-begin records decide it");
}

void AIUnitHelper::AddTargets(const std::vector<base::Ref<ITargetableHelper>>& targets) {
    aiUnitController_.AddTargets(targets);
}

std::vector<base::Ref<ITargetableHelper>> AIUnitHelper::GetTargets() {
    return aiUnitController_.GetTargets();
}

void AIUnitHelper::AddThreats(const std::vector<base::Ref<IUnitHelper>>& threats) {
    aiUnitController_.AddThreats(threats);
}

std::vector<base::Ref<IUnitHelper>> AIUnitHelper::GetThreats() {
    return aiUnitController_.GetThreats();
}

void AIUnitHelper::SetCurrentSquad(const Guid& squadId) {
    aiUnitController_.SetCurrentSquad(squadId);
}

Guid AIUnitHelper::GetCurrentSquad() {
    return aiUnitController_.GetCurrentSquad();
}

void AIUnitHelper::SetBaseToCapture(base::Ref<ITeamBaseHelper> teamBase) {
    aiUnitController_.SetBaseToCapture(teamBase);
}

base::Ref<ITeamBaseHelper> AIUnitHelper::GetBaseToCapture() {
    return aiUnitController_.GetBaseToCapture();
}

std::vector<base::Ref<IUnitHelper>> AIUnitHelper::GetEnemyUnits() {
    return aiUnitController_.GetEnemyUnitsAll();
}

// Shortens a move when an obstacle lies on the way, then looks for the mesh near the shortened
// end. For a target 10 away and an obstacle hit 6 away, the move is 3 long; with no hit it stays
// 10.
Vector3 AIUnitHelper::GetMoveToWithinObstacles(const Vector3& centerXYZ, const Vector3& moveToXYZ) {
    float reach = transformationHelper_.GetDistance(centerXYZ, moveToXYZ);
    // Leaves before a direction is asked for, because two equal points do not define one.
    if (reach <= kSamePoint)
        return SampleNavMeshPosition(centerXYZ);
    const Vector3 direction = transformationHelper_.GetDirection(moveToXYZ, centerXYZ);
    const std::uint32_t obstacles = KnownLayers(GetStage(), {"Obstacle"});
    // An empty layer mask skips the cast, and the move keeps its full reach.
    if (obstacles != 0) {
        auto hit = GetStage().Get<::stage::Physics>().SphereCast(
            ::stage::ToVec3(centerXYZ), kObstacleProbeRadius, ::stage::ToVec3(direction), reach, obstacles);
        // The hit point lies on the obstacle, up to a probe radius beyond the sphere's centre, so
        // on a very short move half its distance can exceed the reach. With reach 0.5 and a hit
        // 1.4 away, half is 0.7 and the minimum keeps 0.5.
        if (hit)
            reach = std::min(
                reach, 0.5f * transformationHelper_.GetDistance(centerXYZ, ::stage::ToArray(hit->point)));
    }
    return SampleNavMeshPosition(GetMoveToXYZ(centerXYZ, direction, reach));
}

// The search radius is the unit's own distance to the point, not the length of the planned move,
// so it shrinks to 0 as the unit gets there.
Vector3 AIUnitHelper::SampleNavMeshPosition(const Vector3& formationXYZ) {
    return GetFurthestWalkablePoint(formationXYZ,
                                    transformationHelper_.GetDistance(unit_->GetPosition(), formationXYZ));
}

// The direction is scaled as given, so `distance` is the true step length only for a direction of
// length 1.
Vector3 AIUnitHelper::GetMoveToXYZ(const Vector3& fromXYZ, const Vector3& directionXYZ, float distance) {
    return transformationHelper_.AddVectors(fromXYZ,
                                            transformationHelper_.ScaleVector3D(directionXYZ, distance));
}

// Because of the fallback, the result is not certain to be on the mesh, and that holds for both
// SampleNavMeshPosition overloads too.
Vector3 AIUnitHelper::GetFurthestWalkablePoint(const Vector3& moveToXYZ, float distance) {
    std::optional<::stage::Vec3> onMesh =
        MapUtils::TryGetPointOnNavMesh(GetStage(), ::stage::ToVec3(moveToXYZ), distance);
    return onMesh ? ::stage::ToArray(*onMesh) : moveToXYZ;
}

// Here `distance` is both the step and the search radius: with 4, the point tried is 4 away and
// the mesh is searched up to 4 around it.
Vector3 AIUnitHelper::SampleNavMeshPosition(const Vector3& fromXYZ, const Vector3& directionXYZ,
                                            float distance) {
    return GetFurthestWalkablePoint(GetMoveToXYZ(fromXYZ, directionXYZ, distance), distance);
}

Vector3 AIUnitHelper::GetPositionOnMap(const Vector3& moveToXYZ) {
    return MapUtils::GetPointOnNavMesh(GetStage(), moveToXYZ, 0);
}

// The initialiser does the work, registering the type under this name during static
// initialisation. A const at namespace scope is local to its source file, so other files can reuse
// the name `registered`.
const bool registered = ::stage::RegisterComponent<AIUnitHelper>("AIUnitHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
