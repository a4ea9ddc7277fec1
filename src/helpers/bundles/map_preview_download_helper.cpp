/*
 * Fetches a map type's preview bundle and turns its scenes into preview records. The map type is
 * an argument rather than a field, so one downloader can build addresses for different types under
 * the same bundle name. Records can be had after the bundle has arrived.
 */
#include "helpers/bundles/map_preview_download_helper.h"

#include <filesystem>

#include "helpers/bundles/content_endpoint.h"
#include "helpers/bundles/map_preview_asset_bundle_helper.h"
#include "stage/bundles/bundles.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MapPreviewDownloadHelper>("MapPreviewDownloadHelper");
}  // namespace

void MapPreviewDownloadHelper::Describe(::stage::Schema<MapPreviewDownloadHelper>&) {}

void MapPreviewDownloadHelper::Awake() {
    ::stage::Object* root = &Owner();
    // The topmost object is the one kept, which carries this downloader and its siblings through
    // scene changes.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
}

std::string MapPreviewDownloadHelper::GetDownloadUrl(MapTypeId mapTypeId) {
    return Controller().GetMapPreviewAssetURL(DebugMode(), GetBuldVersion(), mapTypeId, BundleName);
}

std::string MapPreviewDownloadHelper::GetAssetVersionDirectory(MapTypeId mapTypeId) {
    return Controller().GetMapPreviewDirectory(DebugMode(), GetBuldVersion(), mapTypeId, BundleName);
}

std::string MapPreviewDownloadHelper::GetBuldVersion() const {
    return ApplicationVersion();
}

std::vector<base::Ref<IMapPreviewAssetBundleHelper>> MapPreviewDownloadHelper::LoadPreviewRecords() {
    const std::shared_ptr<::stage::AssetBundle> bundle = GetAssetBundle();
    // Having no bundle yet is an ordinary state here, answered with an empty list rather than an
    // exception.
    if (!bundle || !bundle->IsLoaded())
        return {};
    // Must come before the loop, since the scenes are then loaded by bare name and the content has
    // to know the bundle by that time.
    GetStage().GetContent().Mount(bundle);
    ::stage::Scenes& scenes = GetScenes();
    std::vector<base::Ref<IMapPreviewAssetBundleHelper>> records;
    for (const std::string& path : bundle->ScenePaths()) {
        const std::string name = std::filesystem::path(path).stem().string();
        ::stage::Scene* scene = scenes.Find(name);
        // A scene still loaded from an earlier call is used again, so asking twice yields the same
        // records instead of a second copy. Additive loading leaves the current scenes in place.
        if (!scene)
            scene = &scenes.LoadNow(name, ::stage::LoadMode::Additive);
        // A scene may have several root objects; the records come out by scene, then by root, then
        // as found beneath it.
        for (::stage::Object* root : scene->RootObjects())
            for (MapPreviewAssetBundleHelper* record :
                 root->GetComponentsInChildren<MapPreviewAssetBundleHelper>(true))
                records.emplace_back(record);
    }
    return records;
}

void MapPreviewDownloadHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
