#pragma once
/// The downloader of a text table's bundle, and the addresses of a map's text bundle on
/// the content host, by map type, application version and map scene (see
/// `AssetBundleDownloadController`). The game reads its texts from the files packaged
/// with it and starts no text download; a table that hears a finished download reads
/// its packaged files again.

#include <string>

#include "core/localization/i_localization_asset_download_helper.h"
#include "helpers/bundles/asset_bundle_download_helper.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class LocalizationAssetBundleDownloadHelper : public AssetBundleDownloadHelper,
                                              public ILocalizationAssetDownloadHelper {
public:
    static void Describe(::stage::Schema<LocalizationAssetBundleDownloadHelper>& schema);

    static constexpr const char* AssetBundleSuffix = "_localized_text";

    /// The bundle of the map's texts: ".../localization/free_map_3_localized_text".
    std::string GetDownloadUrl(MapTypeId mapTypeId, const std::string& buildVersion,
                               const std::string& mapName) override;
    /// The folder of that bundle's version file.
    std::string GetMapLocalizationVersionDirectory(MapTypeId mapTypeId, const std::string& buildVersion,
                                                   const std::string& mapSceneName) override;
    std::string GetFullAssetBundleName(const std::string& mapName) const {
        return mapName + AssetBundleSuffix;
    }
};

}  // namespace varnholt::kestrane::core::stage_helpers
