/*
 * Turns a map's type, build version and name into the addresses of its text bundle, leaving the
 * address layout to the download controller and adding only the debug flag and the bundle name.
 */
#include "helpers/localization/localization_asset_bundle_download_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<LocalizationAssetBundleDownloadHelper>(
    "LocalizationAssetBundleDownloadHelper");
}  // namespace

void LocalizationAssetBundleDownloadHelper::Describe(
    ::stage::Schema<LocalizationAssetBundleDownloadHelper>&) {}

// The map name is passed twice, plain and with the suffix: "free_map_3" goes along with
// "free_map_3_localized_text".
std::string LocalizationAssetBundleDownloadHelper::GetDownloadUrl(MapTypeId mapTypeId,
                                                                  const std::string& buildVersion,
                                                                  const std::string& mapName) {
    return Controller().GetMapLocalizationURL(DebugMode(), buildVersion, mapTypeId, mapName,
                                              GetFullAssetBundleName(mapName));
}

// No bundle name is passed, since the result is a folder. The controller takes the build version
// before the map type, the reverse of this signature.
std::string LocalizationAssetBundleDownloadHelper::GetMapLocalizationVersionDirectory(
    MapTypeId mapTypeId, const std::string& buildVersion, const std::string& mapSceneName) {
    return Controller().GetMapLocalizationVersionDirectory(DebugMode(), buildVersion, mapTypeId,
                                                           mapSceneName);
}

}  // namespace varnholt::kestrane::core::stage_helpers
