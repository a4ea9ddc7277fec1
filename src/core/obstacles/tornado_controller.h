#pragma once
/// Where a tornado wanders and what it does to the units it passes. It heads for a
/// destination drawn inside a rectangle of its parent's space, draws a new one on
/// arriving (within 1), and flings each unit within reach once: an upward impulse, a
/// spin, and damage.

#include <array>
#include <functional>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class TornadoController {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("moveToClampX", &TornadoController::moveToClampX_)
            .Field("moveToClampZ", &TornadoController::moveToClampZ_)
            .Field("maxForce", &TornadoController::maxForce_)
            .Field("maxDistance", &TornadoController::maxDistance_)
            .Field("moveSpeed", &TornadoController::moveSpeed_)
            .Field("flingDamage", &TornadoController::flingDamage_);
    }

    /// Draws a number in [low, high], both ends included.
    using Draw = std::function<float(float low, float high)>;

    /// True before the first destination and once `localPosition` is within 1 of it.
    bool NeedsDestination(const Vector3& localPosition) const;
    /// A new destination: x and z drawn within the clamps, y kept from `localPosition`.
    Vector3 DrawDestination(const Vector3& localPosition, const Draw& draw) const;
    /// False for a destination outside the clamps (or not finite): it cannot have been drawn.
    bool IsDrawable(const Vector3& destination) const;
    void SetDestination(const Vector3& destination) { destination_ = destination; }
    const Vector3& GetDestination() const { return destination_; }

    /// Heads for the destination: returns the step to take this frame and keeps the
    /// direction for the fling.
    Vector3 Step(const Vector3& localPosition, float seconds);
    const Vector3& GetDirection() const { return direction_; }
    /// Takes the heading the deciding client flung with, so the spin matches its own.
    void SetHeading(const Vector3& direction) { direction_ = direction; }

    /// A unit at `unitPosition` is within reach of a tornado at `tornadoPosition` (world points).
    bool InReach(const Vector3& tornadoPosition, const Vector3& unitPosition) const;
    /// The spin a flung unit takes: the heading's x and z scale the force's.
    Vector3 FlingTorque() const;
    Vector3 FlingForce() const { return {0, maxForce_[1], 0}; }
    float GetFlingDamage() const { return flingDamage_; }

private:
    std::array<float, 2> moveToClampX_{-300, 300};
    std::array<float, 2> moveToClampZ_{-300, 300};
    Vector3 maxForce_{0, 20, 0};
    float maxDistance_ = 10;
    float moveSpeed_ = 1;
    float flingDamage_ = 200;
    Vector3 destination_{0, 0, 0};
    Vector3 direction_{0, 0, 0};
};

}  // namespace varnholt::kestrane::core
