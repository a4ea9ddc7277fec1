#pragma once
/// The opening camera move of a game: the camera circles the arena until it has
/// turned through 325 degrees, then flies to the start pose behind the player's team
/// with a field of view of 60, and the animation reports its end. The circle never
/// finishes its revolution.
///
/// Giving the controller its circle and its fly-to subscribes it to their key and
/// arrival; each subscription ends with its first use, so one wiring serves one
/// animation. A new wiring replaces an unused one.

#include "base/event.h"
#include "base/ref.h"
#include "camera/camera_animator_controller.h"
#include "camera/i_camera_circle_helper.h"
#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_game_start_camera_animator_helper.h"

namespace varnholt::core {

class GameStartCameraAnimatorController : public CameraAnimatorController {
public:
    static constexpr int kRevolutions = 1;
    static constexpr float kDegreesKey = 325;
    static constexpr float kStartFieldOfView = 60;

    /// Starts the circle: one revolution with its key at 325 degrees.
    void StartAnimation() override;

    void SetGameStartAnimatorHelper(base::Ref<IGameStartCameraAnimatorHelper> helper) {
        gameStartCameraAnimatorHelper_ = helper;
    }
    void SetCameraCircleHelper(base::Ref<ICameraCircleHelper> helper);
    void SetCameraFlyToHelper(base::Ref<ICameraFlyToHelper> helper);

private:
    void HandleDegreesKey();
    void HandleFlyToComplete();

    base::Ref<IGameStartCameraAnimatorHelper> gameStartCameraAnimatorHelper_;
    base::Ref<ICameraCircleHelper> cameraCircleHelper_;
    base::Ref<ICameraFlyToHelper> cameraFlyToHelper_;
    base::HandlerId degreesKey_{};
    base::HandlerId flyToComplete_{};
};

}  // namespace varnholt::core
