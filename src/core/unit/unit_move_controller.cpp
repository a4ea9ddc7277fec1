/*
 * Holds the arithmetic of movement as functions of their arguments alone; the one piece of state
 * is the helper that is told when a move ends. A flight is advanced by StepFlight and tested by
 * FlightArrived, while a walk is judged from a snapshot of its agent.
 */
#include "core/unit/unit_move_controller.h"

#include <algorithm>
#include <cmath>

namespace varnholt::kestrane::core {

namespace {
constexpr float kZeroLength = 0.00001f;
constexpr float kWaterRangePerDepth = 10.0f;
constexpr float kRangeLeftInWater = 2.0f;

float Length(const Vector3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
}  // namespace

void UnitMoveController::SetUnitMoveHelper(base::Ref<IUnitMoveHelper> unitMoveHelper) {
    unitMoveHelper_ = std::move(unitMoveHelper);
}

void UnitMoveController::AutoNavigateComplete() {
    if (IUnitMoveHelper* helper = unitMoveHelper_.Get())
        helper->HandleMoveComplete();
}

float UnitMoveController::GetRange(float moveRange, float moveRangeBonus) {
    return moveRange + moveRange * moveRangeBonus;
}

float UnitMoveController::WaterPenalty(float depth, float moveRange) {
    // Written as a negation so that a NaN depth also costs nothing.
    if (!(depth > 0))
        return 0;
    // With range 12, depth 0.5 costs 5 and depth 3 costs 10 instead of 30. With range 1 the inner
    // limit is -1, which the outer max lifts to 0.
    return std::max(0.0f, std::min(depth * kWaterRangePerDepth, moveRange - kRangeLeftInWater));
}

UnitMoveController::FlightStep UnitMoveController::StepFlight(const Vector3& position, const Vector3& forward,
                                                              const Vector3& destination, float speed,
                                                              float deltaTime) {
    const Vector3 towards{destination[0] - position[0], destination[1] - position[1],
                          destination[2] - position[2]};
    const float distance = Length(towards);
    Vector3 direction{0, 0, 0};
    // At the destination there is no direction to compute, and dividing by the tiny length would
    // be unstable, so it stays zero.
    if (distance > kZeroLength)
        direction = {towards[0] / distance, towards[1] / distance, towards[2] / distance};
    const float step = std::min(std::max(speed, 0.0f) * std::max(deltaTime, 0.0f), distance);
    const float turn = std::clamp(deltaTime, 0.0f, 1.0f);
    FlightStep result;
    for (int i = 0; i < 3; ++i) {
        // The last step copies the destination exactly, leaving no rounding error for the arrival
        // test.
        result.position[i] = step >= distance ? destination[i] : position[i] + direction[i] * step;
        // A per-component blend, so the resulting forward is not normalised.
        result.forward[i] = forward[i] + (direction[i] - forward[i]) * turn;
    }
    return result;
}

bool UnitMoveController::FlightArrived(const Vector3& position, const Vector3& destination, float tolerance) {
    const Vector3 diff{destination[0] - position[0], destination[1] - position[1],
                       destination[2] - position[2]};
    return Length(diff) < tolerance;
}

bool UnitMoveController::WalkArrived(const AgentState& agent) {
    // With a path, being within stopping distance is not enough: the agent must also have come to
    // rest.
    return agent.enabled && !agent.stopped && !agent.pathPending &&
           agent.remainingDistance <= agent.stoppingDistance && (!agent.hasPath || agent.velocityZero);
}

}  // namespace varnholt::kestrane::core
