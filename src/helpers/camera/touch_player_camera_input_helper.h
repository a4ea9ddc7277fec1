#pragma once
/// The camera gestures of a touch screen: one finger pans (the map follows the
/// finger), two fingers orbit (twisting turns, moving both up or down tilts) and zoom
/// (spreading them apart vertically zooms in). A first finger on a widget moves nothing.
/// Screen positions and thresholds are pixels.

#include <array>
#include <cstdint>

#include "helpers/camera/player_camera_input_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class TouchPlayerCameraInputHelper : public PlayerCameraInputHelper {
public:
    static void Describe(::stage::Schema<TouchPlayerCameraInputHelper>& schema);

    void Update() override;

    // The gesture dampings, tuned live by the debug sliders.
    float GetOrbitDampeningX() const { return orbitDampeningX_; }
    void SetOrbitDampeningX(float value) { orbitDampeningX_ = value; }
    float GetZoomDampening() const { return zoomDampening_; }
    void SetZoomDampening(float value) { zoomDampening_ = value; }
    float GetPanDampening() const { return panDampening_; }
    void SetPanDampening(float value) { panDampening_ = value; }

protected:
    bool StartOrbitGesture() override;
    bool StartZoomGesture() override;
    bool StartPanGesture() override;
    bool PanGesture() override;
    void HandleOrbitGesture(float deltaOrbitX, float deltaOrbitY) override;
    void HandleZoomGesture(float zoomDeltaDistance) override;
    void HandleStartPanGesture() override;
    void HandlePanGesture(const std::array<float, 3>& startTargetPosition, float panDeltaX,
                          float panDeltaZ) override;

private:
    /// +1 when the first finger came down above the second, else -1.
    float Side() const;

    std::int64_t touchId1_ = -1;
    std::int64_t touchId2_ = -1;
    float orbitDampeningX_ = 0.15f;
    float orbitDampeningY_ = 0.15f;
    float zoomDampening_ = 0.45f;
    /// Pixels by which the fingers' distance must change in a frame to zoom.
    float zoomThreshold_ = 4.5f;
    float panDampening_ = 0.25f;
    std::array<float, 3> startTargetPosition_{};
    std::array<float, 2> touchZeroDownPos_{};
    std::array<float, 2> touchOneDownPos_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
