/*
 * Keeps track of the bundle downloaders and lets go of map bundles when a menu scene loads. Map
 * downloaders are gathered at the first lookup, preview downloaders once on waking. The scene
 * handler works on the gathered list, so it does nothing before a lookup has been made.
 */
#include "helpers/bundles/map_asset_bundle_download_helpers.h"

#include <string_view>

#include "helpers/bundles/map_asset_bundle_download_helper.h"
#include "helpers/bundles/map_preview_download_helper.h"
#include "helpers/kept_instance.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<MapAssetBundleDownloadHelpers>("MapAssetBundleDownloadHelpers");

// The menus the player comes back to, where no map bundle is needed any more.
bool ReleasesMapBundles(std::string_view scene) {
    // Whole names are compared, so a new menu scene has to be added here before its load releases
    // bundles.
    return scene == "main_menu" || scene == "map_selection" || scene == "main_menu_vr" ||
           scene == "map_selection_vr";
}
}  // namespace

void MapAssetBundleDownloadHelpers::Describe(::stage::Schema<MapAssetBundleDownloadHelpers>&) {}

MapAssetBundleDownloadHelpers* MapAssetBundleDownloadHelpers::Instance(::stage::Stage& stage) {
    return stage.Instance<MapAssetBundleDownloadHelpers>();
}

void MapAssetBundleDownloadHelpers::Awake() {
    KeepAsInstance(*this);
    // This is a snapshot: preview downloaders that appear in scenes loaded later are not added.
    for (MapPreviewDownloadHelper* preview : GetStage().FindObjectsOfType<MapPreviewDownloadHelper>())
        mapPreviewAssetBundles_.emplace_back(preview);
    sceneSubscription_ = GetScenes().OnSceneLoaded.Add(
        [this](::stage::Scene& scene, ::stage::LoadMode mode) { HandleSceneLoaded(scene, mode); });
    subscribed_ = true;
}

void MapAssetBundleDownloadHelpers::OnDestroy() {
    // Guards the case where waking never got as far as subscribing, when the stored handler id
    // stands for no subscription.
    if (subscribed_)
        GetScenes().OnSceneLoaded.Remove(sceneSubscription_);
}

void MapAssetBundleDownloadHelpers::Collect() {
    if (collected_)
        return;
    // Set before the search and never cleared, so children added after the first lookup stay
    // unknown to both the lookup and the release.
    collected_ = true;
    for (MapAssetBundleDownloadHelper* map :
         Owner().GetComponentsInChildren<MapAssetBundleDownloadHelper>(true))
        mapAssetBundleHelpers_.emplace_back(map);
}

MapAssetBundleDownloadHelper* MapAssetBundleDownloadHelpers::FindByMapSelectorIndex(MapTypeId mapTypeId,
                                                                                    int mapSelectorIndex) {
    Collect();
    // A reference may have outlived its downloader, hence the test before use. If two children
    // share type and index, the first in the list is returned.
    for (const auto& map : mapAssetBundleHelpers_)
        if (map && map->GetMapTypeId() == mapTypeId && map->GetMapSelectorIndex() == mapSelectorIndex)
            return map.Get();
    return nullptr;
}

void MapAssetBundleDownloadHelpers::HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode) {
    if (!collected_ || !ReleasesMapBundles(scene.Name()))
        return;
    // Each load of a menu scene asks again, so a bundle that could not be released at one visit
    // gets another try at the next.
    for (const auto& map : mapAssetBundleHelpers_)
        if (map)
            map->TryUnload();
}

void MapAssetBundleDownloadHelpers::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
