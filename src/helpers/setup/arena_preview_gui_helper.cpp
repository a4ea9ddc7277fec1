/*
 * Drives the arena preview screen across the scene load that it starts itself. Awake finds its
 * helpers and subscribes to the back button and to scene loads, OnEnable equips the controller,
 * and Start initialises it. LoadArenaPreview loads the arena's scene, finds the loader in it and
 * raises OnArenaLoadComplete, after which the getters answer from that loader. Going back, or
 * loading the main menu, leads to CleanUp, which destroys the previews and this object.
 */
#include "helpers/setup/arena_preview_gui_helper.h"

#include "helpers/arenas/arena_loader_helper.h"
#include "helpers/bundles/map_asset_bundle_download_helpers.h"
#include "helpers/bundles/map_preview_download_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/views/back_button_gui_helper.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<ArenaPreviewGUIHelper>("ArenaPreviewGUIHelper");
constexpr std::string_view MainMenuScene = "main_menu_vr";
}  // namespace

void ArenaPreviewGUIHelper::Describe(::stage::Schema<ArenaPreviewGUIHelper>&) {}

void ArenaPreviewGUIHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // The arena is loaded in Single mode, which replaces the current scene. Without this the owner
    // would go with it, and the routine waiting for the load would not get to report the result.
    stage.KeepAcrossLoads(Owner());
    mapAssetBundleDownloadHelpers_ = MapAssetBundleDownloadHelpers::Instance(stage);
    for (MapPreviewDownloadHelper* preview : stage.FindObjectsOfType<MapPreviewDownloadHelper>(true))
        mapPreviewDownloadHelpers_.emplace_back(preview);
    gameConfigHelper_ = GameConfigHelper::Instance(stage);
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    backButtonGUIHelper_ = stage.FindObjectOfType<BackButtonGUIHelper>(true);
    if (!backButtonGUIHelper_)
        throw KestraneException("The Back Button GUI Helper was not found in the scene.");
    backButtonGUIHelper_->OnPreviousSceneLoad().Add(this, &ArenaPreviewGUIHelper::HandlePreviousSceneLoad);
    sceneLoaded_ = GetScenes().OnSceneLoaded.Add(
        [this](::stage::Scene& scene, ::stage::LoadMode mode) { HandleSceneLoaded(scene, mode); });
}

void ArenaPreviewGUIHelper::OnEnable() {
    arenaPreviewGUIController_.SetArenaGUIHelper(*this);
    arenaPreviewGUIController_.SetGameConfigHelper(gameConfigHelper_);
}

void ArenaPreviewGUIHelper::Start() {
    arenaPreviewGUIController_.Init();
}

void ArenaPreviewGUIHelper::OnDestroy() {
    // The button can be gone by now, as it is not marked here to outlive a scene change.
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->OnPreviousSceneLoad().Remove(this,
                                                           &ArenaPreviewGUIHelper::HandlePreviousSceneLoad);
    GetScenes().OnSceneLoaded.Remove(sceneLoaded_);
}

void ArenaPreviewGUIHelper::LoadArenaPreview(const std::string& levelName) {
    // The routine takes its own copy of the name, since it goes on after this call has returned
    // and the caller's string may no longer exist.
    StartRoutine(DoLoadArenaPreview(levelName));
}

::stage::Routine ArenaPreviewGUIHelper::DoLoadArenaPreview(std::string levelName) {
    arenaLoadAsyncOperation_ = GetScenes().Load(levelName, ::stage::LoadMode::Single);
    co_await std::shared_ptr<::stage::Operation>(arenaLoadAsyncOperation_);
    // A map that cannot load has been logged by the load: the screen keeps its
    // progress showing, and the player goes back.
    if (!arenaLoadAsyncOperation_->Error().empty())
        co_return;
    // The loader can be found only after the load, because it comes with the arena's scene. It is
    // set before the event so that handlers can ask for it and for the arena count at once.
    arenaLoaderHelper_ = GetStage().FindObjectOfType<ArenaLoaderHelper>(true);
    OnArenaLoadComplete.Raise();
}

void ArenaPreviewGUIHelper::Destroy() {
    GetStage().Destroy(Owner());
}

// Progress has two stages: the scene load, then the loader's own work once it is found. The value
// can therefore drop when the source changes. Before any load it is 0.
float ArenaPreviewGUIHelper::GetLoadProgress() {
    if (arenaLoaderHelper_)
        return arenaLoaderHelper_->GetProgress();
    if (arenaLoadAsyncOperation_)
        return arenaLoadAsyncOperation_->Progress();
    return 0;
}

base::Ref<IArenaLoaderHelper> ArenaPreviewGUIHelper::GetArenaLoaderHelper() {
    if (!arenaLoaderHelper_)
        return nullptr;
    return base::Ref<IArenaLoaderHelper>(*arenaLoaderHelper_);
}

int ArenaPreviewGUIHelper::GetArenaCount() {
    // A count of -1 means that no loader has been found yet, which differs from a loader with 0
    // arenas.
    return arenaLoaderHelper_ ? arenaLoaderHelper_->GetArenaCount() : -1;
}

void ArenaPreviewGUIHelper::AddArenaLoadCompleteHandler(const base::Trackable& owner,
                                                        std::function<void()> handler) {
    std::lock_guard lock(arenaLoadLock_);
    loadCompleteHandlers_.emplace_back(base::Ref<const base::Trackable>(owner),
                                       OnArenaLoadComplete.Add(owner, std::move(handler)));
}

void ArenaPreviewGUIHelper::RemoveArenaLoadCompleteHandler(const base::Trackable& owner) {
    std::lock_guard lock(arenaLoadLock_);
    // One owner may have added several handlers; all of them are unsubscribed and dropped in a
    // single pass.
    std::erase_if(loadCompleteHandlers_, [&](const auto& entry) {
        if (entry.first.Get() != &owner)
            return false;
        OnArenaLoadComplete.Remove(entry.second);
        return true;
    });
}

void ArenaPreviewGUIHelper::HandlePreviousSceneLoad() {
    CleanUp();
}

void ArenaPreviewGUIHelper::HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode) {
    if (scene.Name() == MainMenuScene)
        CleanUp();
}

void ArenaPreviewGUIHelper::CleanUp() {
    // Going back can raise both triggers, first the button's event and then the main menu's load.
    // The flag lets only the first do the work.
    if (cleanedUp_)
        return;
    cleanedUp_ = true;
    for (const base::Ref<MapPreviewDownloadHelper>& preview : mapPreviewDownloadHelpers_) {
        if (!preview)
            continue;
        preview->TryUnload();
        preview->Destroy();
    }
    mapPreviewDownloadHelpers_.clear();
    // Comes last, and is needed because an object kept across loads does not disappear with its
    // scene.
    Destroy();
}

}  // namespace varnholt::kestrane::core::stage_helpers
