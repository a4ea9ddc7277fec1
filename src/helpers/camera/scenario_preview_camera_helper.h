#pragma once
/// Shows an arena on the scenario set-up screen: the camera of its object glides from
/// one team start placement to another. Each glide takes `movementSpeed` seconds, turns
/// the camera along a great arc about the world origin and towards the placement, keeps
/// it `heightAboveTerrain` above the map under its path, and stops `stopDistance` short
/// of the placement; the camera then holds `delayBetweenMoves` seconds looking at it and
/// glides on to another placement drawn at random, until it is stopped.
///
/// The placements are the arena's team start placements, farthest from the camera first
/// (as it stood when the component woke). The first glide goes to the farthest. With one
/// placement the camera glides there and stays; with none it stays above the arena.

#include <array>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Transform;
}

namespace varnholt::kestrane::core::stage_helpers {
class ArenaHelper;
}

namespace varnholt::core::stage {

class ScenarioPreviewCameraHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ScenarioPreviewCameraHelper>& schema);

    /// Finds the arena and its placements.
    void Awake() override;

    /// From above the arena's centre, the first glide to the farthest placement.
    void StartAnimation();
    void StopAnimation();
    /// Glides to that placement; -1 draws another one at random.
    void MoveToNextPosition(int nextPositionIndex);
    /// (x, the map's height under the point + `heightAboveTerrain`, z).
    std::array<float, 3> GetPositionAboveTerrain(float x, float y, float z);
    /// An index other than the current one, every one as likely; the current one when
    /// there is no other.
    int GetRandomPositionIndex();

    bool IsAnimating() const { return move_.IsRunning(); }
    int GetCurrentPositionIndex() const { return currentPositionIndex; }
    std::size_t GetTargetCount() const { return targetPositions.size(); }

private:
    void FindTargets();
    ::stage::Routine MoveTo(int index);
    /// The map's height under the point, or the point's own height off the map.
    float MapHeight(::stage::Vec3 point);
    ::stage::Vec3 AboveTerrain(::stage::Vec3 point) {
        return ::stage::ToVec3(GetPositionAboveTerrain(point.x, point.y, point.z));
    }

    float movementSpeed = 8;
    float delayBetweenMoves = 2;
    float heightAboveTerrain = 15;
    float stopDistance = 10;
    int currentPositionIndex = 0;
    ::stage::RoutineHandle move_;
    std::vector<base::Ref<::stage::Object>> targetPositions;
    base::Ref<::varnholt::kestrane::core::stage_helpers::ArenaHelper> arena;
};

}  // namespace varnholt::core::stage
