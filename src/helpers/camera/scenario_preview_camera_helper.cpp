/*
 * Flies a preview camera from placement to placement of an arena. FindTargets lists the arena's
 * placements, StartAnimation puts the camera over the centre and MoveToNextPosition starts the
 * MoveTo routine for one index. That routine then glides, waits and draws the next index by itself
 * until it is stopped, its target is gone or there is no second placement. move_ holds the running
 * routine, and currentPositionIndex the placement last reached.
 */
#include "helpers/camera/scenario_preview_camera_helper.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "helpers/arenas/arena_helper.h"
#include "helpers/placement/placement_helper.h"
#include "stage/physics/physics.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::core::stage {

namespace {

namespace helpers = ::varnholt::kestrane::core::stage_helpers;

const bool registered =
    ::stage::RegisterComponent<ScenarioPreviewCameraHelper>("ScenarioPreviewCameraHelper");

// The ray starts 150 above the point and is 300 long, so it finds ground up to 150 above or below
// it.
constexpr float kRayStart = 150;
constexpr float kRayLength = 300;

/// The vectors' great-arc blend about the origin: the direction turns along the arc,
/// the length goes linearly.
::stage::Vec3 Slerp(::stage::Vec3 from, ::stage::Vec3 to, float f) {
    const float a = glm::length(from);
    const float b = glm::length(to);
    // A vector of almost no length has no direction to turn; the straight blend also keeps the
    // divisions below away from zero.
    if (a < 1e-5f || b < 1e-5f)
        return from + (to - from) * f;
    const ::stage::Vec3 u = from / a;
    const ::stage::Vec3 v = to / b;
    // Rounding can take the product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(u, v), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    ::stage::Vec3 direction;
    // With nearly equal directions `across` would be too short to normalise, and a straight blend
    // is as good as the arc.
    if (angle < 1e-4f) {
        direction = glm::normalize(u + (v - u) * f);
    } else {
        // Opposite directions have no one arc: turn about any axis across them.
        ::stage::Vec3 across = v - u * cosine;
        // kUp serves unless u is itself close to vertical, where the cross product would shrink
        // towards zero.
        if (glm::length(across) < 1e-5f)
            across = std::abs(u.y) < 0.9f ? glm::cross(u, ::stage::kUp) : glm::cross(u, ::stage::kRight);
        across = glm::normalize(across);
        direction = u * std::cos(angle * f) + across * std::sin(angle * f);
    }
    // From (10, 0, 0) to (0, 0, 20) at f = 0.5 the direction has turned 45 degrees and the length
    // is 15, giving about (10.6, 0, 10.6).
    return direction * (a + (b - a) * f);
}

::stage::Quat Looking(::stage::Vec3 from, ::stage::Vec3 at, ::stage::Quat otherwise) {
    const ::stage::Vec3 forward = at - from;
    if (glm::length(forward) < 1e-5f)
        return otherwise;
    return ::stage::LookRotation(glm::normalize(forward));
}

}  // namespace

void ScenarioPreviewCameraHelper::Describe(::stage::Schema<ScenarioPreviewCameraHelper>& schema) {
    schema.Field("movementSpeed", &ScenarioPreviewCameraHelper::movementSpeed)
        .Field("delayBetweenMoves", &ScenarioPreviewCameraHelper::delayBetweenMoves)
        .Field("heightAboveTerrain", &ScenarioPreviewCameraHelper::heightAboveTerrain)
        .Field("stopDistance", &ScenarioPreviewCameraHelper::stopDistance)
        .Field("arena", &ScenarioPreviewCameraHelper::arena);
}

void ScenarioPreviewCameraHelper::Awake() {
    FindTargets();
}

void ScenarioPreviewCameraHelper::FindTargets() {
    if (!arena)
        arena = GetStage().FindObjectOfType<helpers::ArenaHelper>();
    // Cleared first, so a repeated call leaves no duplicates and a missing arena leaves an empty
    // list.
    targetPositions.clear();
    if (!arena)
        return;
    for (helpers::PlacementHelper* placement :
         arena->Owner().GetComponentsInChildren<helpers::PlacementHelper>(true))
        if (!dynamic_cast<helpers::NeutralPlacementHelper*>(placement))
            targetPositions.emplace_back(&placement->Owner());
    // The farthest placement comes first, measured from where the camera stands now; later moves
    // do not sort the list again.
    const ::stage::Vec3 camera = GetTransform().Position();
    std::sort(targetPositions.begin(), targetPositions.end(), [camera](const auto& a, const auto& b) {
        return glm::distance(a->GetTransform().Position(), camera) >
               glm::distance(b->GetTransform().Position(), camera);
    });
}

void ScenarioPreviewCameraHelper::StartAnimation() {
    StopAnimation();
    // The set-up screen may show an arena that was loaded after the camera woke.
    if (!arena || targetPositions.empty())
        FindTargets();
    // An arena without placements still gets the camera over its centre; index 0 is then out of
    // range below and the camera stays there.
    if (arena) {
        const ::stage::Vec3 centre = arena->GetTransform().Position();
        GetTransform().SetPosition(AboveTerrain(centre));
    }
    currentPositionIndex = 0;
    MoveToNextPosition(0);
}

void ScenarioPreviewCameraHelper::StopAnimation() {
    if (move_.IsRunning())
        StopRoutine(move_);
    move_ = {};
}

void ScenarioPreviewCameraHelper::MoveToNextPosition(int nextPositionIndex) {
    StopAnimation();
    // -1 asks for a random placement. It is also the answer when there are none, which the range
    // check then turns away; the glide stopped above stays stopped.
    if (nextPositionIndex == -1)
        nextPositionIndex = GetRandomPositionIndex();
    if (nextPositionIndex < 0 || nextPositionIndex >= static_cast<int>(targetPositions.size()))
        return;
    move_ = StartRoutine(MoveTo(nextPositionIndex));
}

int ScenarioPreviewCameraHelper::GetRandomPositionIndex() {
    const int count = static_cast<int>(targetPositions.size());
    if (count < 2)
        return count == 1 ? 0 : -1;
    // One draw over the others is the same as drawing again until it differs.
    int index = GetStage().Random().Range(0, count - 1);
    // Steps over the current placement: with 4 placements and the current one at 1, a draw of 0
    // stays 0, while 1 and 2 become 2 and 3.
    if (index >= currentPositionIndex)
        ++index;
    return index;
}

std::array<float, 3> ScenarioPreviewCameraHelper::GetPositionAboveTerrain(float x, float y, float z) {
    return {x, MapHeight({x, y, z}) + heightAboveTerrain, z};
}

float ScenarioPreviewCameraHelper::MapHeight(::stage::Vec3 point) {
    ::stage::Stage& stage = GetStage();
    const int map = stage.LayerIndex("Map");
    // A negative index must not reach the shift in the mask. Without the layer, or when the ray
    // meets nothing, the point's own height counts as the ground.
    if (map >= 0)
        if (const auto hit = stage.Get<::stage::Physics>().Raycast(
                point + ::stage::Vec3(0, kRayStart, 0), ::stage::Vec3(0, -1, 0), kRayLength, 1u << map))
            return hit->point.y;
    return point.y;
}

::stage::Routine ScenarioPreviewCameraHelper::MoveTo(int index) {
    // Glide, hold, and glide on to the next placement drawn, in this one routine.
    for (;;) {
        // Held as a Ref because the object can go away while the routine waits; its position is
        // read once, so the glide aims at where it stood at the start.
        base::Ref<::stage::Object> target = targetPositions[static_cast<std::size_t>(index)];
        ::stage::Transform& camera = GetTransform();
        const ::stage::Vec3 start = camera.Position();
        const ::stage::Quat startRotation = camera.Rotation();
        const ::stage::Vec3 t = target->GetTransform().Position();
        const ::stage::Vec3 towards = t - start;
        const ::stage::Vec3 direction =
            glm::length(towards) > 1e-5f ? glm::normalize(towards) : ::stage::Vec3(0);
        // Stops short on the line from the camera: 100 away with a stopDistance of 20 makes a way
        // of 80. A camera already nearer than stopDistance backs off.
        const ::stage::Vec3 goal = t - direction * stopDistance;
        float elapsed = 0;
        // movementSpeed acts as the duration of a glide, whatever the distance, so a larger value
        // is slower. At zero the loop is skipped, which also avoids the division, and the camera
        // jumps to its goal.
        while (elapsed < movementSpeed) {
            const float f = elapsed / movementSpeed;
            const ::stage::Vec3 p = AboveTerrain(Slerp(start, goal, f));
            camera.SetPositionAndRotation(p, glm::slerp(startRotation, Looking(p, t, startRotation), f));
            co_await ::stage::NextFrame{};
            if (!target)
                co_return;
            elapsed += GetStage().GetClock().DeltaTime();
        }
        // The loop ends without a step at f = 1, so the exact final pose is set here.
        const ::stage::Vec3 end = AboveTerrain(goal);
        camera.SetPositionAndRotation(end, Looking(end, t, camera.Rotation()));
        // Has to be set before the draw below, which leaves out the current placement.
        currentPositionIndex = index;
        if (targetPositions.size() < 2)
            co_return;  // nowhere else to go: the camera stays
        co_await ::stage::Seconds{delayBetweenMoves};
        index = GetRandomPositionIndex();
    }
}

}  // namespace varnholt::core::stage
