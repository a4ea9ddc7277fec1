#pragma once
/// The back button of a menu screen: going back loads the screen before it. Screens
/// that hold something for the current screen (downloads, a room, the arena loader)
/// let go of it on `OnBackButtonClick`, which is raised before the previous scene
/// starts loading; `OnPreviousSceneLoad` follows once it has loaded.

#include "base/event.h"

namespace varnholt::kestrane::core {

/// OnPreviousSceneLoad and OnBackButtonClick.
using PreviousSceneLoadHandler = base::Event<>;

class IBackButtonGUIHelper {
public:
    virtual ~IBackButtonGUIHelper() = default;
    virtual void LoadPreviousScene() = 0;
    virtual PreviousSceneLoadHandler& OnPreviousSceneLoad() = 0;
    virtual PreviousSceneLoadHandler& OnBackButtonClick() = 0;
};

}  // namespace varnholt::kestrane::core
