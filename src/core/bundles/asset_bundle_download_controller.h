#pragma once
/// The addresses of the bundles on the content host: by map type, platform and
/// application version, one folder per map holding its bundle and the version file
/// "AssetBundleVersion.json". The host's address is a setting: the development host
/// while debugging, the live one otherwise (the shipped configuration gives both the
/// same address). Every operation appends "/" and one segment per step.
///
///     live/maps/free/android/1.4.0/map_3/free_map_3
///     live/maps/free/android/1.4.0/map_3/AssetBundleVersion.json

#include <string>

#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

/// The version file's members; "MinAppVersion" is kept but not read.
struct AssetBundleVersion {
    int Version = 0;
    int MinAppVersion = 0;
};

class AssetBundleDownloadController {
public:
    static constexpr const char* FreeMapDirectory = "maps/free";
    static constexpr const char* PreviewsDirectory = "previews";
    static constexpr const char* PremiumMapDirectory = "maps/premium";
    static constexpr const char* LocalizationDirectory = "localization";
    static constexpr const char* VersionFileName = "AssetBundleVersion.json";

    AssetBundleDownloadController() = default;
    AssetBundleDownloadController(std::string devBaseUrl, std::string liveBaseUrl)
        : DevBaseURL(std::move(devBaseUrl)), LiveBaseURL(std::move(liveBaseUrl)) {}

    std::string DevBaseURL;
    std::string LiveBaseURL;

    std::string GetMapAssetURL(bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
                               const std::string& mapSceneName, const std::string& assetBundleName) const;
    std::string GetMapAssetDirectory(bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
                                     const std::string& mapSceneName) const;
    std::string GetMapPreviewAssetURL(bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
                                      const std::string& assetBundleName) const;
    std::string GetMapPreviewDirectory(bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
                                       const std::string& assetBundleName) const;
    std::string GetMapLocalizationURL(bool debug, const std::string& buildVersion, MapTypeId mapTypeId,
                                      const std::string& mapSceneName,
                                      const std::string& assetBundleName) const;
    std::string GetMapLocalizationVersionDirectory(bool debug, const std::string& buildVersion,
                                                   MapTypeId mapTypeId,
                                                   const std::string& mapSceneName) const;
    std::string GetGameLocalizationURL(bool debug, const std::string& assetBundleName) const;

    /// "maps/free" for free maps, "maps/premium" for every other type (None too).
    static std::string GetMapTypeDirectory(MapTypeId mapTypeId);
    /// "free_" for free maps, "premium_" for every other type.
    static std::string GetMapTypePrefix(MapTypeId mapTypeId);
    static std::string GetPlatformPath() { return "/android"; }
    /// `relative` resolved against `base`: an absolute address stands as it is, else the
    /// two are joined by one "/".
    static std::string CombineUri(const std::string& base, const std::string& relative);

private:
    std::string Base(bool debug) const { return debug ? DevBaseURL : LiveBaseURL; }
};

}  // namespace varnholt::kestrane::core
