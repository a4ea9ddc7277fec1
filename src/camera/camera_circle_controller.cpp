/*
 * Turns the time since a circle's start into a camera position on that circle. Initialize fixes
 * the start angle, centre, height and radius; DoCircleAnimation then derives the angle from the
 * time, and UpdateCircleAngle turns it into a point and hands it to the circle helper. Without a
 * helper the point is still computed and can be read back.
 */
#include "camera/camera_circle_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnholt::core {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

/// The angle between two directions in degrees, 0 to 180; 0 when either is too short
/// to have one.
float AngleBetween(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    const float lengths =
        std::sqrt((a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
    // Written as a negated test so that a NaN length also returns 0.
    if (!(lengths > 1e-10f))
        return 0;
    const float cosine = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / lengths;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegrees;
}

}  // namespace

void CameraCircleController::Initialize(const std::array<float, 3>& cameraStartXYZ,
                                        const std::array<float, 3>& cameraStartForward,
                                        const std::array<float, 3>& circleXYZ, float degreesPerSecond,
                                        float circleRadius) {
    angle_ = AngleBetween({1, 0, 0}, cameraStartForward);
    angle2_ = AngleBetween({0, 0, 1}, cameraStartForward);
    // An angle from +x alone cannot tell +z from -z, so a forward leaning towards -z gets the
    // negative angle.
    startAngle_ = angle2_ > 90 ? -angle_ : angle_;
    degreesPerSecond_ = degreesPerSecond;
    cameraStartXYZ_ = cameraStartXYZ;
    circleXYZ_ = circleXYZ;
    float radius = circleRadius;
    if (!(radius > 0)) {
        const float dx = cameraStartXYZ[0] - circleXYZ[0];
        const float dy = cameraStartXYZ[1] - circleXYZ[1];
        const float dz = cameraStartXYZ[2] - circleXYZ[2];
        radius = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    circleRadius_ = std::min(radius, kMaxRadius);
    totalDegrees_ = 0;
    // Raised last, so handlers see the new radius and start angle; the current position changes
    // only with the first step.
    if (cameraCircleHelper_)
        cameraCircleHelper_->HandleCircleStart();
}

void CameraCircleController::DoCircleAnimation(float revolutionTime) {
    // The half turn puts the camera opposite its view direction, facing the centre: forward +z
    // gives a start angle of 90, so the circle begins at 270, on the centre's -z side.
    currentDegrees_ = degreesPerSecond_ * revolutionTime + startAngle_ + 180;
    totalDegrees_ = std::abs(degreesPerSecond_ * revolutionTime);
    UpdateCircleAngle();
}

void CameraCircleController::UpdateCircleAngle() {
    const float a = currentDegrees_ / kDegrees;
    currentPosition_ = {circleXYZ_[0] + circleRadius_ * std::cos(a), cameraStartXYZ_[1],
                        circleXYZ_[2] + circleRadius_ * std::sin(a)};
    if (!cameraCircleHelper_)
        return;
    cameraCircleHelper_->UpdatePosition(currentPosition_);
    cameraCircleHelper_->UpdateRotation();
}

void CameraCircleController::AddDegrees(float angleDelta) {
    // The shift is not counted in totalDegrees_, and the next DoCircleAnimation computes the angle
    // afresh without it.
    currentDegrees_ += angleDelta;
    UpdateCircleAngle();
}

void CameraCircleController::Reset() {
    totalDegrees_ -= 360;
}

}  // namespace varnholt::core
