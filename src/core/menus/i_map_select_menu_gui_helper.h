#pragma once
/// The map-selection screen, as its controller drives it: the asset names of a loaded
/// preview bundle, loading the preview records from it, and the end of a map type's
/// preview download.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/bundles/i_asset_bundle_download_helper.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IMapSelectMenuGUIHelper {
public:
    virtual ~IMapSelectMenuGUIHelper() = default;
    /// Every selector of the type swaps its wait view for its placeholder.
    virtual void HandleDownloadComplete(MapTypeId mapType) = 0;
    /// The names of the assets in the bundle the downloader holds; none when it is not a
    /// bundle downloader or holds no bundle (its download failed).
    virtual std::optional<std::vector<std::string>> GetAllAssetNames(
        base::Ref<IAssetBundleDownloadHelper> downloader) = 0;
    /// Loads the named preview records one after another and hands each to its selector.
    virtual void LoadAllAssets(base::Ref<IAssetBundleDownloadHelper> downloader,
                               const std::vector<std::string>& names, MapTypeId mapType) = 0;
};

}  // namespace varnholt::kestrane::core
