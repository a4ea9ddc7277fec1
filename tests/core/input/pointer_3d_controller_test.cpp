// The 3D pointer's size: its distance from the camera times 0.025, never below 0.75.

#include "core/input/pointer_3d_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "camera/i_camera_helper.h"
#include "core/input/i_pointer_3d_helper.h"

namespace {

namespace core = varnholt::kestrane::core;

class Camera : public base::Trackable, public varnholt::core::ICameraHelper {
public:
    base::Ref<core::IPlayerCameraInputHelper> GetCameraInputHelper() override { return nullptr; }
    // The camera sits at the origin, so a pointer's distance is simply the length of its position.
    std::array<float, 3> GetPosition() override { return {0, 0, 0}; }
    void Reset() override {}
    varnholt::core::CameraHelperEventHandler& OnResetComplete() override { return reset; }
    bool IsCombatMode() override { return false; }
    varnholt::core::CameraHelperEventHandler reset;
};

class Pointer : public base::Trackable, public core::IPointer3DHelper {
public:
    core::Vector3 position{};
    // Empty until a size is set, which tells an untouched pointer from a scaled one.
    std::optional<core::Vector3> scale;
    void Hide() override {}
    void Show() override {}
    void SetPosition(const core::Vector3& p) override { position = p; }
    core::Vector3 GetPosition() override { return position; }
    void SetScale(const core::Vector3& s) override { scale = s; }
    void Destroy() override {}
};

TEST(Pointer3DController, ScalesWithTheDistanceFromTheCameraAboveAFloor) {
    struct Case {
        core::Vector3 at;
        float scale;
    };
    // The first is 20 away, and 20 times 0.025 is 0.5, so the floor lifts it to 0.75. The second
    // is 100 away and gives 2.5. The third, at 30, lands on the floor itself.
    for (const Case& c : {Case{{0, 12, 16}, 0.75f}, Case{{0, 60, 80}, 2.5f}, Case{{30, 0, 0}, 0.75f}}) {
        Camera camera;
        Pointer pointer;
        pointer.position = c.at;
        core::Pointer3DController controller;
        controller.SetPointer3DHelper(&pointer);
        // Init() without a camera must return quietly and leave the size alone, and it must work
        // when called again once the camera is set.
        controller.Init();
        EXPECT_FALSE(pointer.scale) << "no camera, no size";
        controller.SetCameraHelper(&camera);
        controller.Init();
        ASSERT_TRUE(pointer.scale);
        EXPECT_FLOAT_EQ((*pointer.scale)[0], c.scale);
        EXPECT_FLOAT_EQ((*pointer.scale)[2], c.scale);
    }
}

}  // namespace
