#pragma once
/// The path of a camera circle: a level circle about a centre, at the camera's start
/// height, beginning where the camera stands and turning `degreesPerSecond` (positive
/// from +x towards +z). The circle component steps it with the time since the start;
/// the controller moves the component's camera through `ICameraCircleHelper`.
///
/// Angles are degrees, positions world x, y, z. The radius is the one given, else the
/// camera's distance from the centre, and never more than 425.

#include <array>

#include "base/ref.h"
#include "camera/i_camera_circle_helper.h"
#include "camera/i_camera_helper.h"

namespace varnholt::core {

class CameraCircleController {
public:
    static constexpr float kMaxRadius = 425;

    /// Takes the start angle from the camera's forward, and raises the circle's start.
    /// A radius of 0 or less uses the camera's distance from the centre.
    void Initialize(const std::array<float, 3>& cameraStartXYZ,
                    const std::array<float, 3>& cameraStartForward, const std::array<float, 3>& circleXYZ,
                    float degreesPerSecond, float circleRadius);
    /// Puts the camera where it is `revolutionTime` seconds after the start.
    void DoCircleAnimation(float revolutionTime);
    void UpdateCircleAngle();
    void AddDegrees(float angleDelta);
    /// Counts one revolution off the degrees covered.
    void Reset();
    /// Kept for callers that report a moved camera; the radius stays the one taken at
    /// the start, so the circle does not drift when the player zooms mid-way.
    void RefreshRadius(const std::array<float, 3>& cameraXYZ) { (void)cameraXYZ; }

    void SetCameraCircleHelper(base::Ref<ICameraCircleHelper> helper) { cameraCircleHelper_ = helper; }
    void SetCameraHelper(base::Ref<ICameraHelper> helper) { cameraHelper_ = helper; }
    base::Ref<ICameraHelper> GetCameraHelper() const { return cameraHelper_; }
    base::Ref<ICameraCircleHelper> GetCamCircleHelper() const { return cameraCircleHelper_; }

    /// The degrees covered since the start, less the revolutions counted off.
    float TotalDegrees() const { return totalDegrees_; }
    float CircleRadius() const { return circleRadius_; }
    /// The last point of the path; the same array on every step.
    const std::array<float, 3>& CurrentPosition() const { return currentPosition_; }
    /// The angle of the camera about the centre.
    float GetCurrentDegress() const { return currentDegrees_; }
    float GetStartAngle() const { return startAngle_; }
    /// The start forward's angles from the world right (`angle`) and forward (`angle2`)
    /// axes, 0 to 180: the second tells which side of the x axis the circle starts on.
    float GetAngle() const { return angle_; }
    float GetAngle2() const { return angle2_; }

private:
    base::Ref<ICameraCircleHelper> cameraCircleHelper_;
    base::Ref<ICameraHelper> cameraHelper_;
    std::array<float, 3> cameraStartXYZ_{0, 0, 0};
    std::array<float, 3> circleXYZ_{0, 0, 0};
    float circleRadius_ = 0;
    float degreesPerSecond_ = 0;
    float angle_ = 0;
    float angle2_ = 0;
    float startAngle_ = 0;
    float currentDegrees_ = 0;
    float totalDegrees_ = 0;
    std::array<float, 3> currentPosition_{0, 0, 0};
};

}  // namespace varnholt::core
