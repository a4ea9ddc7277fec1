#pragma once
/// One arena of a map: its index (also the mission id), size and name, and the
/// cameras below it that preview it and follow play on it.

#include <string>

#include "base/ref.h"

namespace varnholt::core {
class ICameraCircleHelper;
class ICameraOrbitZoomPanHelper;
}  // namespace varnholt::core

namespace varnholt::kestrane::core {

class IArenaSetupGUIHelper;

class IArenaHelper {
public:
    virtual ~IArenaHelper() = default;
    /// The arena's index in its map, which is also the mission id.
    virtual int GetArenaIndex() = 0;
    /// The side of the playable square, in world units.
    virtual float GetArenaSize() = 0;
    virtual std::string GetName() = 0;
    /// Shows the arena for a set-up screen, which hides its load progress once the
    /// arena has finished enabling.
    virtual void Enable(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI) = 0;
    virtual void Disable() = 0;
    virtual base::Ref<::varnholt::core::ICameraCircleHelper> GetCameraCircleHelper() = 0;
    /// An endless preview circle.
    virtual void StartPreviewCameraAnimation() = 0;
    virtual void StopPreviewCameraAnimation() = 0;
    virtual base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper> GetCameraOrbitZoomPanHelper() = 0;
    virtual void Destroy() = 0;
};

}  // namespace varnholt::kestrane::core
