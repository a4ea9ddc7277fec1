/*
 * Checks how bundle addresses are built and how bundles are fetched, versioned, cached, used and
 * released. The fixture joins a downloader on a stage to a loopback server: a test sets the canned
 * answers, starts a download, then ticks server and stage together until a completion counter
 * moves. The tests after the fixture's run without that server; there the stage's content root
 * supplies the bundles, and scenes added as JSON text wire up the components. Downloads finish
 * over several frames, so a result is read after a bounded loop of ticks and not straight after
 * the start.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../stage/web/test_http_server.h"
#include "../../support/temp_folder.h"
#include "base/atomic_file.h"
#include "core/bundles/asset_bundle_download_controller.h"
#include "helpers/bundles/asset_bundle_download_helper.h"
#include "helpers/bundles/common_assets_download_helper.h"
#include "helpers/bundles/content_endpoint.h"
#include "helpers/bundles/map_asset_bundle_download_helper.h"
#include "helpers/bundles/map_asset_bundle_download_helpers.h"
#include "helpers/bundles/map_preview_download_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/bundles/bundles.h"
#include "stage/storage/storage.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using testing_support::TestHttpServer;
using varnholt::kestrane::core::AssetBundleDownloadController;
using varnholt::kestrane::core::MapTypeId;

namespace {

// A fixed step, so that tick counts stand for stage time: 60 ticks are one second.
constexpr float kFrame = 1.0f / 60;

// Builds an archive at the given path and returns its bytes, so one call serves both the tests
// that send a bundle over HTTP and those that need the file on disk.
std::string Zip(const std::filesystem::path& file,
                const std::vector<std::pair<std::string, std::string>>& members) {
    int error = 0;
    // Truncating starts from an empty archive even when the path already holds one, so no old
    // members are carried over.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The sources point into the strings of the list without copying them, and libzip reads them
    // when the archive is closed. The strings must therefore stay unchanged until the close.
    for (const auto& [name, bytes] : members)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    // The close writes the file, so the read below has to come after it.
    zip_close(archive);
    return *base::ReadFile(file);
}

// The flag picks the host: false gives the live address, which is the second constructor argument,
// and true gives the dev address, the first.
TEST(BundleAddresses, FollowTheHostsLayoutByTypePlatformAndVersion) {
    const AssetBundleDownloadController addresses("http://dev", "http://live");
    EXPECT_EQ(addresses.GetMapAssetURL(false, "1.4.0", MapTypeId::Free, "map_3", "map_3"),
              "http://live/maps/free/android/1.4.0/map_3/free_map_3");
    EXPECT_EQ(addresses.GetMapAssetDirectory(true, "1.4.0", MapTypeId::Free, "map_3"),
              "http://dev/maps/free/android/1.4.0/map_3");
    // A map type of None lands in the premium folder and gets the premium file prefix.
    EXPECT_EQ(addresses.GetMapPreviewAssetURL(false, "1.4.0", MapTypeId::None, "map_previews"),
              "http://live/maps/premium/android/1.4.0/previews/premium_map_previews");
    // Localized text has no platform folder: the version follows the type directly, where the
    // bundle addresses have android between them.
    EXPECT_EQ(
        addresses.GetMapLocalizationURL(false, "1.4.0", MapTypeId::Premium, "map_3", "map_3_localized_text"),
        "http://live/maps/premium/1.4.0/map_3/localization/premium_map_3_localized_text");
    EXPECT_EQ(addresses.GetGameLocalizationURL(false, "localized_text"),
              "http://live/localization/localized_text");
}

/// A downloader on a stage whose content endpoint is a test server on loopback.
class Downloader : public ::testing::Test {
protected:
    // The handler captures the fixture and reads members declared after the server. That holds
    // because no request is made until a test starts a download, when the whole fixture is built.
    Downloader() : server([this](const TestHttpServer::Request& r) { return Answer(r); }) {
        // The download cache lies in the test's own folder, so it starts empty. The counts of
        // bundle requests depend on that.
        stage.Get<stage::Storage>().SetFolders(
            {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
        // The live address is set before the downloader is created below, and its requests then
        // arrive at the test server.
        stage.Get<stage::Storage>().GetPreferences().SetString(helpers::ContentEndpoint::LiveKey,
                                                               server.Url(""));
        stage.Log().ClearSinks();
        // Errors and warnings are kept apart, because a version file that cannot be used must warn
        // while the download itself still succeeds without an error.
        stage.Log().AddSink([this](const base::LogRecord& record) {
            if (record.level == base::LogLevel::Error)
                errors.push_back(record.message);
            if (record.level == base::LogLevel::Warning)
                warnings.push_back(record.message);
        });
        // The default bundle has a map scene and its root scene. Tests that need other contents
        // replace it before they start the download.
        bundle = Zip(folder / "map.zip", {{"scenes/map_3.json", "{}"}, {"scenes/map_3_root.json", "{}"}});
        stage::Object& object = stage.CreateObject("Map 3");
        // No map type is set on the component, and its requests go to the premium folder, which is
        // the name the server answers to.
        map = &object.AddComponent<helpers::MapAssetBundleDownloadHelper>();
        map->OnDownloadStarted().Add([this] { ++started; });
        map->OnDownloadComplete().Add([this] { ++completed; });
    }

    // Picks the answer by the end of the path and reads the fixture's fields at that moment, so a
    // test may change them between downloads. A path it does not know gets a 404, which is how a
    // failed transfer is produced.
    TestHttpServer::Response Answer(const TestHttpServer::Request& request) {
        if (request.path.ends_with("/AssetBundleVersion.json"))
            return versionFile;
        if (request.path.ends_with("/premium_map_3"))
            return {.body = bundle, .hold = holdBundle};
        return {.status = 404};
    }

    // The fallback is the version to use when the version file gives none; a valid version file
    // overrides it.
    void Start(int fallbackVersion) {
        map->StartDownload(map->GetDownloadUrl("map_3"), map->GetAssetVersionDirectory("map_3"),
                           fallbackVersion);
    }
    // Server and stage advance in turn, one step of each per frame, so a request made in one frame
    // can be served in a later one.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            server.Poll(1);
            stage.Tick(kFrame);
        }
    }
    // The count is a running total for the fixture, so a second download waits for 2 and not for
    // 1. After 5000 frames it gives up and returns false, so a download that never completes fails
    // the test instead of hanging it.
    bool TickUntilComplete(int count) {
        for (int i = 0; i < 5000 && completed < count; ++i)
            Tick(1);
        return completed >= count;
    }
    // Counts the bundle transfers that reached the server; a bundle served from the cache adds
    // nothing here.
    int BundleRequests() const {
        int n = 0;
        for (const auto& request : server.Received())
            n += request.path.ends_with("/premium_map_3");
        return n;
    }

    // Declared first and so destroyed last, after the stage and the server that work with its
    // files.
    testing_support::TempFolder folder;
    stage::Stage stage;
    TestHttpServer server;
    // Stands for a host without a version file, so a test that leaves it alone gets the version it
    // passes to Start.
    TestHttpServer::Response versionFile{.status = 404};
    std::string bundle;
    bool holdBundle = false;
    // Set in the constructor; the component belongs to its object on the stage, not to the
    // fixture.
    helpers::MapAssetBundleDownloadHelper* map = nullptr;
    int started = 0, completed = 0;
    std::vector<std::string> errors, warnings;
};

// The caller offers version 1 and the file says 7, so 7 is requested. The second start finds
// version 7 in the cache and still reports completion.
TEST_F(Downloader, TheVersionFileChoosesTheVersionAndACachedOneIsServedWithoutTraffic) {
    versionFile = {.body = R"({"Version": 7, "MinAppVersion": 3})"};
    EXPECT_EQ(map->GetDownloadProgress(), 0.0f);
    Start(1);
    ASSERT_TRUE(TickUntilComplete(1));
    EXPECT_EQ(map->RequestedVersion(), 7);
    ASSERT_NE(map->GetAssetBundle(), nullptr) << (errors.empty() ? std::string("no error") : errors.back());
    // The root scene comes back as its full path in the bundle. With these two scenes the plain
    // scene lookup throws, whereas the bundle with one scene in the next test yields the bare name
    // map_3.
    EXPECT_EQ(map->GetMapRootScenePath(), "scenes/map_3_root.json");
    EXPECT_THROW(map->GetMapScenePath(), helpers::KestraneException);
    // Progress reads 0 after completion as well as before the start, so it cannot be used to tell
    // whether a download is done.
    EXPECT_EQ(map->GetDownloadProgress(), 0.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(BundleRequests(), 1);
    // The version file is the first thing asked for, because the version has to be known before
    // the bundle is looked up.
    EXPECT_EQ(server.Received().front().path,
              "/maps/premium/android/" + helpers::ApplicationVersion() + "/map_3/AssetBundleVersion.json");

    Start(1);
    ASSERT_TRUE(TickUntilComplete(2));
    EXPECT_EQ(BundleRequests(), 1) << "version 7 came from the cache";
    EXPECT_NE(map->GetAssetBundle(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Downloader, TheMapsSceneLoadsFromItsBundleWhileTheBundleIsHeld) {
    // Replaced before the start, because the server sends whatever the fixture holds when the
    // request comes. With a single scene inside, the scene lookup has one answer.
    bundle = Zip(folder / "one.zip", {{"scenes/map_3.json", R"({"objects": [{"name": "Hill"}]})"}});
    Start(1);
    ASSERT_TRUE(TickUntilComplete(1));
    ASSERT_EQ(map->GetMapScenePath(), "map_3");
    EXPECT_FALSE(stage.GetContent().Exists("scenes/map_3_root.json")) << "only the bundle's members";
    // Beside the downloader's scene, which a single load would close, downloader and all.
    stage.GetScenes().LoadNow(map->GetMapScenePath(), stage::LoadMode::Additive);
    EXPECT_NE(stage.Find("Hill"), nullptr);

    // Unloaded, the bundle no longer serves the scene.
    map->TryUnload();
    // The same name that loaded above now fails, which shows that the scene came from the bundle
    // and was not left behind in the content.
    EXPECT_THROW(stage.GetScenes().LoadNow("map_3", stage::LoadMode::Additive), stage::SceneError);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A missing file is an ordinary case and stays silent. A file that is there but unusable warns: a
// string in place of the number, text that is not JSON, and 99999999999, which is beyond the
// 2147483647 of a 32-bit integer.
TEST_F(Downloader, AMissingOrMalformedVersionFileFallsBackToTheCallersVersion) {
    struct Case {
        TestHttpServer::Response file;
        bool warned;
    };
    for (const Case& c :
         {Case{{.status = 404}, false}, Case{{.body = "{\"Version\": \"seven\"}"}, true},
          Case{{.body = "not json"}, true}, Case{{.body = "{\"Version\": 99999999999}"}, true}}) {
        SCOPED_TRACE(c.file.body);
        versionFile = c.file;
        warnings.clear();
        // The fixture is shared by the four cases, so completions add up and each case waits for
        // one more than it began with. The warnings are cleared for the same reason.
        const int before = completed;
        Start(4);
        ASSERT_TRUE(TickUntilComplete(before + 1));
        EXPECT_EQ(map->RequestedVersion(), 4);
        EXPECT_NE(map->GetAssetBundle(), nullptr);
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
    }
}

TEST_F(Downloader, ASecondStartDuringTheVersionReadIsIgnoredAndOneDuringTheTransferOnlyReportsStarted) {
    // Held back until Release, which keeps the downloader in its version read while the second
    // start arrives.
    versionFile = {.body = R"({"Version": 2})", .hold = true};
    Start(1);
    Tick(3);
    EXPECT_TRUE(map->IsReadingVersion());
    Start(1);
    // The version answers; the bundle's transfer is held: a start now only reports it.
    holdBundle = true;
    server.Release();
    // Waits for the bundle request to reach the server, so that the next start falls within the
    // transfer.
    for (int i = 0; i < 500 && BundleRequests() == 0; ++i)
        Tick(1);
    // Still 1, so the start made during the version read raised nothing.
    ASSERT_EQ(started, 1);
    Start(1);
    EXPECT_EQ(started, 2);
    server.Release();
    ASSERT_TRUE(TickUntilComplete(1));
    // Ten more frames give a second completion time to show itself, if the extra starts had queued
    // one.
    Tick(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(BundleRequests(), 1);
    EXPECT_EQ(map->RequestedVersion(), 2);
    int versionReads = 0;
    for (const auto& request : server.Received())
        versionReads += request.path.ends_with("AssetBundleVersion.json");
    EXPECT_EQ(versionReads, 1);
}

TEST_F(Downloader, AFailedDownloadStillCompletesWithNoBundleAndTheCommonAssetsSayWhatIsMissing) {
    bundle.clear();
    // Neither address has an answer: the version file gives the default 404 and falls back to 1,
    // and the bundle's path does not end in premium_map_3, so it gets a 404 too.
    map->StartDownload(server.Url("/maps/free/android/x/map_9/free_map_9"), server.Url("/none"), 1);
    // Completion is raised for a failure as well, so a listener must check for a null bundle
    // before using it.
    ASSERT_TRUE(TickUntilComplete(1));
    EXPECT_EQ(map->GetAssetBundle(), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("WWW download had an error: "), std::string::npos);
    EXPECT_THROW(map->GetMapScenePath(), helpers::KestraneException);

    // The common bundle names a downloader whose bundle never loaded: asking for a template
    // logs and gives nothing rather than failing on the missing bundle.
    errors.clear();
    // One object carries both components, and the field finds the downloader by the object's name,
    // here its own.
    stage.GetContent().AddText("scenes/common.json", R"({"objects": [{"name": "Common", "components": [
        {"type": "AssetBundleDownloadHelper"}, {"type": "CommonAssetsDownloadHelper",
         "fields": {"assetBundleDownloadHelper": "Common"}}]}]})");
    stage.GetScenes().LoadNow("common", stage::LoadMode::Additive);
    Tick(5);
    auto* common = stage.FindObjectOfType<helpers::CommonAssetsDownloadHelper>();
    ASSERT_NE(common, nullptr);
    EXPECT_FALSE(common->LoadAsset("units/Rifleman").has_value());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Asset - units/Rifleman - not found in asset bundle: "), std::string::npos);
}

// No server address is set in this test: the bundle comes from the content directory of the build.
TEST(CommonAssets, ThePackagedCommonBundleHandsOutTheTemplatesOffline) {
    testing_support::TempFolder folder;
    stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
    stage.Get<stage::Storage>().SetFolders(
        {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
    stage.GetContent().AddText("scenes/common.json", R"({"objects": [{"name": "Common", "components": [
        {"type": "AssetBundleDownloadHelper"}, {"type": "CommonAssetsDownloadHelper",
         "fields": {"assetBundleDownloadHelper": "Common"}}]}]})");
    stage.GetScenes().LoadNow("common");
    auto* common = stage.FindObjectOfType<helpers::CommonAssetsDownloadHelper>();
    for (int i = 0; i < 50 && !common->DownloadComplete(); ++i)
        stage.Tick(kFrame);
    ASSERT_TRUE(common->DownloadComplete());
    const auto rifleman = common->LoadAsset("units/Rifleman");
    ASSERT_TRUE(rifleman.has_value());
    // A template name such as units/Rifleman stands for templates/units/Rifleman.json, and the
    // bundle's copy must match the loose file exactly.
    EXPECT_EQ(*rifleman, *stage.GetContent().ReadText("templates/units/Rifleman.json"));
}

TEST(CommonAssets, TheBundlesTemplatesAreMadeByNameWhileItIsHeld) {
    testing_support::TempFolder folder;
    // The folders must exist first, because libzip does not create them when it writes the
    // archive.
    std::filesystem::create_directories(folder / "bundles/AssetBundles/android");
    Zip(folder / "bundles/AssetBundles/android/common.zip",
        {{"templates/units/Scout.json", R"({"object": {"name": "Scout"}})"}});
    stage::Stage stage({.contentRoot = folder.Path()});
    stage.Get<stage::Storage>().SetFolders(
        {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
    stage.GetContent().AddText("scenes/common.json", R"({"objects": [{"name": "Common", "components": [
        {"type": "AssetBundleDownloadHelper"}, {"type": "CommonAssetsDownloadHelper",
         "fields": {"assetBundleDownloadHelper": "Common"}}]}]})");
    stage.GetScenes().LoadNow("common");
    auto* common = stage.FindObjectOfType<helpers::CommonAssetsDownloadHelper>();
    for (int i = 0; i < 50 && !common->DownloadComplete(); ++i)
        stage.Tick(kFrame);
    ASSERT_TRUE(common->DownloadComplete());
    EXPECT_TRUE(common->LoadAsset("units/Scout").has_value());
    // Scout exists nowhere but in the archive, so making it by name proves that the held bundle
    // serves templates to the stage.
    EXPECT_EQ(stage.Instantiate("units/Scout").Name(), "Scout");

    // The component goes with its bundle, and the bundle's templates with it.
    stage.Destroy(common->Owner());
    stage.Tick(kFrame);
    EXPECT_THROW(stage.Instantiate("units/Scout"), stage::SceneError);
}

TEST(MapBundles, ThePackagedHostServesTheShippedMapsAndTheMenuReleasesThem) {
    testing_support::TempFolder folder;
    stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
    stage.Get<stage::Storage>().SetFolders(
        {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
    // The map type is written as a number: the entry with 0 is found below as Free and not as
    // Premium.
    stage.GetContent().AddText("scenes/register.json", R"({"objects": [{"name": "Maps",
        "components": [{"type": "MapAssetBundleDownloadHelpers"}],
        "children": [{"name": "Forest", "components": [{"type": "MapAssetBundleDownloadHelper",
                                                        "fields": {"mapTypeId": 0, "mapSelectorIndex": 0}}]}]}]})");
    // An empty scene is enough, because it is the loading of a scene with this name that makes the
    // map downloaders let go.
    stage.GetContent().AddText("scenes/main_menu_vr.json", R"({"objects": []})");
    stage.GetScenes().LoadNow("register");
    auto* maps = helpers::MapAssetBundleDownloadHelpers::Instance(stage);
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->FindByMapSelectorIndex(MapTypeId::Premium, 0), nullptr);
    helpers::MapAssetBundleDownloadHelper* forest = maps->FindByMapSelectorIndex(MapTypeId::Free, 0);
    ASSERT_NE(forest, nullptr);
    int completed = 0;
    forest->OnDownloadComplete().Add([&] { ++completed; });
    forest->StartDownload(forest->GetDownloadUrl("map_forest"),
                          forest->GetAssetVersionDirectory("map_forest"), 1);
    for (int i = 0; i < 100 && completed == 0; ++i)
        stage.Tick(kFrame);
    ASSERT_NE(forest->GetAssetBundle(), nullptr);
    EXPECT_EQ(forest->GetMapScenePath(), "map_forest");
    EXPECT_EQ(forest->GetAssetBundle()->Read("scenes/map_forest.json"),
              stage.GetContent().ReadText("scenes/map_forest.json"));

    // The free maps' preview bundle from the same host, by its type's folder.
    stage::Object& previewObject = stage.CreateObject("Previews");
    auto& previews = previewObject.AddComponent<helpers::MapPreviewDownloadHelper>();
    int previewsDone = 0;
    previews.OnDownloadComplete().Add([&] { ++previewsDone; });
    // The previews are addressed by map type alone, with no map name, and the bundle's name
    // carries the type as its prefix.
    previews.StartDownload(previews.GetDownloadUrl(MapTypeId::Free),
                           previews.GetAssetVersionDirectory(MapTypeId::Free), 1);
    for (int i = 0; i < 100 && previewsDone == 0; ++i)
        stage.Tick(kFrame);
    ASSERT_NE(previews.GetAssetBundle(), nullptr);
    EXPECT_EQ(previews.GetAssetBundle()->Name(), "free_map_previews");
    // Its scene holds one record per free map, read through the records' interface.
    const auto records = previews.LoadPreviewRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetMapSceneName(), "map_forest");
    EXPECT_EQ(records[0]->GetMapTitle(), "Forest");
    EXPECT_EQ(records[0]->GetMapType(), MapTypeId::Free);
    EXPECT_EQ(records[0]->GetMapPreviewBytes().size(), 3u) << "a picture of each arena";
    EXPECT_EQ(previews.LoadPreviewRecords().size(), 1u) << "the records' scene is loaded once";

    // A second owner keeps the bundle object alive after the downloader drops it, so the last
    // check can tell that it was really unloaded and not merely forgotten.
    std::shared_ptr<stage::AssetBundle> held = forest->GetAssetBundle();
    // Additive, so that the registered maps stay on the stage and can still be asked for their
    // bundle.
    stage.GetScenes().LoadNow("main_menu_vr", stage::LoadMode::Additive);
    EXPECT_EQ(forest->GetAssetBundle(), nullptr);
    EXPECT_FALSE(held->IsLoaded());
}

}  // namespace
