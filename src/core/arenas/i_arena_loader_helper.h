#pragma once
/// Loads the scene of one arena of a map, in place of the loaded scenes.

#include <functional>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IArenaHelper;

/// OnArenaLoadComplete.
using ArenaLoaderEventHandler = base::Event<>;

class IArenaLoaderHelper {
public:
    virtual ~IArenaLoaderHelper() = default;
    virtual void Destroy() = 0;
    virtual int GetArenaCount() = 0;
    /// The running load's progress, 0 to 1; 0 when none is running.
    virtual float GetProgress() = 0;
    /// complete gets the first arena of the loaded scene.
    virtual void LoadSceneAsync(int sceneIndex, std::function<void(base::Ref<IArenaHelper>)> complete) = 0;
    virtual base::Ref<IArenaHelper> GetCurrentArena() = 0;
};

}  // namespace varnholt::kestrane::core
