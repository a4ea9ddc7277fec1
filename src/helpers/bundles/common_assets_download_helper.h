#pragma once
/// The common bundle "common", packaged with the game: the templates of bases and units
/// that the game makes by name. It is loaded when the component starts, through the
/// downloader named by "assetBundleDownloadHelper", and kept across scene loads; the
/// bundle is unloaded when the component goes. `LoadAsset` hands out a template's text
/// ("templates/NAME.json" in the bundle), and while the bundle is held it is mounted in
/// the stage's content, so its templates are also made by name
/// (`Stage::Instantiate("units/Rifleman")` takes the bundle's). Scene field "LoadFromCommonAssets" (true):
/// when false, consumers use the templates of their own scene data instead.

#include <optional>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class AssetBundleDownloadHelper;

class CommonAssetsDownloadHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CommonAssetsDownloadHelper>& schema);

    /// The template of that name, or nothing after an error-log line naming the bundle
    /// (also when no bundle could be loaded).
    std::optional<std::string> LoadAsset(const std::string& objectName);
    bool LoadFromBundles() const { return loadFromCommonAssets_; }
    bool DownloadComplete() const { return downloadComplete_; }

    static std::string GetAndroidAssetVersionURL() { return "AssetBundles/android"; }
    static std::string GetAndroidCommonAssetURL(const std::string& filePath) {
        return GetAndroidAssetVersionURL() + "/" + filePath;
    }
    static std::string GetiOSAssetVersionURL() { return "AssetBundles/iOS"; }
    static std::string GetiOSCommonAssetURL(const std::string& filePath) {
        return GetiOSAssetVersionURL() + "/" + filePath;
    }
    static std::string GetStandaloneAssetVersionPath() { return "AssetBundles/Windows"; }
    static std::string GetStandaloneCommonAssets(const std::string& filePath) {
        return GetStandaloneAssetVersionPath() + "/" + filePath;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ::stage::Routine LoadCommonBundle();
    void HandleDownloadComplete();

    bool loadFromCommonAssets_ = true;
    base::Ref<AssetBundleDownloadHelper> assetBundleDownloadHelper_;
    bool downloadComplete_ = false;
    base::HandlerId completeSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
