// The two profile stores side by side: what a new profile reads as, what each change
// leaves, which events they raise, and what the next run finds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "helpers/user_data/binary_user_data_helper.h"
#include "helpers/user_data/memory_profile.h"
#include "helpers/user_data/player_prefs_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/storage.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "support/sign_in_fakes.h"
#include "support/temp_folder.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::MapTypeId;

// The test parameter: it picks the store component in Game and the expected column in Case.
enum class Kind { KeyValue, Binary };

/// One run of the game: a stage over the shared folders with a profile on one store.
struct Game {
    // The folders are set before any component exists, so that the store works under `home` from
    // its first access. The store component then goes on the object before the UserDataHelper that
    // uses it.
    Game(Kind kind, const testing_support::TempFolder& home) {
        // Clearing the sinks does not stop the log from collecting: the tests still read Errors()
        // afterwards.
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        stage::Object& platform = stage.CreateObject("Platform");
        signIn = &platform.AddComponent<sign_in_fakes::SignIn>();
        stage::Object& object = stage.CreateObject("Profile");
        if (kind == Kind::KeyValue)
            object.AddComponent<helpers::PlayerPrefsUserDataHelper>();
        else
            object.AddComponent<helpers::BinaryUserDataHelper>();
        profile = &object.AddComponent<helpers::UserDataHelper>();
        // Six change events share one counter, so a test can tell how many were raised but not
        // which. OnCampaignUnlocked is not counted.
        for (auto* event : {&profile->OnExperienceTierChanged, &profile->OnCommandPointsValueChanged,
                            &profile->OnCampaignGamesWonChanged, &profile->OnMatchGamesWonChanged,
                            &profile->OnTotalShotsFiredChanged, &profile->OnPVPCurrencyChanged})
            event->Add([this] { ++events; });
        profile->OnUserDataLoadComplete.Add([this] { ++loads; });
        // Comes last because the binary store reports its load in response to this answer; the
        // `loads` listener has to be in place by then.
        signIn->Answer(false);  // the player goes on without the platform
    }
    // Owns the components that the two pointers below refer to. Destroying it with the Game is
    // what ends a run, and the tests that start a second run rely on that.
    stage::Stage stage;
    sign_in_fakes::SignIn* signIn = nullptr;
    helpers::UserDataHelper* profile = nullptr;
    int events = 0;
    int loads = 0;
};

// One row of the table: `act` changes a fresh profile, `read` turns the result into text, and the
// two strings say what each store must give.
struct Case {
    const char* what;
    std::function<void(helpers::UserDataHelper&)> act;
    // What each store reads back, as text so one table holds numbers and flags.
    std::function<std::string(helpers::UserDataHelper&)> read;
    std::string keyValue;
    std::string binary;
};

// One digit per flag, in the order app, lobby, room, hidden channel names. "1110" means that all
// three chats are shown and the names are not hidden.
std::string Chat(const helpers::UserChatSettings& c) {
    return std::to_string(c.ShowAppChat) + std::to_string(c.ShowLobbyChat) + std::to_string(c.ShowRoomChat) +
           std::to_string(c.HideChannelNames);
}

const std::vector<Case>& Cases() {
    auto none = [](helpers::UserDataHelper&) {};
    // Built on the first call and reused. Each std::function holds its own copy of `none`, so the
    // local may go out of scope.
    static const std::vector<Case> cases = {
        {"new profile: currency", none, [](auto& p) { return std::to_string(p.GetPVPCurrencyValue()); },
         "100", "25"},
        {"new profile: tier", none, [](auto& p) { return std::to_string(p.GetExperienceTier()); }, "0", "-1"},
        {"new profile: chat flags", none, [](auto& p) { return Chat(p.GetUserChatSettings()); }, "1111",
         "1110"},
        {"new profile: a funnel never marked", none,
         [](auto& p) { return std::to_string(p.GetFunnelComplete("onboarding")); }, "1", "0"},
        {"new profile: first run, points, maps", none,
         [](auto& p) {
             // The digits are separate answers, not a number: "100" is a first run (1), no points
             // (0) and a locked map (0).
             return std::to_string(p.IsFirstRun()) + std::to_string(p.GetExperiencePoints()) +
                    std::to_string(p.MapIsUnlocked(0, MapTypeId::Free));
         },
         "100", "100"},
        {"subtracting more currency than there is", [](auto& p) { p.SubtractPVPCurrency(150); },
         [](auto& p) { return std::to_string(p.GetPVPCurrencyValue()); }, "-50", "0"},
        {"spending more command points than there are",
         [](auto& p) {
             // Command points go below zero in both stores: 20 - 30 = -10. Currency differs in the
             // row above: the key-value store goes from 100 to -50, while the binary store starts
             // at 25 and stops at 0.
             p.AddCommandPointsValue(20);
             p.AddCommandPointsValue(-30);
         },
         [](auto& p) { return std::to_string(p.GetCommandPointsValue()); }, "-10", "-10"},
        {"unlocking a premium map leaves the free one locked",
         [](auto& p) { p.UnlockMap(3, MapTypeId::Premium); },
         [](auto& p) {
             return std::to_string(p.MapIsUnlocked(3, MapTypeId::Premium)) +
                    std::to_string(p.MapIsUnlocked(3, MapTypeId::Free));
         },
         "10", "10"},
        {"storing progress: the other map type stays at 0, the map unlocks only in the binary store",
         [](auto& p) { p.SetCurrentMapMission(1, 4, MapTypeId::Free); },
         [](auto& p) {
             // "401" reads as free progress 4, premium progress 0, free map unlocked; the
             // key-value store ends in 0 because storing progress there unlocks nothing.
             return std::to_string(p.GetCurrentMapMission(1, MapTypeId::Free)) +
                    std::to_string(p.GetCurrentMapMission(1, MapTypeId::Premium)) +
                    std::to_string(p.MapIsUnlocked(1, MapTypeId::Free));
         },
         "400", "401"},
        {"unlocking a map keeps its progress",
         [](auto& p) {
             // Progress is stored first so that an unlock which reset it would show up as "01"
             // instead of "31". In the binary store this line has already unlocked the map, so
             // there the next call unlocks it a second time.
             p.SetCurrentMapMission(2, 3, MapTypeId::Free);
             p.UnlockMap(2, MapTypeId::Free);
         },
         [](auto& p) {
             return std::to_string(p.GetCurrentMapMission(2, MapTypeId::Free)) +
                    std::to_string(p.MapIsUnlocked(2, MapTypeId::Free));
         },
         "31", "31"},
        {"high scores are kept per map type",
         [](auto& p) { p.SaveMissionHighScore(0, 3, 77, MapTypeId::Free); },
         [](auto& p) {
             // The slash keeps the scores apart, since unlike the one-digit values in other rows
             // they can have several digits.
             return std::to_string(p.GetMissionHighScore(0, 3, MapTypeId::Free)) + "/" +
                    std::to_string(p.GetMissionHighScore(0, 3, MapTypeId::Premium));
         },
         "77/0", "77/0"},
        {"counters, tutorial and chat",
         [](auto& p) {
             p.IncrementCampaignGamesWon();
             p.IncrementMatchGamesWon();
             p.IncrementMatchGamesWon();
             p.IncrementTotalShotsFired();
             p.CompleteTutorial(0);
             p.SetFunnelComplete("onboarding");
             // Flags not named here end up false, so Chat gives "0101". The whole row reads 1
             // campaign win, 2 match wins, 1 shot, tutorial 1, funnel 1, then those four digits.
             p.SetUserChatSettings({.ShowLobbyChat = true, .HideChannelNames = true});
         },
         [](auto& p) {
             return std::to_string(p.GetCampaignGamesWon()) + std::to_string(p.GetMatchGamesWon()) +
                    std::to_string(p.GetTotaShotsFired()) + std::to_string(p.GetCurrentTutorial()) +
                    std::to_string(p.GetFunnelComplete("onboarding")) + Chat(p.GetUserChatSettings());
         },
         "121110101", "121110101"},
    };
    return cases;
}

class Stores : public testing::TestWithParam<Kind> {};

TEST_P(Stores, TheirCasesAsTheTableSays) {
    for (const Case& c : Cases()) {
        // A new folder and a new run for each row, so no row sees another's changes. `home` is
        // declared before `run` and so outlives it, which keeps the folder there while the stage
        // shuts down.
        testing_support::TempFolder home;
        Game run(GetParam(), home);
        c.act(*run.profile);
        EXPECT_EQ(c.read(*run.profile), GetParam() == Kind::KeyValue ? c.keyValue : c.binary) << c.what;
        EXPECT_TRUE(run.stage.Log().Errors().empty()) << c.what;
    }
}

TEST_P(Stores, EventsComeOnlyFromTheBinaryStore) {
    testing_support::TempFolder home;
    Game run(GetParam(), home);
    // The binary store reports its load when the sign-in answers; the key-value store
    // reported it when enabled, before anyone could listen.
    EXPECT_EQ(run.loads, GetParam() == Kind::Binary ? 1 : 0);
    // True for both stores, although only the binary store's load was heard: a late listener
    // should ask HasLoaded rather than wait for the event.
    EXPECT_TRUE(run.profile->HasLoaded());
    helpers::UserDataHelper& p = *run.profile;
    // Seven changes over six events, as currency changes twice. The key-value store makes the same
    // changes and raises none.
    p.SetExperienceTier(2);
    p.AddCommandPointsValue(5);
    p.IncrementCampaignGamesWon();
    p.IncrementMatchGamesWon();
    p.IncrementTotalShotsFired();
    p.AddPVPCurrency(1);
    p.SubtractPVPCurrency(1);
    EXPECT_EQ(run.events, GetParam() == Kind::Binary ? 7 : 0);
}

TEST_P(Stores, TheNextRunFindsTheProfileAndItIsNoLongerTheFirst) {
    testing_support::TempFolder home;
    {
        // The inner scope matters: closing it destroys the stage, and only then has the first run
        // ended for the second Game below.
        Game run(GetParam(), home);
        EXPECT_TRUE(run.profile->IsFirstRun());
        // Larger than 32 bits can hold, so a store that narrowed experience points would fail
        // here.
        run.profile->AddExperiencePoints(1234567890123);
        run.profile->SetExperienceTier(3);
        run.profile->SetCurrentMapMission(1, 4, MapTypeId::Premium);
        run.profile->SaveMissionHighScore(1, 0, 950, MapTypeId::Premium);
        run.profile->SetUserChatSettings({.ShowAppChat = true});
        run.stage.Tick(1.0f / 60);
    }  // the game quits: the binary store saves, the key-value store ends the first run
    // The same `home` as before, so everything read below has to come from the files of the first
    // run.
    Game next(GetParam(), home);
    helpers::UserDataHelper& p = *next.profile;
    EXPECT_FALSE(p.IsFirstRun());
    EXPECT_EQ(p.GetExperiencePoints(), 1234567890123);
    EXPECT_EQ(p.GetExperienceTier(), 3);
    EXPECT_EQ(p.GetCurrentMapMission(1, MapTypeId::Premium), 4);
    EXPECT_EQ(p.GetMissionHighScore(1, 0, MapTypeId::Premium), 950);
    EXPECT_EQ(Chat(p.GetUserChatSettings()), "1000");
    EXPECT_TRUE(next.stage.Log().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothStores, Stores, testing::Values(Kind::KeyValue, Kind::Binary),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return info.param == Kind::KeyValue ? "KeyValue" : "Binary";
                         });

// The key-value store's own keys: their texts are what earlier installs have stored.
TEST(KeyValueStore, WritesTheKeysByTheirStoredNames) {
    testing_support::TempFolder home;
    Game run(Kind::KeyValue, home);
    helpers::UserDataHelper& p = *run.profile;
    p.UnlockMap(3, MapTypeId::Premium);
    p.UnlockMap(0, MapTypeId::None);
    p.SetCurrentMapMission(1, 4, MapTypeId::Free);
    p.SaveMissionHighScore(1, 0, 9, MapTypeId::Premium);
    p.SetFunnelComplete("onboarding");
    p.IncrementCampaignGamesWon();
    p.AddCommandPointsValue(-10);
    p.SetUserChatSettings({.ShowRoomChat = true});
    // Read while the run is still going: these values are in the preferences at once, without
    // waiting for the game to quit.
    const stage::Preferences& prefs = run.stage.Get<stage::Storage>().GetPreferences();
    EXPECT_EQ(prefs.GetInt("premium_campaign_3"), 1);
    EXPECT_EQ(prefs.GetInt("premium_campaign_0"), 1);  // a map type of None counts as premium
    EXPECT_EQ(prefs.GetInt("campaign_1_mission"), 4);
    EXPECT_EQ(prefs.GetInt("premium_mission_high_score_1_0"), 9);
    // The fallback of 0 makes sure the 1 was really written; through the profile, this store reads
    // even an unmarked funnel as 1.
    EXPECT_EQ(prefs.GetInt("funnel_track_complete_onboarding", 0), 1);
    // The key has to stay spelled exactly like this: under any other spelling, wins already stored
    // would no longer be found.
    EXPECT_EQ(prefs.GetInt("campign_games_won"), 1);
    // Command points are stored as text, unlike the int entries around them, which is why a stored
    // value can fail to parse.
    EXPECT_EQ(prefs.GetString("command_points"), "-10");
    // The fallback of 9 tells a stored 0 from a missing key: all the flags are written, including
    // those that are false.
    EXPECT_EQ(prefs.GetInt("show_app_chat", 9), 0);
    EXPECT_EQ(prefs.GetInt("show_room_chat", 9), 1);
    EXPECT_FALSE(prefs.HasKey("first_run"));  // only the end of the run writes it
}

TEST(KeyValueStore, AStoredNumberThatDoesNotParseIsLoggedAndReadsAsZero) {
    testing_support::TempFolder home;
    Game run(Kind::KeyValue, home);
    stage::Preferences& prefs = run.stage.Get<stage::Storage>().GetPreferences();
    // The whole text has to be a number that fits: trailing letters, a leading space and a value
    // beyond 64 bits are each refused, with no partial result such as 12 from "12abc".
    for (const char* text : {"12abc", "", "99999999999999999999", " 5"}) {
        prefs.SetString("experience_points", text);
        EXPECT_EQ(run.profile->GetExperiencePoints(), 0) << text;
    }
    prefs.SetString("command_points", "-x");
    run.profile->AddCommandPointsValue(3);  // the broken value counts as 0, and is replaced
    EXPECT_EQ(prefs.GetString("command_points"), "3");
    // Four errors from the reads in the loop and one from AddCommandPointsValue, which reads the
    // old value before adding. Reading the preference text directly parses nothing and logs
    // nothing.
    ASSERT_EQ(run.stage.Log().Errors().size(), 5u);
    EXPECT_NE(run.stage.Log().Errors()[0].find("\"experience_points\""), std::string::npos);
    EXPECT_NE(run.stage.Log().Errors()[4].find("\"command_points\""), std::string::npos);
}

// Tools that play games for their own ends keep a profile in memory: the start-up
// scene's profile then steps aside, and the player's files stay as they were.
TEST(ProfileKeptInMemory, LeavesThePlayersFilesAlone) {
    testing_support::TempFolder home;
    {
        stage::Stage stage{shipped_arena::Options()};
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        // Added before the start-up scene is loaded, so that the scene's own profile finds this
        // one already there. The 3 is the experience tier checked below.
        helpers::UserDataHelper& profile = helpers::AddProfileKeptInMemory(stage, 3);
        // Loaded twice because each load brings another profile from the scene, and each one has
        // to give way to the one in memory.
        for (int game = 0; game < 2; ++game) {
            stage.GetScenes().LoadNow("preload");
            stage.Tick(1.0f / 60);
        }
        EXPECT_EQ(stage.FindObjectsOfType<helpers::UserDataHelper>(true).size(), 1u);
        EXPECT_EQ(stage.FindObjectOfType<helpers::UserDataHelper>(true), &profile);
        EXPECT_EQ(profile.GetExperienceTier(), 3);
        EXPECT_FALSE(profile.IsFirstRun());
        profile.AddCommandPointsValue(5);
        // An explicit save must not reach the disk either; the file check below comes after this
        // call and after the stage has been destroyed.
        profile.SaveUserData();
        // The indexing is evaluated only when the expectation fails, so an empty error list is
        // never indexed.
        EXPECT_TRUE(stage.Log().Errors().empty()) << stage.Log().Errors()[0];
    }
    EXPECT_FALSE(std::filesystem::exists(home / "data" / helpers::BinaryUserDataHelper::DataFilename));
    // A second stage over the same folders sees what a later run would find: the 5 command points
    // added above must have left no key in the player's preferences.
    stage::Stage next;
    next.Log().ClearSinks();
    next.Get<stage::Storage>().SetFolders(
        {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    EXPECT_FALSE(next.Get<stage::Storage>().GetPreferences().HasKey("command_points"));
}

}  // namespace
