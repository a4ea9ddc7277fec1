/*
 * Fetches one asset bundle through coroutines and reports start and end through two events. A
 * download first settles the version, then requests the bundle; a packaged file skips both the
 * version step and `www_`. `readingVersion_` covers the first stage and `www_` the second, and
 * together they let `StartDownload` recognise work already under way. Success and failure end in
 * the same completion event, so the held bundle is what tells them apart.
 */
#include "helpers/bundles/asset_bundle_download_helper.h"

#include <filesystem>

#include "helpers/bundles/asset_bundle_version_file.h"
#include "helpers/bundles/content_endpoint.h"
#include "stage/bundles/bundles.h"
#include "stage/web/web.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<AssetBundleDownloadHelper>("AssetBundleDownloadHelper");
}  // namespace

void AssetBundleDownloadHelper::Describe(::stage::Schema<AssetBundleDownloadHelper>&) {}

// The endpoint is read on first use and then kept, so later changes to the setting have no effect
// on this component. `debugMode_` is filled in the same step, which is why `DebugMode` calls this
// before returning it.
AssetBundleDownloadController& AssetBundleDownloadHelper::Controller() {
    if (!assetBundleDownloadController_) {
        const ContentEndpoint endpoint = ContentEndpoint::Read(GetStage());
        assetBundleDownloadController_.emplace(endpoint.dev, endpoint.live);
        debugMode_ = endpoint.debug;
    }
    return *assetBundleDownloadController_;
}

bool AssetBundleDownloadHelper::DebugMode() {
    Controller();
    return debugMode_;
}

void AssetBundleDownloadHelper::StartDownload(const std::string& url, const std::string& assetVersionPath,
                                              int version) {
    if (www_ && !www_->IsDone()) {
        onDownloadStarted_.Raise();
        return;
    }
    // A second version read would end in a second bundle request for the same start.
    if (readingVersion_)
        return;
    routine_ = StartRoutine(DownloadAssetBundleVersion(url, assetVersionPath, version));
}

// Only a running bundle request has progress. The value is 0 while the version file is read,
// during a local load, and again once the download has ended.
float AssetBundleDownloadHelper::GetDownloadProgress() {
    return www_ ? www_->Progress() : 0.0f;
}

void AssetBundleDownloadHelper::TryUnload() {
    if (!assetBundle_)
        return;
    assetBundle_->Unload();
    assetBundle_.reset();
}

void AssetBundleDownloadHelper::StartLoadLocal(const std::string& path) {
    routine_ = StartRoutine(LoadFromStreamingAssets(path));
}

::stage::Routine AssetBundleDownloadHelper::DownloadAssetBundleVersion(std::string url,
                                                                       std::string assetVersionPath,
                                                                       int version) {
    // The coroutine takes its strings by value because it outlives the call that started it;
    // references to the caller's strings could dangle after the first wait.
    readingVersion_ = true;
    const std::string versionUrl = AssetBundleDownloadController::CombineUri(
        assetVersionPath, AssetBundleDownloadController::VersionFileName);
    ::stage::WebRequestOptions options;
    options.maxBodyBytes = 64 * 1024;
    options.timeoutSeconds = 20.0f;
    std::shared_ptr<::stage::WebRequest> request = GetStage().Get<::stage::Web>().Get(versionUrl, options);
    co_await *request;
    // The caller's version stands unless the file supplies one: with 7 passed in and 9 in the
    // file, 9 is requested; if the file cannot be fetched or parsed, 7 is.
    int chosen = version;
    if (request->Succeeded()) {
        if (const auto parsed = ParseAssetBundleVersion(request->Body()))
            chosen = parsed->Version;
        else
            Log().Warningf(
                "The version file {0} is not a JSON object with an integer \"Version\"; "
                "version {1} is asked for instead.",
                versionUrl, version);
    } else {
        Log().Info(request->Error() + " / " + versionUrl);
    }
    readingVersion_ = false;
    co_await DownloadOrCache(url, chosen);
}

::stage::Routine AssetBundleDownloadHelper::DownloadOrCache(std::string bundleUrl, int version) {
    // The old bundle goes only now, so it stays usable while the version file is being read. It
    // also means that after a failed request no bundle is held.
    TryUnload();
    requestedVersion_ = version;
    std::shared_ptr<::stage::BundleRequest> request =
        GetStage().Get<::stage::Bundles>().Request(bundleUrl, version);
    // Set before the event is raised, so a listener that asks for progress already gets this
    // request's.
    www_ = request;
    onDownloadStarted_.Raise();
    co_await *request;
    if (request->Succeeded()) {
        assetBundle_ = request->Bundle();
    } else {
        Log().Error(bundleUrl);
        Log().Error("WWW download had an error: " + request->Error());
    }
    www_.reset();
    HandleDownloadComplete();
}

::stage::Routine AssetBundleDownloadHelper::LoadFromStreamingAssets(std::string filePath) {
    // A bundle already held is kept and the path is not loaded, but completion is still raised, so
    // a caller waiting for it is not left hanging.
    if (!assetBundle_) {
        const std::filesystem::path file = GetStage().Options().contentRoot / filePath;
        std::shared_ptr<::stage::BundleRequest> request = GetStage().Get<::stage::Bundles>().LoadFile(file);
        onDownloadStarted_.Raise();
        co_await *request;
        if (request->Succeeded())
            assetBundle_ = request->Bundle();
        else
            Log().Warning(request->Error());
        Log().Info(filePath);
    }
    HandleDownloadComplete();
}

}  // namespace varnholt::kestrane::core::stage_helpers
