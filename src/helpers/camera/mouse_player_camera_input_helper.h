#pragma once
/// The camera gestures of a mouse: drag with the left button to orbit, drag with the
/// right button to pan (the map follows the pointer from where the button went down),
/// turn the wheel to zoom. A press that lands on a widget starts no drag.

#include <array>

#include "helpers/camera/player_camera_input_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MousePlayerCameraInputHelper : public PlayerCameraInputHelper {
public:
    static void Describe(::stage::Schema<MousePlayerCameraInputHelper>& schema);

    void Update() override;
    /// Also ends any drag.
    void DisablePlayerInput() override;

protected:
    bool StartOrbitGesture() override;
    bool StartZoomGesture() override { return true; }
    bool StartPanGesture() override;
    bool PanGesture() override;
    void HandleOrbitGesture(float deltaOrbitX, float deltaOrbitY) override;
    void HandleZoomGesture(float zoomDeltaDistance) override;
    void HandleStartPanGesture() override;
    void HandlePanGesture(const std::array<float, 3>& startTargetPosition, float panDeltaX,
                          float panDeltaZ) override;

private:
    /// Degrees per unit of the "Mouse X" and "Mouse Y" axes.
    float orbitSpeedX_ = 5;
    float orbitSpeedY_ = 5;
    /// Zoom distance per unit of "Mouse ScrollWheel", before the zoom's smoothing.
    float scrollSpeed_ = -800;
    /// World units of pan per pixel of drag.
    float panDampening_ = 0.05f;
    std::array<float, 3> mouseDownPosition_{};
    std::array<float, 3> startTargetPosition_{};
    bool handleOrbitUpdate_ = false;
    bool handlePanUpdate_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
