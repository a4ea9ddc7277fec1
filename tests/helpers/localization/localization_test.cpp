#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../support/locale_guard.h"
#include "../games/shipped_arena.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/localization/localization_asset_bundle_download_helper.h"
#include "helpers/localization/localized_text.h"
#include "stage/ui/text.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::MapTypeId;

namespace {

constexpr float kFrame = 1.0f / 60;

class Localization : public ::testing::Test {
protected:
    Localization() {
        stage.Log().ClearSinks();
        stage.Log().AddSink([this](const base::LogRecord& record) { records.push_back(record); });
        stage.GetContent().AddText("scenes/localization_loader.json", R"({"objects": [
            {"name": "Texts", "components": [{"type": "LocalizationAssetBundleDownloadHelper"},
                                             {"type": "GameLocalizationHelper"}]}]})");
        stage.GetContent().AddText("scenes/preload.json", R"({"objects": [{"name": "Register"}]})");
        stage.GetContent().AddText("localization/LocalizedText_en.json",
                                   R"(// English
                                   {"HELLO": "Hello", "ONLY_EN": "English only", "COUNT": 3})");
    }

    helpers::LocalizationHelper& Start(const std::string& locale) {
        testing_support::LocaleGuard guard(locale);
        stage.GetScenes().LoadNow("localization_loader");
        stage.Tick(kFrame);
        return *helpers::GameLocalizationHelper::Instance(stage);
    }
    stage::Stage stage;
    std::vector<base::LogRecord> records;
};

TEST_F(Localization, TheSystemLanguagesFileIsReadThenPreloadLoads) {
    stage.GetContent().AddText("localization/LocalizedText_de.json", R"({"HELLO": "Hallo"})");
    helpers::LocalizationHelper& texts = Start("de_DE.UTF-8");
    EXPECT_TRUE(texts.GetIsReady());
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Hallo");
    EXPECT_EQ(texts.GetLocalizedValue("ONLY_EN"), "Text not found");  // one file, no mixing
    stage.Tick(kFrame);
    stage.Tick(kFrame);
    EXPECT_TRUE(stage.GetScenes().IsLoaded("preload"));
    EXPECT_FALSE(stage.GetScenes().IsLoaded("localization_loader"));
    EXPECT_EQ(helpers::GameLocalizationHelper::Instance(stage), &texts);  // kept across the load
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(Localization, ALanguageWithoutAFileOrWithABrokenOneFallsBackToEnglish) {
    const struct {
        const char* locale;
        const char* file;  // the language's own file, or none
        std::size_t warnings;
    } cases[] = {
        {"it_IT.UTF-8", nullptr, 0},
        {"fr_FR.UTF-8", "{\"HELLO\": \"Bonjour\",", 1},  // cut short
        {"es_ES.UTF-8", "[\"HELLO\", \"Hola\"]", 1},     // no object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        stage::Stage fresh;
        fresh.Log().ClearSinks();
        std::vector<base::LogRecord> logged;
        fresh.Log().AddSink([&logged](const base::LogRecord& record) { logged.push_back(record); });
        fresh.GetContent().AddText("scenes/localization_loader.json", R"({"objects": [
            {"name": "Texts", "components": [{"type": "LocalizationAssetBundleDownloadHelper"},
                                             {"type": "GameLocalizationHelper", "fields": {"nextScene": ""}}]}]})");
        fresh.GetContent().AddText("localization/LocalizedText_en.json", R"({"HELLO": "Hello", "COUNT": 3})");
        if (c.file)
            fresh.GetContent().AddText(
                std::string("localization/LocalizedText_") + std::string(c.locale, 2) + ".json", c.file);
        testing_support::LocaleGuard guard(c.locale);
        fresh.GetScenes().LoadNow("localization_loader");
        fresh.Tick(kFrame);
        helpers::LocalizationHelper& texts = *helpers::GameLocalizationHelper::Instance(fresh);
        EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Hello");
        EXPECT_EQ(texts.GetLocalizedValue("COUNT"), "3");  // a number in its JSON form
        EXPECT_EQ(fresh.Log().ErrorCount(), 0u);
        std::size_t warnings = 0;
        for (const auto& entry : logged)
            if (entry.level == base::LogLevel::Warning) {
                ++warnings;
                EXPECT_NE(entry.message.find("LocalizedText_"), std::string::npos) << entry.message;
            }
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(Localization, WithoutEnglishTextsTheGameLogsItAndGoesOn) {
    stage.GetContent().AddText("localization/LocalizedText_en.json", "{\"HELLO\": ");
    helpers::LocalizationHelper& texts = Start("en_GB.UTF-8");
    EXPECT_TRUE(texts.GetIsReady());
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Text not found");
    EXPECT_EQ(stage.Log().ErrorCount(), 1u);
    stage.Tick(kFrame);
    stage.Tick(kFrame);
    EXPECT_TRUE(stage.GetScenes().IsLoaded("preload"));
}

TEST_F(Localization, TheTableNeedsItsDownloaderAndALaterCopyLeaves) {
    stage.GetContent().AddText("scenes/bare.json", R"({"objects": [
        {"name": "Bare", "components": [{"type": "GameLocalizationHelper"}]}]})");
    stage.GetScenes().LoadNow("bare");
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(
        stage.Log().Errors().back().find("The Localization Asset Download Helper component is missing."),
        std::string::npos);
    EXPECT_EQ(helpers::GameLocalizationHelper::Text(stage, "HELLO"), "Text not found");  // no table at all

    helpers::LocalizationHelper& first = Start("");
    stage.GetScenes().LoadNow("localization_loader", stage::LoadMode::Additive);
    stage.Tick(kFrame);
    EXPECT_EQ(helpers::GameLocalizationHelper::Instance(stage), &first);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameLocalizationHelper>().size(), 1u);
}

TEST_F(Localization, LocalizedTextFillsItsLabelAtItsFirstFrameOnly) {
    stage.GetContent().AddText("scenes/menu.json", R"({"objects": [
        {"name": "Greeting", "components": [{"type": "Text", "fields": {"text": "scene text"}},
                                            {"type": "LocalizedText", "fields": {"localizationKey": "HELLO"}}]},
        {"name": "Unknown", "components": [{"type": "Text"},
                                           {"type": "LocalizedText", "fields": {"localizationKey": "NOPE"}}]}]})");
    Start("");
    while (!stage.GetScenes().IsLoaded("preload"))  // the table goes on to the start-up scene first
        stage.Tick(kFrame);
    stage.GetScenes().LoadNow("menu", stage::LoadMode::Additive);
    auto& greeting = *stage.Find("Greeting")->GetComponent<stage::ui::Text>();
    EXPECT_EQ(greeting.text, "scene text");
    stage.Tick(kFrame);
    EXPECT_EQ(greeting.text, "Hello");
    EXPECT_EQ(stage.Find("Unknown")->GetComponent<stage::ui::Text>()->text, "Text not found");
    greeting.SetText("set by code");
    stage.Tick(kFrame);
    EXPECT_EQ(greeting.text, "set by code");
}

TEST(LocalizationAssetBundleDownloadHelper, BundleAddressesByMapType) {
    stage::Stage stage;
    stage.GetContent().AddText("scenes/s.json", R"({"objects": [{"name": "D", "components": [
        {"type": "LocalizationAssetBundleDownloadHelper", "fields": {"baseUrl": "https://host.example"}}]}]})");
    stage.GetScenes().LoadNow("s");
    auto& bundles = *stage.FindObjectOfType<helpers::LocalizationAssetBundleDownloadHelper>();
    EXPECT_EQ(bundles.GetDownloadUrl(MapTypeId::Free, "1.4.0", "map_3"),
              "https://host.example/maps/free/1.4.0/map_3/localization/free_map_3_localized_text");
    EXPECT_EQ(bundles.GetMapLocalizationVersionDirectory(MapTypeId::None, "1.4.0", "map_3"),
              "https://host.example/maps/premium/1.4.0/map_3/localization");
}

// Every guidance hint of the shipped decision trees has its English text.
TEST(ShippedTexts, EveryGuidanceKeyOfTheTreesHasAnEnglishText) {
    testing_support::LocaleGuard guard("en_US.UTF-8");
    stage::Stage stage(shipped_arena::Options());
    stage.GetScenes().LoadNow("localization_loader");
    helpers::LocalizationHelper* texts = helpers::GameLocalizationHelper::Instance(stage);
    ASSERT_NE(texts, nullptr);
    std::set<std::string> keys;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(KESTRANE_CONTENT_DIR) /
                                                                "assets" / "trees")) {
        const std::string text =
            *stage.GetContent().ReadText("assets/trees/" + file.path().filename().string());
        // Every quoted GUIDANCE_ name is a hint key.
        for (std::size_t at = text.find("\"GUIDANCE_"); at != std::string::npos;
             at = text.find("\"GUIDANCE_", at + 1))
            keys.insert(text.substr(at + 1, text.find('"', at + 1) - at - 1));
    }
    EXPECT_GE(keys.size(), 10u);
    for (const std::string& name : keys)
        EXPECT_NE(texts->GetLocalizedValue(name), "Text not found") << name;
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
