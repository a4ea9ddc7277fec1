#pragma once
/// Loads the arena scenes of a map, one at a time, for the arena set-up screen: each
/// load replaces the loaded scenes, and the loader itself is kept across loads from its
/// first frame. Going back from the set-up screen (its back button) destroys it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arenas/i_arena_loader_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class SceneOperation;
}

namespace varnholt::kestrane::core {
class IBackButtonGUIHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class ArenaLoaderHelper : public ::stage::Component, public IArenaLoaderHelper {
public:
    static void Describe(::stage::Schema<ArenaLoaderHelper>& schema);

    /// Subscribes to the scene's back button when it has one.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Destroy() override;
    int GetArenaCount() override { return static_cast<int>(arenaSceneNames_.size()); }
    float GetProgress() override;
    /// A scene that cannot be read is logged, and complete gets no arena; an index
    /// outside the scene names throws.
    void LoadSceneAsync(int sceneIndex, std::function<void(base::Ref<IArenaHelper>)> complete) override;
    base::Ref<IArenaHelper> GetCurrentArena() override { return currentArena_; }

    /// The scene name of an arena index; empty outside the list.
    std::string GetArenaSceneName(int arenaIndex) const;

    /// Declared for listeners of the set-up screens; the loader reports through the
    /// completion it is handed.
    ArenaLoaderEventHandler OnArenaLoadComplete;

private:
    ::stage::Routine AwaitLoad(std::shared_ptr<::stage::SceneOperation> load,
                               std::function<void(base::Ref<IArenaHelper>)> complete);
    void HandleBackButtonClick();

    std::vector<std::string> arenaSceneNames_;
    base::Ref<IBackButtonGUIHelper> backButtonViewHelper_;
    std::shared_ptr<::stage::SceneOperation> currentAsyncOp_;
    base::Ref<IArenaHelper> currentArena_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
