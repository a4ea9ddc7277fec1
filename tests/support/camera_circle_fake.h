/*
 * Keeps the arguments of the latest start and notes a stop, so a test can read both from public
 * fields. Positions and direction are constants, and the three event handlers accept subscribers
 * but are never raised from here.
 */
#pragma once
/// An arena's camera circle for tests ("TestCameraCircle" in scenes): it records how it
/// was started and whether it was stopped, and moves nothing.

#include <array>

#include "camera/i_camera_circle_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace testing_support {

class CameraCircleFake : public stage::Component, public varnholt::core::ICameraCircleHelper {
public:
    static void Describe(stage::Schema<CameraCircleFake>&) {}
    void StartCameraCircleAnimation(int revolutionCount, float degreesKey) override {
        revolutions = revolutionCount;
        key = degreesKey;
    }
    // Clears the revolutions but keeps `key`. Since starting again does not reset `stopped`, it
    // means stopped at least once: start(2), stop, start(3) leaves 3 revolutions with `stopped`
    // true.
    void StopCameraCircleAnimation() override {
        revolutions = 0;
        stopped = true;
    }
    void Reset() override {}
    std::array<float, 3> GetPosition() override { return {}; }
    void UpdatePosition(const std::array<float, 3>&) override {}
    void UpdateRotation() override {}
    std::array<float, 3> GetForward() override { return {0, 0, 1}; }
    std::array<float, 3> GetCirclePosition() override { return {}; }
    float GetDegreesPerDecond() override { return 10; }
    void HandleCircleStart() override {}
    void HandleCircleComplete() override {}
    varnholt::core::CameraCircleEventHandler& OnDegreesKey() override { return events[0]; }
    varnholt::core::CameraCircleEventHandler& OnCircleStart() override { return events[1]; }
    varnholt::core::CameraCircleEventHandler& OnCircleComplete() override { return events[2]; }

    int revolutions = 0;  // 0 while not circling
    float key = 0;
    bool stopped = false;
    varnholt::core::CameraCircleEventHandler events[3];
};

// Being inline, the variable is one object for the whole program, so registration runs once
// however many sources include this header.
inline const bool cameraCircleFakeRegistered = stage::RegisterComponent<CameraCircleFake>("TestCameraCircle");

}  // namespace testing_support
