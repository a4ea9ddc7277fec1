#pragma once
/// A downloader of one bundle at a time: it reads the version file of the bundle's
/// folder, then takes the bundle from the cache or the host.

#include <string>

#include "base/event.h"

namespace varnholt::kestrane::core {

using AssetBundleDownloadEventHandler = base::Event<>;

class IAssetBundleDownloadHelper {
public:
    virtual ~IAssetBundleDownloadHelper() = default;
    /// Fetches the bundle at `url`; `assetVersionPath` is the folder holding its version
    /// file, and `version` is taken when that file cannot be fetched or read.
    virtual void StartDownload(const std::string& url, const std::string& assetVersionPath, int version) = 0;
    /// 0 to 1 while the bundle is being fetched; 0 when no fetch runs.
    virtual float GetDownloadProgress() = 0;
    virtual AssetBundleDownloadEventHandler& OnDownloadComplete() = 0;
    virtual AssetBundleDownloadEventHandler& OnDownloadStarted() = 0;
};

}  // namespace varnholt::kestrane::core
