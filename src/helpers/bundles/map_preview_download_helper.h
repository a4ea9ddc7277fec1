#pragma once
/// The downloader of a map type's preview bundle, "map_previews", which holds one
/// preview record (`MapPreviewAssetBundleHelper`) per map. Kept across scene loads.

#include <string>

#include "core/game_config/map_type_id.h"
#include "helpers/bundles/asset_bundle_download_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapPreviewDownloadHelper : public AssetBundleDownloadHelper {
public:
    static void Describe(::stage::Schema<MapPreviewDownloadHelper>& schema);
    static constexpr const char* BundleName = "map_previews";

    std::string GetDownloadUrl(MapTypeId mapTypeId);
    std::string GetAssetVersionDirectory(MapTypeId mapTypeId);
    std::string GetBuldVersion() const;
    void Destroy();

    void Awake() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
