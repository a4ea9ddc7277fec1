/*
 * Checks the game's text tables: which language's file a table reads, what it answers when a file,
 * a key or its downloader is missing, and how labels, map selectors, text bundles and Chinese
 * fonts are served. Most tests feed a stage with scene JSON and text files held in memory, load a
 * scene under a chosen locale, tick frames and read back the texts, addresses and log counts.
 * Content and locale have to be in place before the scene loads, because the components take both
 * from there. The tests of shipped texts and fonts run on the real game content instead, so they
 * also fail when that content changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../support/locale_guard.h"
#include "../games/shipped_arena.h"
#include "helpers/bundles/content_endpoint.h"
#include "helpers/localization/chinese_font_helper.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/localization/localization_asset_bundle_download_helper.h"
#include "helpers/localization/localized_text.h"
#include "helpers/localization/map_preview_localization_helper.h"
#include "helpers/localization/streaming_assets.h"
#include "helpers/menus/map_select_button_helper.h"
#include "stage/bundles/bundles.h"
#include "stage/storage/storage.h"
#include "stage/ui/text.h"
#include "stage/ui/text/font_library.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::MapTypeId;

namespace {

constexpr float kFrame = 1.0f / 60;

// A stage with a loader scene, a bare preload scene for the table to go on to, and an English text
// file. A test changes the setup by adding content before it calls Start; adding a file under a
// path already in use replaces the earlier one.
class Localization : public ::testing::Test {
protected:
    // Clearing the sinks drops log output only: the log still counts its errors, which the tests
    // read through ErrorCount and Errors.
    Localization() {
        stage.Log().ClearSinks();
        stage.Log().AddSink([this](const base::LogRecord& record) { records.push_back(record); });
        // The downloader sits on the same object as the table because a table without one logs an
        // error, and several tests expect an error count of zero.
        stage.GetContent().AddText("scenes/localization_loader.json", R"({"objects": [
            {"name": "Texts", "components": [{"type": "LocalizationAssetBundleDownloadHelper"},
                                             {"type": "GameLocalizationHelper"}]}]})");
        stage.GetContent().AddText("scenes/preload.json", R"({"objects": [{"name": "Register"}]})");
        // The comment line ahead of the object and the bare number 3 are deliberate input: the
        // reader has to get past the first and accept a value that is no string.
        stage.GetContent().AddText("Localization/LocalizedText_en.json",
                                   R"(// English
                                   {"HELLO": "Hello", "ONLY_EN": "English only", "COUNT": 3})");
    }

    // Loads the loader scene and runs one frame under the locale, then returns the table. The
    // guard lives until the return, so the language is chosen while it holds, and later ticks in a
    // test run outside it. The result is dereferenced unchecked, so the scene must have produced a
    // table.
    helpers::LocalizationHelper& Start(const std::string& locale) {
        testing_support::LocaleGuard guard(locale);
        stage.GetScenes().LoadNow("localization_loader");
        stage.Tick(kFrame);
        return *helpers::GameLocalizationHelper::Instance(stage);
    }
    stage::Stage stage;
    std::vector<base::LogRecord> records;
};

// HELLO is in both files and ONLY_EN in the English one alone, so the two lookups show that the
// German file was read and that a key it lacks is not looked up in English.
TEST_F(Localization, TheSystemLanguagesFileIsReadThenPreloadLoads) {
    stage.GetContent().AddText("Localization/LocalizedText_de.json", R"({"HELLO": "Hallo"})");
    helpers::LocalizationHelper& texts = Start("de_DE.UTF-8");
    EXPECT_TRUE(texts.GetIsReady());
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Hallo");
    EXPECT_EQ(texts.GetLocalizedValue("ONLY_EN"), "Text not found");  // one file, no mixing
    // Start has run one frame; the change of scene is given two more before it is checked. The
    // table then has to be the same object although the scene it came from is gone.
    stage.Tick(kFrame);
    stage.Tick(kFrame);
    EXPECT_TRUE(stage.GetScenes().IsLoaded("preload"));
    EXPECT_FALSE(stage.GetScenes().IsLoaded("localization_loader"));
    EXPECT_EQ(helpers::GameLocalizationHelper::Instance(stage), &texts);  // kept across the load
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

// A missing language file is an ordinary case and stays quiet, while a file that is there but
// cannot be used costs one warning. Neither counts as an error, since English still answers.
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
    // A new stage for each case keeps one language's file and table from answering for the next,
    // and starts the warning count at zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        stage::Stage fresh;
        fresh.Log().ClearSinks();
        std::vector<base::LogRecord> logged;
        fresh.Log().AddSink([&logged](const base::LogRecord& record) { logged.push_back(record); });
        fresh.GetContent().AddText("scenes/localization_loader.json", R"({"objects": [
            {"name": "Texts", "components": [{"type": "LocalizationAssetBundleDownloadHelper"},
                                             {"type": "GameLocalizationHelper", "fields": {"nextScene": ""}}]}]})");
        fresh.GetContent().AddText("Localization/LocalizedText_en.json", R"({"HELLO": "Hello", "COUNT": 3})");
        // The file name takes the first two characters of the locale: "fr_FR.UTF-8" gives "fr" and
        // so LocalizedText_fr.json. The Italian case adds no file.
        if (c.file)
            fresh.GetContent().AddText(
                std::string("Localization/LocalizedText_") + std::string(c.locale, 2) + ".json", c.file);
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
                // Checked for each warning, so an unrelated one fails here even if the total
                // happens to match.
                EXPECT_NE(entry.message.find("LocalizedText_"), std::string::npos) << entry.message;
            }
        EXPECT_EQ(warnings, c.warnings);
    }
}

// The cut-off text replaces the fixture's English file, which leaves nothing to fall back on.
// Ready therefore means that loading has ended, not that there are texts: lookups give the
// not-found text and the game still reaches preload.
TEST_F(Localization, WithoutEnglishTextsTheGameLogsItAndGoesOn) {
    stage.GetContent().AddText("Localization/LocalizedText_en.json", "{\"HELLO\": ");
    helpers::LocalizationHelper& texts = Start("en_GB.UTF-8");
    EXPECT_TRUE(texts.GetIsReady());
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Text not found");
    // English is both the device's language and the fallback here, yet the failure is logged once,
    // not once for each role.
    EXPECT_EQ(stage.Log().ErrorCount(), 1u);
    stage.Tick(kFrame);
    stage.Tick(kFrame);
    EXPECT_TRUE(stage.GetScenes().IsLoaded("preload"));
}

TEST_F(Localization, TheTableNeedsItsDownloaderAndALaterCopyLeaves) {
    stage.GetContent().AddText("scenes/bare.json", R"({"objects": [
        {"name": "Bare", "components": [{"type": "GameLocalizationHelper"}]}]})");
    stage.GetScenes().LoadNow("bare");
    // No frame has run yet, so the missing downloader is reported during the load itself. The
    // assertion stops the test before back() could be called on an empty list.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(
        stage.Log().Errors().back().find("The Localization Asset Download Helper component is missing."),
        std::string::npos);
    EXPECT_EQ(helpers::GameLocalizationHelper::Text(stage, "HELLO"), "Text not found");  // no table at all

    helpers::LocalizationHelper& first = Start("");
    // Additive loading leaves the first table in place, so two copies meet on the stage. After one
    // frame the earlier one must be the instance and the only one left; references held to it stay
    // good.
    stage.GetScenes().LoadNow("localization_loader", stage::LoadMode::Additive);
    stage.Tick(kFrame);
    EXPECT_EQ(helpers::GameLocalizationHelper::Instance(stage), &first);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameLocalizationHelper>().size(), 1u);
}

// The label keeps its scene text until the first tick and is then written once. A text that code
// sets later must survive further frames, which it would not if the label were filled every frame.
// An unknown key shows the not-found text rather than leaving the label empty.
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

// A map selector as the map-selection screen has them, without its widgets.
class TestMapSelector : public helpers::MapSelectButtonHelper {
public:
    // Passing the schema on to the base is what lets the scene JSON set mapSelectorIndex and
    // mapTypeId on this type.
    static void Describe(stage::Schema<TestMapSelector>& schema) { DescribeSelector(schema); }
    // The preview test relies on the selector's index and map type alone, so the display and
    // download hooks can stay empty.
    void EnableProgress() override {}
    void DisableProgress() override {}
    void UpdateProgress(float) override {}
    void ShowPreview() override {}
    void DisableMapSelector() override {}
    void EnableMapSelector() override {}
    void InitMapPreviewFromAssetBundle(base::Ref<core::IMapPreviewAssetBundleHelper>) override {}
    void SetMapPreviewImages(const std::vector<std::vector<std::uint8_t>>&) override {}
    void SetMapTitle(const std::string&) override {}
    void SetNotAvailable() override {}

protected:
    void DoEnableDownload() override {}
    void DoDisableDownload() override {}
};
// The initialiser registers the type before the tests run; without it the scene JSON could not
// name TestMapSelector.
const bool registeredSelector = stage::RegisterComponent<TestMapSelector>("TestMapSelector");

// Type and index together pick the file. Type 0 with index 2 gives the folder "Free Map 2" and the
// file Map_2_LocalizedText_en.json; type 1 with index 1 gives "Premium Map 1" and Map_1. Two
// tables on one stage must therefore not share their texts.
TEST_F(Localization, AMapSelectorsTableReadsItsMapsPreviewTextsByTypeAndIndex) {
    // The bundle addresses checked below begin with this host, which is read from the stored
    // preferences.
    stage.Get<stage::Storage>().GetPreferences().SetString(helpers::ContentEndpoint::LiveKey,
                                                           "https://host.example");
    stage.GetContent().AddText("scenes/maps.json", R"({"objects": [
        {"name": "Free 2", "components": [
            {"type": "TestMapSelector", "fields": {"mapSelectorIndex": 2, "mapTypeId": 0}},
            {"type": "LocalizationAssetBundleDownloadHelper"},
            {"type": "MapPreviewLocalizationHelper"}]},
        {"name": "Premium 1", "components": [
            {"type": "TestMapSelector", "fields": {"mapSelectorIndex": 1, "mapTypeId": 1}},
            {"type": "LocalizationAssetBundleDownloadHelper"},
            {"type": "MapPreviewLocalizationHelper"}]},
        {"name": "Stray", "components": [
            {"type": "LocalizationAssetBundleDownloadHelper"},
            {"type": "MapPreviewLocalizationHelper"}]}]})");
    stage.GetContent().AddText("Localization/Free Map 2/Preview/Map_2_LocalizedText_en.json",
                               R"({"MAP_DESC": "Rolling hills"})");
    stage.GetContent().AddText("Localization/Premium Map 1/Preview/Map_1_LocalizedText_de.json",
                               R"({"MAP_DESC": "Wüste"})");
    testing_support::LocaleGuard guard("de_DE.UTF-8");
    stage.GetScenes().LoadNow("maps");

    // German: the free map has only English texts, the premium one its own.
    auto& free = *stage.Find("Free 2")->GetComponent<helpers::MapPreviewLocalizationHelper>();
    auto& premium = *stage.Find("Premium 1")->GetComponent<helpers::MapPreviewLocalizationHelper>();
    EXPECT_EQ(free.GetLocalizedValue("MAP_DESC"), "Rolling hills");
    EXPECT_EQ(premium.GetLocalizedValue("MAP_DESC"), "Wüste");
    // Packaged files and downloads spell the same map differently: "Free Map 2" in the content
    // folder, "map_2" in the address.
    EXPECT_EQ(free.GetLocalizationFilePath("en"),
              "Localization/Free Map 2/Preview/Map_2_LocalizedText_en.json");
    EXPECT_EQ(premium.GetLocalizationAssetName("de"), "Map_1_LocalizedText_de");
    EXPECT_EQ(free.GetMapType(), MapTypeId::Free);
    // The version is asked for at run time, so a new release does not break the expected address.
    EXPECT_EQ(free.GetLocalizationAssetBundleUrl(), "https://host.example/maps/free/" +
                                                        helpers::ApplicationVersion() +
                                                        "/map_2/localization/free_map_2_localized_text");
    // The version directory is the bundle's address without its last part, the bundle name.
    EXPECT_EQ(premium.GetLocalizationVersionDirectory(),
              "https://host.example/maps/premium/" + helpers::ApplicationVersion() + "/map_1/localization");

    // A table away from a selector is a fault of the scene.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    // The stray object does have a downloader, so the single error can only concern the selector
    // it lacks.
    EXPECT_NE(stage.Log().Errors().back().find(
                  "Map Preview Localization Helper must be attached to a Map Select Button."),
              std::string::npos);
}

// Both platform forms lead to the same packaged file. The results are checked without a tick, so
// the callbacks must have run before the download calls return.
TEST_F(Localization, ThePackagedFilesAreReadByTheirPlatformAddressesOnly) {
    helpers::LocalizationHelper& texts = Start("");
    std::vector<std::string> read;
    std::vector<std::string> errors;
    auto success = [&](std::string text) { read.push_back(std::move(text)); };
    auto error = [&](std::string message) { errors.push_back(std::move(message)); };
    texts.DownloadAndroidLocalizationFile("Localization/LocalizedText_en.json", success, error);
    texts.DownloadiOSLocalizationFile("Localization/LocalizedText_en.json", success, error);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_NE(read[0].find("English only"), std::string::npos);
    EXPECT_EQ(read[0], read[1]);
    EXPECT_TRUE(errors.empty());

    const std::string data = helpers::ApplicationDataPath(stage);
    EXPECT_EQ(helpers::AndroidStreamingAssetUrl(stage, "a.json"), "jar:file://" + data + "!/assets/a.json");
    EXPECT_EQ(helpers::IOSStreamingAssetUrl(stage, "a.json"), "file://" + data + "/Raw/a.json");
    std::string why;
    // Four ways to be refused: a web address, an archive other than the game's own, a path that
    // climbs out of the folder with "..", and a well-formed address of a file that does not exist.
    for (const std::string& url : std::vector<std::string>{
             "https://host.example/Localization/LocalizedText_en.json",
             "jar:file:///elsewhere!/assets/x.json",
             helpers::AndroidStreamingAssetUrl(stage, "../secrets.json"),
             helpers::AndroidStreamingAssetUrl(stage, "Localization/LocalizedText_xx.json")}) {
        // Emptied for each address, so a reason left by the previous one cannot satisfy the check.
        why.clear();
        EXPECT_FALSE(helpers::ReadStreamingAsset(stage, url, why)) << url;
        EXPECT_FALSE(why.empty()) << url;
    }
    texts.DownloadAndroidLocalizationFile("Localization/LocalizedText_xx.json", success, error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LocalizedText_xx.json"), std::string::npos);

    // Read straight from the folder: the language's file, else the default's, else nothing.
    stage.GetContent().AddText("Localization/LocalizedText_nl.json", R"({"HELLO": "Hallo!"})");
    EXPECT_TRUE(texts.ReadLocalizationFile("nl", "en"));
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Hallo!");
    // Falling back counts as success and replaces the Dutch table, so HELLO changes from "Hallo!"
    // to "Hello". Only when neither language has a file is the result false.
    EXPECT_TRUE(texts.ReadLocalizationFile("xx", "en"));
    EXPECT_EQ(texts.GetLocalizedValue("HELLO"), "Hello");
    EXPECT_FALSE(texts.ReadLocalizationFile("xx", "yy"));
}

// Covers the three answers of a bundle: the text, an asset of the wrong kind, and no asset of that
// name.
TEST_F(Localization, ATextBundleHandsOverItsLanguagesTextAsset) {
    helpers::LocalizationHelper& texts = Start("");
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "localization_bundle_test";
    std::filesystem::create_directories(folder / "files" / "texts");  // as the cache keeps a bundle
    // The German file lies in a subfolder and is still found as LocalizedText_de, so assets go by
    // file name without folder or extension. The French one has the right name but is a picture.
    const std::vector<std::string> files{"texts/LocalizedText_de.json", "LocalizedText_fr.png"};
    for (const std::string& file : files)
        std::ofstream(folder / "files" / file) << (file.ends_with(".json") ? R"({"HELLO": "Hallo"})" : "PNG");
    auto bundle = std::make_shared<stage::AssetBundle>("localized_text", folder, files, 1);

    std::vector<std::string> results;
    // Starts the load as a routine on the table and prefixes each answer, so that one list records
    // both the kind of answer and the order.
    auto load = [&](const std::string& code) {
        texts.StartRoutine(texts.LoadLocalizationAssetAsync(
            code, bundle, [&](std::string text) { results.push_back("text " + text); },
            [&](std::string message) { results.push_back("error " + message); }));
    };
    load("de");
    EXPECT_TRUE(results.empty());  // answered in a later frame
    stage.Tick(kFrame);
    // Both requests are under way before the single tick that answers them.
    load("fr");
    load("it");
    stage.Tick(kFrame);
    // Comparing the whole list also proves that each request was answered once and in the order it
    // was started.
    EXPECT_EQ(results, (std::vector<std::string>{
                           "text {\"HELLO\": \"Hallo\"}", "error Localization file was not a Text Asset.",
                           "error Asset Bundle asset does not exist: LocalizedText_it"}));
    std::filesystem::remove_all(folder);
}

// A helper with a font of its own uses that; one without takes the font of the
// ChineseLanguageHelper. Simplified and traditional locales are treated alike, and on a German
// device the labels' fonts stay unset.
TEST(ChineseFont, LabelsOnAChineseDeviceTakeTheirOwnOrTheSharedChineseFace) {
    const char* scene = R"({"objects": [
        {"name": "Chinese", "components": [
            {"type": "ChineseLanguageHelper", "fields": {"chineseFontAsset": {"family": "WenQuanYi Micro Hei"}}}]},
        {"name": "Shared", "components": [{"type": "Text"}, {"type": "ChineseFontHelper"}]},
        {"name": "Own", "components": [{"type": "Text"},
            {"type": "ChineseFontHelper", "fields": {"chineseFontAsset": {"file": "fonts/own.ttf"}}}]},
        {"name": "No Label", "components": [{"type": "ChineseFontHelper"}]}]})";
    for (const char* locale : {"zh_CN.UTF-8", "zh_TW.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        testing_support::LocaleGuard guard(locale);
        stage::Stage stage;
        std::size_t warnings = 0;
        stage.Log().ClearSinks();
        // The comparison adds 1 for a warning and 0 for any other level.
        stage.Log().AddSink([&warnings](const base::LogRecord& record) {
            warnings += record.level == base::LogLevel::Warning;
        });
        stage.GetContent().AddText("scenes/s.json", scene);
        stage.GetScenes().LoadNow("s");
        // Read straight after the load with no tick, so the fonts must be in place before the
        // first frame.
        const auto& shared = stage.Find("Shared")->GetComponent<stage::ui::Text>()->GetFont();
        const auto& own = stage.Find("Own")->GetComponent<stage::ui::Text>()->GetFont();
        if (std::string(locale).starts_with("zh")) {
            ASSERT_TRUE(shared && own);
            EXPECT_EQ(shared->family, "WenQuanYi Micro Hei");
            EXPECT_EQ(own->file, "fonts/own.ttf");
            EXPECT_EQ(warnings, 1u);  // the helper without a label
        } else {
            EXPECT_FALSE(shared || own);
            // Off a Chinese device even the helper without a label stays silent.
            EXPECT_EQ(warnings, 0u);
        }
    }
}

// The Chinese face the game ships with is installed and has Chinese characters.
TEST(ChineseFont, TheShippedChineseFaceHasChineseCharacters) {
    // The family name comes from the shipped scene, so a change of font there is tested here. The
    // face itself is looked up through the font library, and the machine running the test must
    // have it.
    stage::Stage stage(shipped_arena::Options());
    stage.GetScenes().LoadNow("localization_loader");
    helpers::ChineseLanguageHelper* chinese = helpers::ChineseLanguageHelper::Instance(stage);
    ASSERT_NE(chinese, nullptr);
    stage::ui::FontLibrary fonts;
    const stage::ui::FaceId face = fonts.FindFamily(chinese->GetChineseFont().family, "Regular");
    EXPECT_TRUE(fonts.HasGlyph(face, U'\u4E2D'));  // 中
    EXPECT_TRUE(fonts.HasGlyph(face, U'A'));
}

TEST(LocalizationAssetBundleDownloadHelper, BundleAddressesByMapType) {
    stage::Stage stage;
    stage.Get<stage::Storage>().GetPreferences().SetString(helpers::ContentEndpoint::LiveKey,
                                                           "https://host.example");
    stage.GetContent().AddText("scenes/s.json", R"({"objects": [{"name": "D", "components": [
        {"type": "LocalizationAssetBundleDownloadHelper"}]}]})");
    stage.GetScenes().LoadNow("s");
    auto& bundles = *stage.FindObjectOfType<helpers::LocalizationAssetBundleDownloadHelper>();
    EXPECT_EQ(bundles.GetDownloadUrl(MapTypeId::Free, "1.4.0", "map_3"),
              "https://host.example/maps/free/1.4.0/map_3/localization/free_map_3_localized_text");
    // None has no directory of its own: it shares the premium one.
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
    // A set, because the same hint may be used in several trees.
    std::set<std::string> keys;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(KESTRANE_CONTENT_DIR) /
                                                                "assets" / "trees")) {
        // In the search below, at is the position of the opening quote. For "GUIDANCE_X" with that
        // quote at 10, the closing one is at 21 and the key is the 21 - 10 - 1 = 10 characters
        // from 11 on.
        const std::string text =
            *stage.GetContent().ReadText("assets/trees/" + file.path().filename().string());
        // Every quoted GUIDANCE_ name is a hint key.
        for (std::size_t at = text.find("\"GUIDANCE_"); at != std::string::npos;
             at = text.find("\"GUIDANCE_", at + 1))
            keys.insert(text.substr(at + 1, text.find('"', at + 1) - at - 1));
    }
    // A lower bound, so that a search which finds no keys cannot pass by leaving the next loop
    // with nothing to check.
    EXPECT_GE(keys.size(), 10u);
    for (const std::string& name : keys)
        EXPECT_NE(texts->GetLocalizedValue(name), "Text not found") << name;
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
