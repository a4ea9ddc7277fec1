#pragma once
/// Downloads one bundle at a time. `StartDownload` reads the version file of the
/// bundle's folder on the content host, then takes the bundle at that version from the
/// stage's bundle cache, or from the host when the cache does not hold it. The version
/// file's "Version" is what is asked for; when the file cannot be fetched, or is not a
/// JSON object with an integer "Version", the caller's version is used. A bundle
/// packaged with the game is loaded with `StartLoadLocal`.
///
/// `OnDownloadStarted` is raised when the bundle's transfer begins (and again for a start
/// asked while it runs, which changes nothing else); `OnDownloadComplete` when it has
/// ended, after a failure too: listeners look at `GetAssetBundle`. A start asked while
/// the version file is still being read is ignored. Each new start unloads the bundle
/// held before. Its owners unload what it holds.

#include <memory>
#include <string>

#include "base/event.h"
#include "core/bundles/asset_bundle_download_controller.h"
#include "core/bundles/i_asset_bundle_download_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class AssetBundle;
class BundleRequest;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class AssetBundleDownloadHelper : public ::stage::Component, public IAssetBundleDownloadHelper {
public:
    static void Describe(::stage::Schema<AssetBundleDownloadHelper>& schema);

    void StartDownload(const std::string& url, const std::string& assetVersionPath, int version) override;
    float GetDownloadProgress() override;
    AssetBundleDownloadEventHandler& OnDownloadComplete() override { return onDownloadComplete_; }
    AssetBundleDownloadEventHandler& OnDownloadStarted() override { return onDownloadStarted_; }

    /// The loaded bundle, or null.
    std::shared_ptr<::stage::AssetBundle> GetAssetBundle() const { return assetBundle_; }
    /// Unloads the bundle held, if any, and forgets it.
    void TryUnload();
    /// Loads a bundle file packaged with the game, by its path in the content folder.
    void StartLoadLocal(const std::string& path);
    /// True from `StartDownload` until the bundle's request has been made.
    bool IsReadingVersion() const { return readingVersion_; }
    /// The version the last bundle request asked for.
    int RequestedVersion() const { return requestedVersion_; }

    /// The addresses, from the content endpoint setting.
    AssetBundleDownloadController& Controller();
    /// The development host instead of the live one, for every address the downloaders build.
    bool DebugMode();

    void HandleDownloadComplete() { onDownloadComplete_.Raise(); }

private:
    ::stage::Routine DownloadAssetBundleVersion(std::string url, std::string assetVersionPath, int version);
    ::stage::Routine DownloadOrCache(std::string bundleUrl, int version);
    ::stage::Routine LoadFromStreamingAssets(std::string filePath);

    std::optional<AssetBundleDownloadController> assetBundleDownloadController_;
    bool debugMode_ = false;
    AssetBundleDownloadEventHandler onDownloadStarted_;
    AssetBundleDownloadEventHandler onDownloadComplete_;
    std::shared_ptr<::stage::AssetBundle> assetBundle_;
    std::shared_ptr<::stage::BundleRequest> www_;
    ::stage::RoutineHandle routine_;
    bool readingVersion_ = false;
    int requestedVersion_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
