/*
 * Steers a tornado between drawn points and works out how it flings units. DrawDestination only
 * returns a point, which takes effect through SetDestination; Step then returns an offset, not a
 * new position. Step also stores the heading that FlingTorque reads, so the spin follows the
 * latest Step or SetHeading.
 */
#include "core/obstacles/tornado_controller.h"

#include <cmath>

namespace varnholt::kestrane::core {
namespace {

float Length(const Vector3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}  // namespace

bool TornadoController::NeedsDestination(const Vector3& localPosition) const {
    // The zero vector doubles as the mark for no destination yet.
    return destination_ == Vector3{0, 0, 0} || Length(Minus(destination_, localPosition)) <= 1;
}

Vector3 TornadoController::DrawDestination(const Vector3& localPosition, const Draw& draw) const {
    return {draw(moveToClampX_[0], moveToClampX_[1]), localPosition[1],
            draw(moveToClampZ_[0], moveToClampZ_[1])};
}

bool TornadoController::IsDrawable(const Vector3& destination) const {
    for (float v : destination)
        if (!std::isfinite(v))
            return false;
    // The height is not compared with any clamp, since a draw takes it from the tornado's own
    // position.
    return destination[0] >= moveToClampX_[0] && destination[0] <= moveToClampX_[1] &&
           destination[2] >= moveToClampZ_[0] && destination[2] <= moveToClampZ_[1];
}

Vector3 TornadoController::Step(const Vector3& localPosition, float seconds) {
    const Vector3 toward = Minus(destination_, localPosition);
    const float length = Length(toward);
    // At the destination there is no direction to normalise, so heading and step both become zero
    // instead of dividing by zero.
    direction_ = length <= 0.00001f ? Vector3{0, 0, 0}
                                    : Vector3{toward[0] / length, toward[1] / length, toward[2] / length};
    const float step = moveSpeed_ * seconds;
    return {direction_[0] * step, direction_[1] * step, direction_[2] * step};
}

bool TornadoController::InReach(const Vector3& tornadoPosition, const Vector3& unitPosition) const {
    return Length(Minus(unitPosition, tornadoPosition)) <= maxDistance_;
}

Vector3 TornadoController::FlingTorque() const {
    // The y part ignores the heading: (0.6, 0, 0.8) with a maxForce of (10, 20, 10) gives (6, 20,
    // 8).
    return {direction_[0] * maxForce_[0], maxForce_[1], direction_[2] * maxForce_[2]};
}

}  // namespace varnholt::kestrane::core
