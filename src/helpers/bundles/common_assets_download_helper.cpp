/*
 * Loads the packaged common bundle at start, mounts it in the stage's content and hands out
 * template texts from it. `Awake` subscribes to the downloader, `Start` launches the load, and the
 * completion handler does the mounting and releases the waiting coroutine. The downloader owns the
 * bundle, so this component asks it for the bundle each time instead of keeping a pointer.
 */
#include "helpers/bundles/common_assets_download_helper.h"

#include "helpers/bundles/asset_bundle_download_helper.h"
#include "stage/bundles/bundles.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<CommonAssetsDownloadHelper>("CommonAssetsDownloadHelper");
}  // namespace

// `LoadFromCommonAssets` is only passed on through `LoadFromBundles`; the bundle is loaded here
// whatever its value.
void CommonAssetsDownloadHelper::Describe(::stage::Schema<CommonAssetsDownloadHelper>& schema) {
    schema.Field("LoadFromCommonAssets", &CommonAssetsDownloadHelper::loadFromCommonAssets_)
        .Field("assetBundleDownloadHelper", &CommonAssetsDownloadHelper::assetBundleDownloadHelper_);
}

void CommonAssetsDownloadHelper::Awake() {
    ::stage::Object* root = &Owner();
    // The topmost ancestor is what gets kept across loads, not just this object.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
    // Subscribing here, before `Start` begins the load, ensures the completion event is not
    // missed.
    if (AssetBundleDownloadHelper* downloader = assetBundleDownloadHelper_.Get())
        completeSubscription_ =
            downloader->OnDownloadComplete().Add(*this, [this] { HandleDownloadComplete(); });
}

void CommonAssetsDownloadHelper::Start() {
    StartRoutine(LoadCommonBundle());
}

void CommonAssetsDownloadHelper::OnDestroy() {
    if (AssetBundleDownloadHelper* downloader = assetBundleDownloadHelper_.Get()) {
        downloader->TryUnload();
        downloader->OnDownloadComplete().Remove(completeSubscription_);
    }
}

::stage::Routine CommonAssetsDownloadHelper::LoadCommonBundle() {
    AssetBundleDownloadHelper* downloader = assetBundleDownloadHelper_.Get();
    if (!downloader)
        co_return;
    if (downloader->GetAssetBundle()) {
        co_await ::stage::NextFrame{};
        co_return;
    }
    // Cleared before the load is asked for; clearing it afterwards could wipe out a completion
    // already reported and leave the loop below waiting forever.
    downloadComplete_ = false;
    std::string path = "bundles/";
    // The path becomes "bundles/AssetBundles/android/common.zip", relative to the content root.
    path += GetAndroidCommonAssetURL("common.zip");
    downloader->StartLoadLocal(path);
    // A failed load also ends this wait, because the downloader raises completion either way.
    while (!downloadComplete_)
        co_await ::stage::NextFrame{};
}

void CommonAssetsDownloadHelper::HandleDownloadComplete() {
    downloadComplete_ = true;
    if (AssetBundleDownloadHelper* downloader = assetBundleDownloadHelper_.Get())
        if (const std::shared_ptr<::stage::AssetBundle> bundle = downloader->GetAssetBundle())
            GetStage().GetContent().Mount(bundle);
}

std::optional<std::string> CommonAssetsDownloadHelper::LoadAsset(const std::string& objectName) {
    AssetBundleDownloadHelper* downloader = assetBundleDownloadHelper_.Get();
    // The name "units/Rifleman" is read from "templates/units/Rifleman.json". A call made before
    // the load has finished finds no bundle and returns nothing.
    const std::shared_ptr<::stage::AssetBundle> bundle = downloader ? downloader->GetAssetBundle() : nullptr;
    // A bundle that failed to load leaves nothing to read from: say so rather than fail later.
    std::optional<std::string> asset =
        bundle ? bundle->Read(std::string("templates/").append(objectName).append(".json"))
               : std::optional<std::string>();
    if (!asset)
        Log().Error("Asset - " + objectName + " - not found in asset bundle: " +
                    (bundle ? bundle->Name() : std::string("(none loaded)")));
    return asset;
}

}  // namespace varnholt::kestrane::core::stage_helpers
