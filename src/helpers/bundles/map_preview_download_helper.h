#pragma once
/// The downloader of a map type's preview bundle, "map_previews", which holds one
/// preview record (`MapPreviewAssetBundleHelper`) per map in its scene. Kept across
/// scene loads.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/bundles/i_map_preview_download_helper.h"
#include "core/game_config/map_type_id.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"
#include "helpers/bundles/asset_bundle_download_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapPreviewDownloadHelper : public AssetBundleDownloadHelper, public IMapPreviewDownloadHelper {
public:
    static void Describe(::stage::Schema<MapPreviewDownloadHelper>& schema);
    static constexpr const char* BundleName = "map_previews";

    std::string GetDownloadUrl(MapTypeId mapTypeId) override;
    std::string GetAssetVersionDirectory(MapTypeId mapTypeId) override;
    std::string GetBuldVersion() const;
    void Destroy();
    /// The preview records of the bundle held, in hierarchy order: its scenes are loaded
    /// beside the others, each once, and the records in them are handed out. Nothing
    /// while no bundle is held.
    std::vector<base::Ref<IMapPreviewAssetBundleHelper>> LoadPreviewRecords();

    void Awake() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
