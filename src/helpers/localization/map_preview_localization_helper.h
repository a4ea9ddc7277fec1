#pragma once
/// The text table of one map's preview on the map-selection screen: it sits on the
/// map's selector and reads that map's preview texts (the description the map
/// information panel shows, by the preview record's text key). A table away from a
/// selector raises "Map Preview Localization Helper must be attached to a Map Select
/// Button." when it wakes.
///
/// Files, among the streaming assets: "Localization/" + ("Free" for a free map,
/// "Premium" for every other type) + " Map " + index + "/Preview/Map_" + index +
/// "_LocalizedText_" + code + ".json", e.g. Localization/Free Map 2/Preview/Map_2_LocalizedText_en.json.
/// Scene field: "version".

#include <string>

#include "base/ref.h"
#include "helpers/localization/localization_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapSelectButtonHelper;

class MapPreviewLocalizationHelper : public LocalizationHelper {
public:
    static void Describe(::stage::Schema<MapPreviewLocalizationHelper>& schema);

    std::string GetLocalizationAssetBundleUrl() override;
    std::string GetLocalizationVersionDirectory() override;
    MapTypeId GetMapType() override;
    std::string GetLocalizationFilePath(const std::string& languageCode) override;
    std::string GetLocalizationAssetName(const std::string& languageCode) override;
    int GetVersion() override { return version_; }

    /// The downloader's steps, then the selector on its own object, then the file.
    void Awake() override;

private:
    int version_ = 1;
    base::Ref<MapSelectButtonHelper> mapSelectButtonHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
