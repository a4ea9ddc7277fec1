#pragma once
/// The downloader of one map's bundle, which holds the map's scene, as the map
/// selection drives it: the bundle's address and version folder for a scene name, and
/// the scene to load once the bundle is there.

#include <string>

namespace varnholt::kestrane::core {

class IMapAssetBundleDownloadHelper {
public:
    virtual ~IMapAssetBundleDownloadHelper() = default;
    /// The name of the bundle's only scene. Throws when no bundle is loaded, when it holds
    /// no scene or more than one.
    virtual std::string GetMapScenePath() = 0;
    /// The path of the first scene whose path contains "_root". Throws when no bundle is
    /// loaded, when it holds no scene or none such.
    virtual std::string GetMapRootScenePath() = 0;
    virtual std::string GetDownloadUrl(const std::string& mapSceneName) = 0;
    /// The application's version, the bundle's folder on the host.
    virtual std::string GetBuldVersion() = 0;
    virtual std::string GetAssetVersionDirectory(const std::string& mapSceneName) = 0;
    /// Whether a bundle is held: false before a download and after one that failed.
    virtual bool IsMapBundleLoaded() = 0;
};

}  // namespace varnholt::kestrane::core
