/*
 * Answers the localization base class's questions about where one map's preview texts are: bundle
 * address, version directory, file path and asset name. `Awake` finds the selector on the same
 * object, and the overrides then ask it for the map's type, index or scene name on each call, so
 * no copy is kept here.
 */
#include "helpers/localization/map_preview_localization_helper.h"

#include "helpers/bundles/content_endpoint.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/localization_asset_bundle_download_helper.h"
#include "helpers/menus/map_select_button_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<MapPreviewLocalizationHelper>("MapPreviewLocalizationHelper");
}

void MapPreviewLocalizationHelper::Describe(::stage::Schema<MapPreviewLocalizationHelper>& schema) {
    schema.Field("version", &MapPreviewLocalizationHelper::version_);
}

void MapPreviewLocalizationHelper::Awake() {
    TakeAssetBundleHelper();
    mapSelectButtonHelper_ = GetComponent<MapSelectButtonHelper>();
    // The overrides use this reference without a check, so it has to be set before the load below
    // can call them.
    if (!mapSelectButtonHelper_)
        throw KestraneException("Map Preview Localization Helper must be attached to a Map Select Button.");
    LoadLocalizationTextAssets();
}

std::string MapPreviewLocalizationHelper::GetLocalizationAssetBundleUrl() {
    return AssetBundleHelper().GetDownloadUrl(GetMapType(), ApplicationVersion(),
                                              mapSelectButtonHelper_->GetMapSceneName());
}

std::string MapPreviewLocalizationHelper::GetLocalizationVersionDirectory() {
    return AssetBundleHelper().GetMapLocalizationVersionDirectory(GetMapType(), ApplicationVersion(),
                                                                  mapSelectButtonHelper_->GetMapSceneName());
}

MapTypeId MapPreviewLocalizationHelper::GetMapType() {
    return mapSelectButtonHelper_->GetMapTypeId();
}

std::string MapPreviewLocalizationHelper::GetLocalizationFilePath(const std::string& languageCode) {
    const std::string index = std::to_string(mapSelectButtonHelper_->GetMapSelectorIndex());
    // A premium map with index 3 and the code "en" gives "Localization/Premium Map
    // 3/Preview/Map_3_LocalizedText_en.json".
    const std::string type = GetMapType() == MapTypeId::Free ? "Free" : "Premium";
    return "Localization/" + type + " Map " + index + "/Preview/Map_" + index + "_LocalizedText_" +
           languageCode + ".json";
}

std::string MapPreviewLocalizationHelper::GetLocalizationAssetName(const std::string& languageCode) {
    // The map type is not part of the name: index 2 with "en" gives "Map_2_LocalizedText_en" for a
    // free and a premium map alike.
    return "Map_" + std::to_string(mapSelectButtonHelper_->GetMapSelectorIndex()) + "_LocalizedText_" +
           languageCode;
}

}  // namespace varnholt::kestrane::core::stage_helpers
