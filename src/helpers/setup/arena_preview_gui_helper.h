#pragma once
/// The live preview behind a set-up screen: it loads the configured map scene in place
/// of the loaded scenes (it keeps its own object across the load) and reports the map's
/// arena loader, if the map has one. When the player goes back it lets go of the map
/// previews it found and removes itself, once the previous scene has loaded; and so it
/// does when the main menu loads. A set-up screen's build removes it once the game has
/// been asked for.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/menus/arena_setup_gui_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Scene;
class SceneOperation;
enum class LoadMode;
}  // namespace stage

namespace varnholt::kestrane::core {
class IBackButtonGUIHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class ArenaLoaderHelper;
class BackButtonGUIHelper;
class GameConfigHelper;
class MapAssetBundleDownloadHelpers;
class MapPreviewDownloadHelper;

class ArenaPreviewGUIHelper : public ::stage::Component, public IArenaPreviewGUIHelper {
public:
    static void Describe(::stage::Schema<ArenaPreviewGUIHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void LoadArenaPreview(const std::string& levelName) override;
    void Destroy() override;
    /// The arena loader's progress once the map has one, else the map scene load's.
    float GetLoadProgress() override;
    base::Ref<IArenaLoaderHelper> GetArenaLoaderHelper() override;
    void AddArenaLoadCompleteHandler(const base::Trackable& owner, std::function<void()> handler) override;
    void RemoveArenaLoadCompleteHandler(const base::Trackable& owner) override;

    /// The arena scenes of the map's loader; -1 without a loader.
    int GetArenaCount();

    ArenaLoadCompleteHandler OnArenaLoadComplete;

private:
    ::stage::Routine DoLoadArenaPreview(std::string levelName);
    void HandlePreviousSceneLoad();
    void HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode mode);
    void CleanUp();

    ArenaPreviewGUIController arenaPreviewGUIController_;
    base::Ref<BackButtonGUIHelper> backButtonGUIHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    std::shared_ptr<::stage::SceneOperation> arenaLoadAsyncOperation_;
    base::Ref<MapAssetBundleDownloadHelpers> mapAssetBundleDownloadHelpers_;
    std::vector<base::Ref<MapPreviewDownloadHelper>> mapPreviewDownloadHelpers_;
    base::Ref<ArenaLoaderHelper> arenaLoaderHelper_;
    std::mutex arenaLoadLock_;
    std::vector<std::pair<base::Ref<const base::Trackable>, base::HandlerId>> loadCompleteHandlers_;
    base::HandlerId sceneLoaded_{};
    bool cleanedUp_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
