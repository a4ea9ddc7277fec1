#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/memory_user_data_store.h"
#include "../../support/temp_folder.h"
#include "helpers/startup/startup_helper.h"
#include "helpers/startup/startup_run.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/connectivity_view_helper.h"
#include "services/analytics/analytics.h"
#include "stage/storage/preferences.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

constexpr float kFrame = 1.0f / 60;

/// One run of the game on the built content and the player's folders under `home`, with
/// the profile kept across loads as the profile stores keep it, on a store whose answer
/// the test gives (as a sign-in that works or fails gives it, sooner or later).
struct GameRun {
    explicit GameRun(const std::filesystem::path& home)
        : stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}) {
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        stage.Log().ClearSinks();
        stage.Log().AddSink([this](const base::LogRecord& record) {
            if (record.level == base::LogLevel::Error)
                errors.push_back(record.message);
        });
        stage.GetScenes().OnSceneLoaded.Add(
            [this](stage::Scene& scene, stage::LoadMode) { loads.push_back(scene.Name()); });
    }

    /// A profile kept across loads before the splash, as an earlier scene would leave it.
    void AddKeptProfile(bool firstRun) {
        stage::Object& profile = stage.CreateObject("Profile");
        store = &profile.AddComponent<profile_fakes::MemoryStore>();
        store->firstRun = firstRun;
        profile.AddComponent<helpers::UserDataHelper>();
        stage.KeepAcrossLoads(profile);
    }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(kFrame);
    }
    int Loads(const std::string& scene) const {
        return static_cast<int>(std::count(loads.begin(), loads.end(), scene));
    }
    int FunnelSteps() {
        std::ifstream file(stage.Get<services::Analytics>().File());
        std::string line;
        int steps = 0;
        while (std::getline(file, line))
            steps += line.find("\"main_menu\"") != std::string::npos;
        return steps;
    }

    stage::Stage stage;
    profile_fakes::MemoryStore* store = nullptr;
    std::vector<std::string> loads, errors;
};

TEST(StartupChain, FromTheSplashThroughTheLoaderAndPreloadToTheMainMenuOnAFirstRunAndLaterOnes) {
    // The store answers once the sign-in has: a working one after the cloud copy has been
    // read (a while), a failing one at once with the local copy.
    struct Case {
        bool firstRun;
        bool signInWorks;
    };
    testing_support::TempFolder home;
    for (const Case c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
        const bool firstRun = c.firstRun;
        SCOPED_TRACE(std::string(firstRun ? "first run" : "later run") +
                     (c.signInWorks ? ", signed in" : ", sign-in failed"));
        GameRun run(home.Path());
        run.AddKeptProfile(firstRun);
        run.stage.GetScenes().LoadNow("splash");
        run.Tick(30);
        EXPECT_EQ(run.Loads("localization_loader"), 0) << "the splash shows for a second";
        run.Tick(40);
        ASSERT_EQ(run.Loads("localization_loader"), 1);
        run.Tick(10);
        ASSERT_EQ(run.Loads("preload"), 1);
        EXPECT_FALSE(run.stage.GetScenes().IsLoaded("splash"));
        helpers::StartupHelper* startup = run.stage.FindObjectOfType<helpers::StartupHelper>();
        ASSERT_NE(startup, nullptr);
        EXPECT_TRUE(startup->IsActing());
        // The profile is still signing in: the start-up waits as long as that takes.
        run.Tick(c.signInWorks ? 120 : 1);
        EXPECT_EQ(run.Loads("main_menu_vr"), 0);
        EXPECT_EQ(run.stage.GetClock().TargetFrameRate(), 60);

        ASSERT_TRUE(run.store->loaded);
        EXPECT_TRUE(startup->BeaconInitialised());
        run.store->loaded();
        run.Tick(3);
        // The binary store reports again on a later sign-in answer: the menu opens once.
        run.store->loaded();
        run.Tick(10);
        EXPECT_EQ(run.Loads("main_menu_vr"), 1);
        EXPECT_TRUE(run.stage.GetScenes().IsLoaded("main_menu_vr"));
        EXPECT_FALSE(run.stage.GetScenes().IsLoaded("preload"));
        EXPECT_EQ(run.stage.Get<services::Analytics>().UserId(), "kestrane-player");
        EXPECT_EQ(run.stage.Get<services::Analytics>().UserProperty("sign_up_method"), "Google");
        EXPECT_EQ(run.stage.Get<services::Analytics>().SessionTimeout(), 1800);
        // The analytics file holds the first run's step, and the later run adds none.
        EXPECT_EQ(run.FunnelSteps(), 1);
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
}

/// A scene of our own: the start-up and the profile side by side, as "preload" holds
/// them, on a store that answers within its load, as the key-value store does.
constexpr const char* kSameScene = R"({"objects": [
  {"name": "Profile", "components": [{"type": "UserDataHelper"}, {"type": "AnswersAtOnce"}]},
  {"name": "Startup", "components": [{"type": "StartupHelper"}]}]})";

class AnswersAtOnce : public profile_fakes::MemoryStore {
public:
    static void Describe(stage::Schema<AnswersAtOnce>&) {}
    void Load(std::function<void()> done) override { done(); }
};
const bool answersRegistered = stage::RegisterComponent<AnswersAtOnce>("AnswersAtOnce");

TEST(StartupChain, AProfileThatLoadedBeforeTheStartUpCouldListenStillLeadsToTheMenu) {
    testing_support::TempFolder home;
    GameRun run(home.Path());
    run.stage.GetContent().AddText(
        "scenes/splash.json",
        R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScreenHelper"}]}]})");
    run.stage.GetContent().AddText("scenes/localization_loader.json", R"({"objects": []})");
    run.stage.GetContent().AddText("scenes/preload.json", kSameScene);
    run.stage.GetContent().AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
    run.stage.GetScenes().LoadNow("splash");
    run.Tick(70);
    run.stage.GetScenes().LoadNow("preload");
    run.Tick(5);
    EXPECT_EQ(run.Loads("main_menu_vr"), 1);
    EXPECT_FALSE(run.stage.GetScenes().IsLoaded("preload"));
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

TEST(StartupChain, WithoutTheSplashPreloadStaysABaseSceneAndWithoutAProfileTheStartUpStops) {
    testing_support::TempFolder home;
    {
        // Tools, tests and the battle flag load "preload" directly: no menu, no profile needed.
        GameRun run(home.Path());
        run.stage.GetContent().AddText("scenes/preload.json", R"({"objects": [
          {"name": "Startup", "components": [{"type": "StartupHelper"}]}]})");
        run.stage.GetScenes().LoadNow("preload");
        run.Tick(5);
        EXPECT_FALSE(run.stage.FindObjectOfType<helpers::StartupHelper>()->IsActing());
        EXPECT_TRUE(run.stage.GetScenes().IsLoaded("preload"));
        EXPECT_TRUE(run.errors.empty());
    }
    {
        GameRun run(home.Path());
        run.stage.GetContent().AddText("scenes/preload.json", R"({"objects": [
          {"name": "Startup", "components": [{"type": "StartupHelper"}]}]})");
        run.stage.Get<helpers::StartupRun>().MarkSplashShown();
        run.stage.GetScenes().LoadNow("preload");
        run.Tick(5);
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_NE(run.errors[0].find("The User Data Helper was not found in the scene."), std::string::npos);
        EXPECT_EQ(run.Loads("main_menu_vr"), 0);
    }
}

TEST(StartupChain, AnalyticsThatCannotKeepEventsAreLoggedAndTheMenuStillOpens) {
    testing_support::TempFolder home;
    GameRun run(home.Path());
    // A file where the data folder should be: the analytics cannot make their folder.
    std::ofstream(home / "data") << "not a folder";
    run.stage.GetContent().AddText(
        "scenes/splash.json",
        R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScreenHelper"}]}]})");
    run.stage.GetContent().AddText("scenes/preload.json", kSameScene);
    run.stage.GetContent().AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
    run.stage.GetScenes().LoadNow("splash");
    run.Tick(2);
    run.stage.GetScenes().LoadNow("preload");
    run.Tick(5);
    helpers::StartupHelper* startup = run.stage.FindObjectOfType<helpers::StartupHelper>();
    EXPECT_EQ(run.Loads("main_menu_vr"), 1);
    ASSERT_FALSE(run.errors.empty());
    EXPECT_NE(run.errors[0].find("Could not resolve all Beacon dependencies: "), std::string::npos)
        << run.errors[0];
    (void)startup;
}

TEST(StartupChain, TheConnectivityProbeShowsTheNoConnectionPanelAndItsRetryOpensTheMenuOnce) {
    testing_support::TempFolder home;
    GameRun run(home.Path());
    run.AddKeptProfile(false);
    run.stage.GetScenes().LoadNow("splash");
    run.Tick(80);
    ASSERT_TRUE(run.stage.GetScenes().IsLoaded("preload"));
    auto* panel = run.stage.FindObjectOfType<ConnectivityViewHelper>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()) << "hidden until a probe fails";

    // A content host that is not there: the panel shows, and the start-up goes on waiting.
    stage::Preferences& preferences = run.stage.Get<stage::Storage>().GetPreferences();
    preferences.SetString("content_endpoint", "file://" + (home / "no host").string());
    auto* startup = run.stage.FindObjectOfType<helpers::StartupHelper>();
    startup->CheckConnectivity();
    run.Tick(5);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(run.Loads("main_menu_vr"), 0);

    // Back on the packaged host, the panel's Try again button reaches it and opens the menu;
    // the profile's later answer does not open it again.
    preferences.DeleteKey("content_endpoint");
    stage::Object* retry = run.stage.Find("No Connection/Panel/Dialog/Retry Button");
    ASSERT_NE(retry, nullptr);
    retry->GetComponent<stage::ui::Button>()->OnClick({});
    run.Tick(10);
    EXPECT_EQ(run.Loads("main_menu_vr"), 1);
    EXPECT_FALSE(run.stage.GetScenes().IsLoaded("preload"));
    run.store->loaded();
    run.Tick(10);
    EXPECT_EQ(run.Loads("main_menu_vr"), 1);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
