#pragma once
/// The addresses of a map's text bundle on the content host, by map type, application
/// version and map scene. The game reads its texts from the files packaged with it and
/// never fetches a bundle: nothing raises `OnDownloadComplete`, and a text table that
/// hears it would only read its packaged files again.
///
/// Scene fields: "baseUrl" (the host's address; empty, as shipped, for none) and
/// "debugMode" (the development host "devBaseUrl" instead).

#include <string>

#include "base/event.h"
#include "core/localization/i_localization_asset_download_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class LocalizationAssetBundleDownloadHelper : public ::stage::Component,
                                              public ILocalizationAssetDownloadHelper {
public:
    static void Describe(::stage::Schema<LocalizationAssetBundleDownloadHelper>& schema);

    static constexpr const char* AssetBundleSuffix = "_localized_text";

    std::string GetDownloadUrl(MapTypeId mapTypeId, const std::string& buildVersion,
                               const std::string& mapName) override;
    std::string GetMapLocalizationVersionDirectory(MapTypeId mapTypeId, const std::string& buildVersion,
                                                   const std::string& mapSceneName) override;
    std::string GetFullAssetBundleName(const std::string& mapName) const {
        return mapName + AssetBundleSuffix;
    }

    base::Event<>& OnDownloadComplete() { return onDownloadComplete_; }

private:
    std::string BaseUrl() const { return debugMode_ ? devBaseUrl_ : baseUrl_; }

    std::string baseUrl_;
    std::string devBaseUrl_;
    bool debugMode_ = false;
    base::Event<> onDownloadComplete_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
