#pragma once
/// The game's text table, which every view asks for its texts. It is loaded in the
/// scene "localization_loader" before anything else, reads the texts, then loads
/// "nextScene" ("preload") in place of the current scenes. One is kept for the whole
/// run; a later copy destroys its own object. "preload" carries a copy that loads
/// nothing, for games started from it directly (tools and tests): there it is the
/// first, and the table.
///
/// Files: "Localization/LocalizedText_" + code + ".json" among the streaming assets
/// ("de", "en"...).
/// Scene fields: "version" (of the texts), "localizationURL" (the text-bundle host
/// followed by "/", for the route the game does not take) and "nextScene" (empty: none).

#include <string>

#include "helpers/localization/localization_helper.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameLocalizationHelper : public LocalizationHelper {
public:
    static void Describe(::stage::Schema<GameLocalizationHelper>& schema);

    /// The kept table of a stage, or null before one has woken.
    static LocalizationHelper* Instance(::stage::Stage& stage);
    /// The text of `key` in the stage's table; "Text not found" when there is no table.
    static std::string Text(::stage::Stage& stage, const std::string& key);

    std::string GetLocalizationAssetBundleUrl() override {
        return localizationURL_ + "localization/localized_text";
    }
    std::string GetLocalizationVersionDirectory() override { return localizationURL_ + "localization/"; }
    MapTypeId GetMapType() override { return MapTypeId::None; }
    std::string GetLocalizationFilePath(const std::string& languageCode) override {
        return "Localization/LocalizedText_" + languageCode + ".json";
    }
    std::string GetLocalizationAssetName(const std::string& languageCode) override {
        return "LocalizedText_" + languageCode;
    }
    int GetVersion() override { return version_; }

    void Awake() override;
    void Start() override;

private:
    ::stage::Routine LoadTextsThenPreload();

    int version_ = 1;
    std::string localizationURL_;
    std::string nextScene_ = "preload";
    bool kept_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
