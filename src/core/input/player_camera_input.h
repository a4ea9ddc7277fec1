#pragma once
/// Switches the game camera's gestures on or off, as combat views and result screens do.

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {

/// A missing camera, or one without gesture input, is left as it is.
void SetPlayerCameraInput(::varnholt::core::ICameraHelper* camera, bool enabled);

}  // namespace varnholt::kestrane::core
