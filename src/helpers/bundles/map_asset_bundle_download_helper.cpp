/*
 * Builds the address and directory of a map's bundle and tells which scenes the held bundle
 * contains. The scene queries share one check that throws while no loaded bundle is held, so they
 * belong after a completed download. Completion also mounts the bundle, through a handler added on
 * waking.
 */
#include "helpers/bundles/map_asset_bundle_download_helper.h"

#include <filesystem>

#include "helpers/bundles/content_endpoint.h"
#include "helpers/kestrane_exception.h"
#include "stage/bundles/bundles.h"
#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<MapAssetBundleDownloadHelper>("MapAssetBundleDownloadHelper");

// Gives back at least one path or throws, so callers may take the front without a check of their
// own.
std::vector<std::string> LoadedScenePaths(const std::shared_ptr<::stage::AssetBundle>& bundle) {
    if (!bundle || !bundle->IsLoaded())
        throw KestraneException("There was a problem downloading the Map Scene Asset Bundle.");
    std::vector<std::string> scenes = bundle->ScenePaths();
    if (scenes.empty())
        throw KestraneException("No scenes were found in the Map Asset Bundle.");
    return scenes;
}
}  // namespace

void MapAssetBundleDownloadHelper::Describe(::stage::Schema<MapAssetBundleDownloadHelper>& schema) {
    schema.Field("mapTypeId", &MapAssetBundleDownloadHelper::mapTypeId_)
        .Field("mapSelectorIndex", &MapAssetBundleDownloadHelper::mapSelectorIndex_);
}

void MapAssetBundleDownloadHelper::Awake() {
    OnDownloadComplete().Add(*this, [this] {
        // Completion with no bundle held mounts nothing.
        if (const std::shared_ptr<::stage::AssetBundle> bundle = GetAssetBundle())
            GetStage().GetContent().Mount(bundle);
    });
}

std::string MapAssetBundleDownloadHelper::GetMapScenePath() {
    const std::vector<std::string> scenes = LoadedScenePaths(GetAssetBundle());
    if (scenes.size() > 1)
        throw KestraneException("The Map Asset Bundle should contain only 1 scene.");
    // Drops folders and extension: "maps/map_3.scene" becomes "map_3".
    return std::filesystem::path(scenes.front()).stem().string();
}

std::string MapAssetBundleDownloadHelper::GetMapRootScenePath() {
    // The search covers the whole path, folders included, and the first match in the bundle's
    // order wins, so a folder named "x_root" would match as well.
    for (const std::string& scene : LoadedScenePaths(GetAssetBundle()))
        if (scene.find("_root") != std::string::npos)
            return scene;
    throw KestraneException("Root map scene path not found.");
}

std::string MapAssetBundleDownloadHelper::GetDownloadUrl(const std::string& mapSceneName) {
    // The first four arguments match those of GetAssetVersionDirectory; change them together, or
    // the address and the directory no longer speak of the same bundle.
    return Controller().GetMapAssetURL(DebugMode(), GetBuldVersion(), mapTypeId_, mapSceneName, mapSceneName);
}

std::string MapAssetBundleDownloadHelper::GetBuldVersion() {
    return ApplicationVersion();
}

std::string MapAssetBundleDownloadHelper::GetAssetVersionDirectory(const std::string& mapSceneName) {
    return Controller().GetMapAssetDirectory(DebugMode(), GetBuldVersion(), mapTypeId_, mapSceneName);
}

}  // namespace varnholt::kestrane::core::stage_helpers
