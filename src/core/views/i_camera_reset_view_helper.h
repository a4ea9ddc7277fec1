#pragma once
/// The button that brings the camera back to the active team's view. It is
/// disabled while the camera is busy with a move of its own.

namespace varnholt::kestrane::core {

class ICameraResetViewHelper {
public:
    virtual ~ICameraResetViewHelper() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace varnholt::kestrane::core
