#pragma once
/// The downloader of one map's bundle, which holds the map's scene. Its address is the
/// map type's folder, "android", the application's version and the map's scene name,
/// and the bundle is named by the map type's prefix and the scene name
/// (".../maps/free/android/0.1.0/map_3/free_map_3").
///
/// Scene fields: "mapTypeId" (-1 none, 0 free, 1 premium) and "mapSelectorIndex" (the
/// map's index within its type, as its selector and preview record have it).

#include <string>

#include "core/bundles/i_map_asset_bundle_download_helper.h"
#include "core/game_config/map_type_id.h"
#include "helpers/bundles/asset_bundle_download_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapAssetBundleDownloadHelper : public AssetBundleDownloadHelper, public IMapAssetBundleDownloadHelper {
public:
    static void Describe(::stage::Schema<MapAssetBundleDownloadHelper>& schema);

    /// The file name without extension of the bundle's only scene: the scene's name, which
    /// loads from the bundle while it is held.
    std::string GetMapScenePath() override;
    /// The full path of the first scene whose path contains "_root".
    std::string GetMapRootScenePath() override;
    std::string GetDownloadUrl(const std::string& mapSceneName) override;
    std::string GetBuldVersion() override;
    std::string GetAssetVersionDirectory(const std::string& mapSceneName) override;
    bool IsMapBundleLoaded() override { return GetAssetBundle() != nullptr; }

    MapTypeId GetMapTypeId() const { return mapTypeId_; }
    int GetMapSelectorIndex() const { return mapSelectorIndex_; }

    /// Each bundle it receives is mounted in the stage's content, so that the map's scene
    /// loads by its name until the bundle is unloaded.
    void Awake() override;

private:
    MapTypeId mapTypeId_ = MapTypeId::None;
    int mapSelectorIndex_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
