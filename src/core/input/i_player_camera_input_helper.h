#pragma once
/// The player's camera gestures (orbit, zoom, pan): switched off during camera
/// flights and combat views, and frozen while the player holds a unit.

namespace varnholt::kestrane::core {

class IPlayerCameraInputHelper {
public:
    virtual ~IPlayerCameraInputHelper() = default;
    /// Gestures on, and the orbit, zoom and pan camera resumed.
    virtual void EnablePlayerInput() = 0;
    /// Gestures off, and the orbit, zoom and pan camera paused.
    virtual void DisablePlayerInput() = 0;
    /// While frozen, gestures are ignored.
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
};

}  // namespace varnholt::kestrane::core
