#include "helpers/localization/localization_asset_bundle_download_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = ::stage::RegisterComponent<LocalizationAssetBundleDownloadHelper>(
    "LocalizationAssetBundleDownloadHelper");

// The free maps have a folder of their own; every other type lies with the premium ones.
std::string MapTypeDirectory(MapTypeId type) {
    return type == MapTypeId::Free ? "maps/free" : "maps/premium";
}
std::string MapTypePrefix(MapTypeId type) {
    return type == MapTypeId::Free ? "free_" : "premium_";
}

}  // namespace

void LocalizationAssetBundleDownloadHelper::Describe(
    ::stage::Schema<LocalizationAssetBundleDownloadHelper>& schema) {
    schema.Field("baseUrl", &LocalizationAssetBundleDownloadHelper::baseUrl_)
        .Field("devBaseUrl", &LocalizationAssetBundleDownloadHelper::devBaseUrl_)
        .Field("debugMode", &LocalizationAssetBundleDownloadHelper::debugMode_);
}

std::string LocalizationAssetBundleDownloadHelper::GetDownloadUrl(MapTypeId mapTypeId,
                                                                  const std::string& buildVersion,
                                                                  const std::string& mapName) {
    return GetMapLocalizationVersionDirectory(mapTypeId, buildVersion, mapName) + "/" +
           MapTypePrefix(mapTypeId) + GetFullAssetBundleName(mapName);
}

std::string LocalizationAssetBundleDownloadHelper::GetMapLocalizationVersionDirectory(
    MapTypeId mapTypeId, const std::string& buildVersion, const std::string& mapSceneName) {
    return BaseUrl() + "/" + MapTypeDirectory(mapTypeId) + "/" + buildVersion + "/" + mapSceneName +
           "/localization";
}

}  // namespace varnholt::kestrane::core::stage_helpers
