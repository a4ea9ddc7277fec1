#pragma once
/// The rules of a unit's movement, free of the engine: the move range with its bonus,
/// the range that standing water takes away, one frame of a straight flight and the
/// test by which a walk along the navigation mesh has ended. The component that owns
/// the controller hands itself over when it is enabled; the controller tells it when
/// a move has ended.
///
/// Distances are world units, speeds world units per second, times game seconds.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/i_unit_move_helper.h"

namespace varnholt::kestrane::core {

class UnitMoveController {
public:
    /// The controller has no tuning of its own in scene data.
    template <class S>
    static void Describe(S& /*schema*/) {}

    void SetUnitMoveHelper(base::Ref<IUnitMoveHelper> unitMoveHelper);
    base::Ref<IUnitMoveHelper> GetUnitMoveHelper() const { return unitMoveHelper_; }
    /// The move has ended: the helper completes it (does nothing without a helper).
    void AutoNavigateComplete();

    /// The range plus the range times the bonus fraction.
    static float GetRange(float moveRange, float moveRangeBonus);

    /// The range lost while standing in water `depth` deep: ten per unit of depth, but
    /// at most what leaves the unit 2 of its range. Never negative, so standing in
    /// water never lengthens a move (a range already at 2 or less loses nothing).
    static float WaterPenalty(float depth, float moveRange);

    struct FlightStep {
        Vector3 position{};
        Vector3 forward{};
    };
    /// One frame of a straight flight: the position moves towards the destination by
    /// speed x frame time, but never past it; the forward turns towards the direction of
    /// flight by the frame time (clamped to 0..1) of the remaining turn.
    static FlightStep StepFlight(const Vector3& position, const Vector3& forward, const Vector3& destination,
                                 float speed, float deltaTime);
    /// A flight has arrived once it is closer to its destination than the tolerance.
    static bool FlightArrived(const Vector3& position, const Vector3& destination, float tolerance);

    /// What the arrival test of a walk reads from the navigation agent.
    struct AgentState {
        bool enabled = false;
        bool stopped = false;
        bool pathPending = false;
        bool hasPath = false;
        bool velocityZero = false;
        float remainingDistance = 0;
        float stoppingDistance = 0;
    };
    /// The walk has ended: the agent is enabled and going, has nothing left to plan, has
    /// come within its stopping distance and either has no path or stands still.
    static bool WalkArrived(const AgentState& agent);

private:
    base::Ref<IUnitMoveHelper> unitMoveHelper_;
};

}  // namespace varnholt::kestrane::core
