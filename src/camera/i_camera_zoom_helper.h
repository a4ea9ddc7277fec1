#pragma once
/// The zoom part of the orbit, zoom and pan camera: its distance from the target, in
/// world units; a positive delta moves the camera away.

namespace varnholt::core {

class ICameraZoomHelper {
public:
    virtual ~ICameraZoomHelper() = default;
    /// Ignored while paused.
    virtual void DoZoom(float deltaZoomDistance) = 0;
    virtual void ZoomUpdate(float deltaZoomDistance) = 0;
    virtual float GetZoomDistance() = 0;
    /// The configured range; the distance itself always stays within 10 to 250.
    virtual float GetZoomDistanceMin() = 0;
    virtual float GetZoomDistanceMax() = 0;
};

}  // namespace varnholt::core
