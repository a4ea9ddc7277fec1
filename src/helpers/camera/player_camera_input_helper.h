#pragma once
/// The player's camera gestures, read from the stage's input every frame and passed to
/// the orbit, zoom and pan camera: the base of the mouse and the touch variants. The
/// gestures are switched on when the game starts and off during camera flights,
/// combat views and resets (`DisablePlayerInput` also pauses the camera), and frozen
/// while the player holds a unit or drags a deploy button.
///
/// Every frame, unless frozen, the orbit and zoom gestures are passed on even when
/// idle (with zero deltas): that keeps the camera turning towards its orbit angles.

#include <array>

#include "base/ref.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/player_camera_input_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Input;
}

namespace varnholt::core::stage {
class CameraOrbitZoomPanHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class PlayerCameraInputHelper : public ::stage::Component, public IPlayerCameraInputHelper {
public:
    /// Enable(), then the camera resumes.
    void EnablePlayerInput() override;
    /// Disable(), then the camera pauses.
    void DisablePlayerInput() override;
    void Freeze() override { freeze_ = true; }
    void Unfreeze() override { freeze_ = false; }
    bool IsFrozen() const { return freeze_; }

    /// Finds the orbit, zoom and pan camera: on its object, above it, else in the
    /// scenes; "The Camera Orbit Zoom Pan Helper was not found in the scene." when none.
    void Awake() override;
    /// Wires the controller and subscribes the game start.
    void OnEnable() override;
    /// Unsubscribes the game start.
    void OnDisable() override;

    /// The component on and off.
    virtual void Enable() { SetEnabled(true); }
    virtual void Disable() { SetEnabled(false); }

protected:
    virtual bool StartOrbitGesture() = 0;
    virtual bool StartZoomGesture() = 0;
    virtual bool StartPanGesture() = 0;
    virtual bool PanGesture() = 0;
    /// The variants work out their own deltas and pass them here.
    virtual void HandleOrbitGesture(float deltaOrbitX, float deltaOrbitY);
    virtual void HandleZoomGesture(float zoomDeltaDistance);
    virtual void HandleStartPanGesture() {}
    virtual void HandlePanGesture(const std::array<float, 3>& startTargetPosition, float panDeltaX,
                                  float panDeltaZ);

    /// The frame's gestures, unless frozen.
    void GestureStep();
    std::array<float, 3> TargetPosition() const;
    ::stage::Input& GetInput() const;

private:
    PlayerCameraInputController playerCameraInputController_;
    base::Ref<::varnholt::core::stage::CameraOrbitZoomPanHelper> cameraOrbitZoomPanHelper_;
    bool freeze_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
