/*
 * Builds bundle addresses by joining path segments onto the host that Base picks for the debug
 * flag. Each getter fixes its own order of segments, and a directory getter gives the folder of
 * the matching asset getter, without the bundle's name. Map and preview paths carry a platform
 * segment, while the localization paths have none. The segments go in exactly as passed, and
 * nothing is fetched here.
 */
#include "core/bundles/asset_bundle_download_controller.h"

#include <initializer_list>

namespace varnholt::kestrane::core {

namespace {

// Works on its own copy of the address: "a" with "b" and "c" gives "a/b/c". The slash is added
// without a look at what is there, so a host address ending in one gives a double slash.
std::string Append(std::string address, std::initializer_list<std::string> segments) {
    for (const std::string& segment : segments)
        address += "/" + segment;
    return address;
}

}  // namespace

std::string AssetBundleDownloadController::GetMapTypeDirectory(MapTypeId mapTypeId) {
    return mapTypeId == MapTypeId::Free ? FreeMapDirectory : PremiumMapDirectory;
}

std::string AssetBundleDownloadController::GetMapTypePrefix(MapTypeId mapTypeId) {
    return mapTypeId == MapTypeId::Free ? "free_" : "premium_";
}

std::string AssetBundleDownloadController::CombineUri(const std::string& base, const std::string& relative) {
    // A relative part holding "://" counts as a full address, and the base is dropped.
    if (relative.find("://") != std::string::npos)
        return relative;
    if (base.empty())
        return relative;
    const bool slashEnd = base.back() == '/';
    const bool slashStart = !relative.empty() && relative.front() == '/';
    // Both sides bring a slash, so one goes: "host/" and "/maps" give "host/maps".
    if (slashEnd && slashStart)
        return base + relative.substr(1);
    // One slash on either side is enough; with none, one is put between. An empty relative part
    // after "host" therefore gives "host/".
    return slashEnd || slashStart ? base + relative : base + "/" + relative;
}

std::string AssetBundleDownloadController::GetMapAssetURL(bool debug, const std::string& buildVersion,
                                                          MapTypeId mapTypeId,
                                                          const std::string& mapSceneName,
                                                          const std::string& assetBundleName) const {
    return Append(Base(debug), {GetMapTypeDirectory(mapTypeId), "android", buildVersion, mapSceneName,
                                GetMapTypePrefix(mapTypeId) + assetBundleName});
}

std::string AssetBundleDownloadController::GetMapAssetDirectory(bool debug, const std::string& buildVersion,
                                                                MapTypeId mapTypeId,
                                                                const std::string& mapSceneName) const {
    // Must keep the same segments as GetMapAssetURL up to the scene's folder, or the version file
    // would be sought away from its bundle.
    return Append(Base(debug), {GetMapTypeDirectory(mapTypeId), "android", buildVersion, mapSceneName});
}

std::string AssetBundleDownloadController::GetMapPreviewAssetURL(bool debug, const std::string& buildVersion,
                                                                 MapTypeId mapTypeId,
                                                                 const std::string& assetBundleName) const {
    return Append(Base(debug), {GetMapTypeDirectory(mapTypeId), "android", buildVersion, PreviewsDirectory,
                                GetMapTypePrefix(mapTypeId) + assetBundleName});
}

std::string AssetBundleDownloadController::GetMapPreviewDirectory(
    bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
    const std::string& /*assetBundleName*/) const {
    // The bundle's name plays no part: all previews of one map type and version share a folder.
    return Append(Base(debug), {GetMapTypeDirectory(mapTypeId), "android", buildVersion, PreviewsDirectory});
}

std::string AssetBundleDownloadController::GetMapLocalizationURL(bool debug, const std::string& buildVersion,
                                                                 MapTypeId mapTypeId,
                                                                 const std::string& mapSceneName,
                                                                 const std::string& assetBundleName) const {
    // The version follows the map type directly, as in
    // "maps/free/1.4.0/map_3/localization/free_texts".
    return Append(Base(debug), {GetMapTypeDirectory(mapTypeId), buildVersion, mapSceneName,
                                LocalizationDirectory, GetMapTypePrefix(mapTypeId) + assetBundleName});
}

std::string AssetBundleDownloadController::GetMapLocalizationVersionDirectory(
    bool debug, const std::string& buildVersion, MapTypeId mapTypeId, const std::string& mapSceneName) const {
    return Append(Base(debug),
                  {GetMapTypeDirectory(mapTypeId), buildVersion, mapSceneName, LocalizationDirectory});
}

std::string AssetBundleDownloadController::GetGameLocalizationURL(bool debug,
                                                                  const std::string& assetBundleName) const {
    // Depends on neither map type nor version, and the name gets no prefix.
    return Append(Base(debug), {LocalizationDirectory, assetBundleName});
}

}  // namespace varnholt::kestrane::core
