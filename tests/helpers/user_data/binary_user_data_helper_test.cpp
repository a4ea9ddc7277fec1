/*
 * Runs the saved player profile through loading, repair, saving, cloud exchange and failed writes,
 * against real files in a temporary folder. A Run builds a stage with a fake sign-in, a fake cloud
 * slot, the binary store and the profile; a test then answers the sign-in and the slot by hand, in
 * that order, and looks at the profile, the file and the logged errors. Successive Runs in a test
 * share the folder and a hand-moved clock, so one Run finds what an earlier one left. The last
 * tests save in child processes that meet write failures or are killed.
 */
#include "helpers/user_data/binary_user_data_helper.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "base/atomic_file.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/user_data_file.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/storage.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/sign_in_fakes.h"
#include "support/temp_folder.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using helpers::BinaryUserDataHelper;
using helpers::UserData;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// A fixed time keeps play times exact. It lies far enough after the clock's epoch that moving a
// start back by thousands of seconds stays positive.
const UserData::Clock::time_point kStart = UserData::Clock::time_point(std::chrono::hours(500000));

// A missing file and an empty one both give no bytes here, so a test that must tell them apart
// checks for existence itself.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::optional<std::string> text = base::ReadFile(path);
    return text ? Bytes(text->begin(), text->end()) : Bytes{};
}

// Creates the folder first because a test may plant a file before any Run exists. A failed
// assertion leaves only this helper, not the test that called it.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_FALSE(base::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())));
}

/// A profile record as another device or an earlier run saved it.
UserData Record(std::int64_t commandPoints, double playTime) {
    // Play time is counted from a record's start, so the start is moved back to match: Record(700,
    // 5000) starts 5000 s before kStart, and at kStart its played time is again 5000 s.
    UserData record(kStart - std::chrono::duration_cast<UserData::Clock::duration>(
                                 std::chrono::duration<double>(playTime)));
    record.commandPoints = commandPoints;
    record.totalPlayTimeSeconds = playTime;
    return record;
}

// Each test gets its own fixture, hence its own folder and clock. Run is public so that the free
// functions run in child processes can build one too.
class BinaryStore : public testing::Test {
public:
    /// A run of the game: the sign-in and its cloud slot, then the profile on the binary store.
    struct Run {
        // The clock is held by pointer, so a test moves time under a running profile; it must
        // outlive the Run.
        Run(const testing_support::TempFolder& home, UserData::Clock::time_point* clock,
            bool withSlot = true) {
            stage.Log().ClearSinks();
            // The folders are set before the store is added, so its first look for a file already
            // goes to the temporary folder.
            stage.Get<stage::Storage>().SetFolders(
                {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
            // The sign-in and the slot go in before the store, which reports an error when a scene
            // has no sign-in.
            stage::Object& platform = stage.CreateObject("Platform");
            signIn = &platform.AddComponent<sign_in_fakes::SignIn>();
            if (withSlot)
                slot = &platform.AddComponent<sign_in_fakes::CloudSlot>();
            stage::Object& object = stage.CreateObject("Profile");
            store = &object.AddComponent<BinaryUserDataHelper>();
            store->now = [clock] { return *clock; };
            profile = &object.AddComponent<helpers::UserDataHelper>();
            // Attached once both components exist, so it counts only the loads completed after
            // this point. It captures this, so a Run must stay where it was built.
            profile->OnUserDataLoadComplete.Add([this] { ++loads; });
        }
        const std::vector<std::string>& Errors() { return stage.Log().Errors(); }

        // The pointers below are borrowed from objects of this stage and are not to be used once
        // it is gone.
        stage::Stage stage;
        sign_in_fakes::SignIn* signIn = nullptr;
        sign_in_fakes::CloudSlot* slot = nullptr;
        BinaryUserDataHelper* store = nullptr;
        helpers::UserDataHelper* profile = nullptr;
        int loads = 0;
    };

    std::filesystem::path File() const { return home / "data" / BinaryUserDataHelper::DataFilename; }
    // Appends to the whole file name instead of replacing its extension: name.data becomes
    // name.data.corrupt.
    std::filesystem::path Aside(const char* suffix = ".corrupt") const {
        std::filesystem::path path = File();
        path += suffix;
        return path;
    }

    testing_support::TempFolder home;
    UserData::Clock::time_point clock = kStart;
};

TEST_F(BinaryStore, ARecordRoundTripsWithAbsentPartsAndReadingRepairsIt) {
    // Both the command points and the currency below are negative, which serialising must keep as
    // they are and only loading into a profile may raise to 0.
    UserData record = Record(-40, 12.5);
    record.PVPCurrencyValue = UserData::PVPCurrency{-3};
    (*record.missionHighScores)["mission_high_score_0_3"] = 5;
    record.funnelTracksComplete.reset();
    record.userChatSettings.reset();
    record.campaignLookup = {{"campaign_2_mission", 3}, {"premium_campaign_0_mission", 0}};
    const Bytes bytes = helpers::UserDataFile::ToBytes(record);
    std::optional<UserData> back = helpers::UserDataFile::FromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);  // every field, absent parts included
    // The first round trip had a currency, so this one covers a record without it.
    record.PVPCurrencyValue.reset();
    back = helpers::UserDataFile::FromBytes(helpers::UserDataFile::ToBytes(record));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->PVPCurrencyValue);

    record.PVPCurrencyValue = UserData::PVPCurrency{-3};
    // These bytes were taken while the currency was still -3, so the profile has a negative value
    // to repair.
    WriteBytes(File(), bytes);
    Run run(home, &clock);
    EXPECT_FALSE(run.profile->IsFirstRun());  // whatever the record said
    // The file is read without waiting for the sign-in: nothing has answered it, yet -40 has
    // already become 0.
    EXPECT_EQ(run.profile->GetCommandPointsValue(), 0);
    EXPECT_EQ(run.profile->GetPVPCurrencyValue(), 0);
    // Parts absent from the record read as their defaults: chat shown, and no funnel step
    // complete.
    EXPECT_TRUE(run.profile->GetUserChatSettings().ShowAppChat);
    EXPECT_FALSE(run.profile->GetFunnelComplete("onboarding"));
    EXPECT_EQ(run.profile->GetCurrentMapMission(2, varnholt::kestrane::core::MapTypeId::Free), 3);
    EXPECT_TRUE(run.Errors().empty());
}

TEST_F(BinaryStore, NoFileOrAnEmptyOneIsANewProfile) {
    for (bool empty : {false, true}) {
        if (empty)
            WriteBytes(File(), {});
        Run run(home, &clock);
        EXPECT_TRUE(run.profile->IsFirstRun());
        // The starting currency of 25 tells a new profile from a repaired one, whose negative
        // currency becomes 0.
        EXPECT_EQ(run.profile->GetPVPCurrencyValue(), 25);
        EXPECT_EQ(run.profile->GetExperienceTier(), -1);
        EXPECT_TRUE(run.Errors().empty());
        std::filesystem::remove(File());
    }
    // An empty file does not count as damage, so nothing is set aside.
    EXPECT_FALSE(std::filesystem::exists(Aside()));
}

// Every cut and every changed byte of a small saved profile is found out: the damaged
// file is kept aside as it was, a new profile is used, and the next save does not touch it.
TEST_F(BinaryStore, ACutOrChangedFileIsFoundOutAndSetAside) {
    UserData record = Record(321, 60);
    (*record.campaignLookup)["campaign_1_mission"] = 2;
    (*record.funnelTracksComplete)["onboarding"] = true;
    const Bytes good = helpers::UserDataFile::ToBytes(record);
    std::vector<Bytes> damaged;
    // Starts at 1 because a cut to nothing is an empty file, which gives a new profile without an
    // error. For n good bytes there are n - 1 cuts, 3n changed copies and one longer copy, 4n in
    // all.
    for (std::size_t length = 1; length < good.size(); ++length)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest bit, the highest bit or the whole byte. No mask is zero, so every copy
        // really differs from the good one.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes changed = good;
            changed[at] ^= flip;
            damaged.push_back(changed);
        }
    }
    // A reader that stopped after the last field would miss an extra byte at the end.
    Bytes longer = good;
    longer.push_back(0);
    damaged.push_back(longer);
    int found = 0;
    for (const Bytes& bytes : damaged) {
        // Clears the copy set aside in the previous round; otherwise this round's copy would get a
        // numbered name and Aside() would show the old one.
        std::filesystem::remove_all(home / "data");
        WriteBytes(File(), bytes);
        {
            Run run(home, &clock);
            EXPECT_TRUE(run.profile->IsFirstRun());
            // The damaged record held 321, so 0 shows that nothing was taken over from it.
            EXPECT_EQ(run.profile->GetCommandPointsValue(), 0);
            ASSERT_EQ(run.Errors().size(), 1u);
            EXPECT_NE(run.Errors()[0].find(File().string()), std::string::npos) << run.Errors()[0];
            EXPECT_NE(run.Errors()[0].find(Aside().string()), std::string::npos) << run.Errors()[0];
            run.profile->SaveUserData();
        }
        // Compared after the Run has closed, so neither its save nor its shutdown may have touched
        // the copy.
        EXPECT_EQ(ReadBytes(Aside()), bytes);
        found += ReadBytes(Aside()) == bytes;
        EXPECT_TRUE(helpers::UserDataFile::FromBytes(ReadBytes(File())));  // the new profile
    }
    EXPECT_EQ(found, static_cast<int>(damaged.size()));

    // A second damaged file goes beside the first, never over it.
    WriteBytes(File(), {'x'});
    Run run(home, &clock);
    // The loop's last round left the lengthened copy here, and the one-byte file must not replace
    // it.
    EXPECT_EQ(ReadBytes(Aside()), damaged.back());
    EXPECT_EQ(ReadBytes(Aside(".corrupt-2")), Bytes{'x'});
}

TEST_F(BinaryStore, SignInAndTheCloudCopy) {
    // The local profile in each case below has 5 points and 100 s of play, so the 700 points show
    // at once whether the cloud copy was taken.
    const Bytes longerCloud = BinaryUserDataHelper::GetUserDataToBytes(Record(700, 5000));
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<Bytes> answer;  // nothing: no read asked for
        std::int64_t commandPoints;   // afterwards; the local profile has 5
        bool uploaded;                // the local profile went to the slot
        std::size_t errors;
        bool neverSaved = false;  // the empty answer is a slot never saved, read
    };
    // Only a strictly longer play time wins: 5000 s beats 100 s, while 100 s against 100 s keeps
    // the local profile. Dropping the last byte is enough to make a copy unreadable.
    const std::vector<Case> cases = {
        {"the player cancels the sign-in", false, std::nullopt, 5, false, 0},
        {"a cloud copy with a longer play time wins", true, longerCloud, 700, false, 0},
        {"a cloud copy with the same play time loses", true,
         BinaryUserDataHelper::GetUserDataToBytes(Record(700, 100)), 5, true, 0},
        {"an empty answer keeps the local profile and uploads nothing", true, Bytes{}, 5, false, 0},
        {"a slot never saved keeps the local profile, which the next save uploads", true, Bytes{}, 5, false,
         0, true},
        {"an unreadable cloud copy keeps the local profile and uploads nothing", true,
         Bytes(longerCloud.begin(), longerCloud.end() - 1), 5, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home / "data");
        clock = kStart;
        {
            Run first(home, &clock);
            first.signIn->Answer(false);
            first.profile->AddCommandPointsValue(5);
            // Moved while the first Run is still alive, so the profile it leaves behind counts
            // these seconds.
            clock += 100s;  // the local profile's play time: 100 s
        }
        Run run(home, &clock);
        EXPECT_EQ(run.loads, 0);  // the load waits for the sign-in
        run.signIn->Answer(c.signedIn);
        EXPECT_EQ(run.slot->loads.size(), c.signedIn ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(run.loads, 0);  // and then for the cloud copy
            run.slot->Answer(*c.answer, c.neverSaved);
        }
        EXPECT_EQ(run.loads, 1);
        EXPECT_EQ(run.profile->GetCommandPointsValue(), c.commandPoints);
        ASSERT_EQ(run.slot->saves.size(), c.uploaded ? 1u : 0u);
        if (c.uploaded) {
            EXPECT_EQ(run.slot->saves[0].filename, "kr_user_data.data");
            // The upload must match the profile as it stands after the decision, byte for byte.
            EXPECT_EQ(run.slot->saves[0].bytes,
                      BinaryUserDataHelper::GetUserDataToBytes(*run.store->GetUserData()));
        }
        EXPECT_EQ(run.Errors().size(), c.errors);
        // The file holds what the profile now is.
        std::optional<UserData> onDisk = helpers::UserDataFile::FromBytes(ReadBytes(File()));
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->commandPoints, c.commandPoints);
        // The next save uploads only when a cloud read has brought back a readable copy.
        run.slot->saves.clear();
        run.profile->SaveUserData();
        // An empty answer counts only when the slot was never saved. An unreadable copy is not
        // empty, but its one error rules it out, so a later save cannot replace a cloud copy that
        // was never understood.
        const bool known = c.signedIn && c.answer && (!c.answer->empty() || c.neverSaved) && c.errors == 0;
        EXPECT_EQ(run.slot->saves.size(), known ? 1u : 0u);
        if (known) {
            EXPECT_EQ(run.slot->saves[0].bytes, ReadBytes(File()));
        }
    }
}

TEST_F(BinaryStore, ACloudCopyIsRepairedBeforeItIsTaken) {
    // The local profile is new and has no play time, so 9000 s makes the cloud copy win. The clock
    // never moves here, so the play time stays exactly 9000.
    UserData cloud = Record(-50, 9000);
    cloud.PVPCurrencyValue = UserData::PVPCurrency{-8};
    cloud.campaignLookup.reset();
    Run run(home, &clock);
    run.signIn->Answer(true);
    run.slot->Answer(BinaryUserDataHelper::GetUserDataToBytes(cloud));
    EXPECT_EQ(run.profile->GetCommandPointsValue(), 0);
    EXPECT_EQ(run.profile->GetPVPCurrencyValue(), 0);
    // The copy came without a campaign table, so this works only if the repair has put one in.
    run.profile->UnlockMap(1, varnholt::kestrane::core::MapTypeId::Free);
    EXPECT_TRUE(run.profile->MapIsUnlocked(1, varnholt::kestrane::core::MapTypeId::Free));
    // Taken with its play time brought up to now, from its own start.
    EXPECT_DOUBLE_EQ(run.store->GetUserData()->totalPlayTimeSeconds, 9000);
    EXPECT_TRUE(run.Errors().empty());
}

TEST_F(BinaryStore, ASaveDuringTheCloudReadWritesTheFileAndUploadsAfterTheRead) {
    Run run(home, &clock);
    run.signIn->Answer(true);
    run.profile->AddCommandPointsValue(9);
    // Ten seconds of local play against the 3 s of the cloud copy below: the local profile wins
    // and is the one uploaded.
    clock += 10s;
    run.profile->SaveUserData();
    EXPECT_TRUE(run.slot->saves.empty());  // waits for the read
    EXPECT_EQ(helpers::UserDataFile::FromBytes(ReadBytes(File()))->commandPoints, 9);
    run.slot->Answer(BinaryUserDataHelper::GetUserDataToBytes(Record(1, 3)));
    ASSERT_EQ(run.slot->saves.size(), 1u);  // the local profile, once
    EXPECT_EQ(helpers::UserDataFile::FromBytes(run.slot->saves[0].bytes)->commandPoints, 9);
    EXPECT_EQ(run.loads, 1);

    // A later sign-in reads again and reports again; a stray answer to a failed save is no load.
    run.slot->Answer({});
    EXPECT_EQ(run.loads, 1);
    run.signIn->Answer(true);
    run.slot->Answer({});
    EXPECT_EQ(run.loads, 2);
    EXPECT_TRUE(run.Errors().empty());
}

TEST_F(BinaryStore, SavesOnPauseAndAtTheEndOfAGameButNotOnResume) {
    Run run(home, &clock);
    run.signIn->Answer(false);
    run.store->OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(File()));
    run.store->OnApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(File()));
    // No save is called after this; the end of the game alone must bring the count to the file.
    run.profile->IncrementMatchGamesWon();
    run.profile->HandleGameEnded();
    EXPECT_EQ(helpers::UserDataFile::FromBytes(ReadBytes(File()))->MatchGamesWon, 1);
}

TEST_F(BinaryStore, WithoutASignInItThrowsUnlessTheSceneKeepsTheProfileLocal) {
    stage::Stage stage;
    stage.Log().ClearSinks();
    stage.Get<stage::Storage>().SetFolders(
        {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    // The exception does not leave the scene load; it ends up as a logged error, which is what the
    // test reads.
    stage.GetScenes().LoadFromText("a", R"({"objects": [
        {"name": "Profile", "components": [{"type": "BinaryUserDataHelper"}, {"type": "UserDataHelper"}]}]})",
                                   stage::LoadMode::Single, "a.json");
    ASSERT_EQ(stage.Log().Errors().size(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("The Authentication Helper was not found in the scene."),
              std::string::npos);

    stage::Stage local;
    local.Log().ClearSinks();
    local.Get<stage::Storage>().SetFolders(
        {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    local.GetScenes().LoadFromText("b", R"({"objects": [
        {"name": "Profile", "components": [{"type": "BinaryUserDataHelper", "fields": {"localWithoutSignIn": true}},
                                           {"type": "UserDataHelper"}]}]})",
                                   stage::LoadMode::Single, "b.json");
    auto* profile = local.FindObjectOfType<helpers::UserDataHelper>();
    ASSERT_TRUE(profile);
    int loads = 0;
    // The load was over before this handler was added, so only the answer to the second request is
    // counted.
    profile->OnUserDataLoadComplete.Add([&loads] { ++loads; });
    profile->OnEnable();  // asked again: answered at once
    EXPECT_EQ(loads, 1);
    profile->SaveUserData();
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_TRUE(local.Log().Errors().empty());
}

// The start-up scene comes again before every game: its new copy of the profile goes
// without reading or writing anything, and the one kept holds on to what it has.
TEST_F(BinaryStore, TheStartUpSceneLoadedAgainKeepsTheProfileItHas) {
    stage::Stage stage{shipped_arena::Options()};
    stage.Log().ClearSinks();
    stage.Get<stage::Storage>().SetFolders(
        {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    stage.GetScenes().LoadNow("preload");
    auto* profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
    ASSERT_TRUE(profile);
    // A profile read afresh would show 0, so 12 can survive only in the object that is kept.
    profile->AddCommandPointsValue(12);  // in memory only
    for (int game = 0; game < 2; ++game) {
        stage.GetScenes().LoadNow("preload");
        // Runs a frame after each load, so the surplus copy has had time to go before the profiles
        // are counted.
        stage.Tick(1.0f / 60);
    }
    EXPECT_EQ(stage.FindObjectsOfType<helpers::UserDataHelper>(true).size(), 1u);
    EXPECT_EQ(stage.FindObjectOfType<helpers::UserDataHelper>(true), profile);
    // The register must still hand out the kept profile, not the copy that went.
    EXPECT_EQ(helpers::ReferenceRegisterHelper::Instance(stage)->GetUserDataHelper(), profile);
    EXPECT_EQ(profile->GetCommandPointsValue(), 12);
    EXPECT_FALSE(std::filesystem::exists(File()));  // no copy saved over it
    EXPECT_TRUE(stage.Log().Errors().empty()) << stage.Log().Errors()[0];
}

/// In a child process: the last saved profile, a change, and a save that cannot be
/// written. The save is reported naming the file, the file keeps the old profile, the
/// profile in memory keeps the change. Exits 0 when all of that holds.
[[noreturn]] void SaveThatCannotBeWritten(const testing_support::TempFolder& home, void (*block)()) {
    // The caller's block is a plain function pointer, run between loading and saving so that only
    // the save meets the obstacle.
    UserData::Clock::time_point clock = kStart;
    std::filesystem::path file = home / "data" / BinaryUserDataHelper::DataFilename;
    {
        BinaryStore::Run run(home, &clock);
        run.signIn->Answer(false);
        run.profile->AddCommandPointsValue(1);
        run.profile->SaveUserData();
    }
    // Lets the child still read the file for the final comparison after it has given up root.
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    const Bytes before = ReadBytes(file);
    int failed = 0;
    {
        BinaryStore::Run run(home, &clock);
        run.signIn->Answer(false);
        run.profile->AddCommandPointsValue(41);
        block();
        run.profile->SaveUserData();
        // The saved 1 plus 41 gives 42: the failed save must not roll back the profile in memory.
        failed = run.Errors().size() == 1 && run.Errors()[0].find(file.string()) != std::string::npos &&
                 run.profile->GetCommandPointsValue() == 42;
        run.profile->SaveUserData();  // and again: the game goes on
        failed = failed && run.Errors().size() == 2;
    }
    // Compared once the Run has closed, so a late write would show too. Leaving at once skips the
    // test framework's own exit work in the child, and the exit code carries the result.
    std::_Exit(failed && ReadBytes(file) == before ? 0 : 1);
}

TEST_F(BinaryStore, AFullDiskIsReportedAndHarmsNothing) {
    EXPECT_EXIT(SaveThatCannotBeWritten(home,
                                        [] {
                                            // Going over the file size limit raises this signal,
                                            // which ends the process by default. Ignored, it lets
                                            // the write fail with an error that the store can
                                            // report.
                                            std::signal(SIGXFSZ, SIG_IGN);
                                            rlimit limit{16, 16};  // fewer bytes than a profile
                                            ::setrlimit(RLIMIT_FSIZE, &limit);
                                        }),
                testing::ExitedWithCode(0), "");
}

TEST_F(BinaryStore, AReadOnlyFolderIsReportedAndHarmsNothing) {
    // The child may go on as another user, who must be able to pass through this folder to reach
    // the data.
    std::filesystem::permissions(home.Path(), std::filesystem::perms(0755));
    // Static because the block is a plain function pointer, so its lambda cannot capture anything.
    static std::filesystem::path data;
    data = home / "data";
    EXPECT_EXIT(
        SaveThatCannotBeWritten(home,
                                [] {
                                    // Done before root is given up, since only the owner or root
                                    // may change the mode. Without write permission on the folder
                                    // no file can be created or replaced in it.
                                    std::filesystem::permissions(data, std::filesystem::perms(0555));
                                    // Root writes into any folder: the child gives that up.
                                    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                                        std::_Exit(2);
                                }),
        testing::ExitedWithCode(0), "");
    // The mode set by the child stays on disk after it exits, and the temporary folder could not
    // be emptied with it.
    std::filesystem::permissions(data, std::filesystem::perms(0755));
}

/// The child's reports: 'S' before a save of the profile whose command points are the
/// number, 'D' after it.
struct Report {
    // Sent as raw memory between two copies of the same program, so both ends agree on size and
    // padding. It is small enough for a pipe write to arrive whole.
    char what;
    std::int64_t generation;
};

[[noreturn]] void SaveUntilKilled(const testing_support::TempFolder& home, int out) {
    UserData::Clock::time_point clock = kStart;
    BinaryStore::Run run(home, &clock);
    run.signIn->Answer(false);
    // The bound ends a child that is never killed; its exit code then fails the parent's check for
    // a death by signal.
    for (int i = 0; i < 100000; ++i) {
        run.profile->AddCommandPointsValue(1);
        clock += 1s;
        // The number goes on from the loaded profile: a file holding 7 gives 8 as the first save
        // reported.
        Report start{'S', run.profile->GetCommandPointsValue()};
        if (::write(out, &start, sizeof start) != sizeof start)
            std::_Exit(3);
        run.profile->SaveUserData();
        Report done{'D', start.generation};
        if (::write(out, &done, sizeof done) != sizeof done)
            std::_Exit(3);
    }
    std::_Exit(4);
}

// A process that saves over and over is killed at random moments: every time, the
// file then loads as the profile of the last finished save or of the one under way,
// never as anything else, and no damaged copy or temporary file is left.
TEST_F(BinaryStore, KilledWhileSavingTheFileHoldsTheOldProfileOrTheNew) {
    // The seed fixes the choices, but the moment of each kill still depends on real timing.
    std::mt19937 random(20261230);
    std::int64_t saved = 0;  // the command points of the file
    int inside = 0, between = 0, oldKept = 0, newKept = 0;
    double saveLength = 0.001;  // seconds, the longest seen
    constexpr int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveUntilKilled(home, pipe[1]);
        }
        ::close(pipe[1]);
        // Wait for a few saves to begin, then for a random part of a save's length (as
        // measured so far), and kill: the moments fall all through the save.
        const int startsBeforeKill = std::uniform_int_distribution<int>(1, 4)(random);
        Report report{};
        // Both begin at what the file holds, so a kill during the child's first save still has the
        // right old profile to compare with.
        std::int64_t started = saved, done = saved;
        auto startedAt = std::chrono::steady_clock::now();
        // Leaves the loop right after the start of a save, so the random wait below is counted
        // from there.
        for (int starts = 0; starts < startsBeforeKill;) {
            ASSERT_EQ(::read(pipe[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
            const auto at = std::chrono::steady_clock::now();
            if (report.what == 'S') {
                started = report.generation;
                startedAt = at;
                ++starts;
            } else {
                done = report.generation;
                saveLength = std::max(saveLength, std::chrono::duration<double>(at - startedAt).count());
            }
        }
        // Goes to one and a half times the longest save: with 2 ms the kill falls 0 to 3 ms on, so
        // some kills land after the save has ended.
        const auto killAt =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(
                std::uniform_real_distribution<double>(0, 1.5 * saveLength)(random)));
        // Spins because a sleep could overrun by more than a whole save.
        while (std::chrono::steady_clock::now() < killAt) {
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // Takes in reports sent before the kill but not yet read. It ends because the child is
        // dead and the parent has closed its own writing end, so the pipe reports its end.
        while (::read(pipe[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report))
            (report.what == 'S' ? started : done) = report.generation;
        ::close(pipe[0]);
        // A start of 8 with 7 as the last finished save means 8 was under way. A child killed
        // after finishing the save but before reporting it counts here too.
        const bool underWay = started != done;
        (underWay ? inside : between) += 1;

        std::string leftovers;
        std::int64_t loaded = -1;
        {
            Run run(home, &clock);
            loaded = run.profile->GetCommandPointsValue();
            EXPECT_TRUE(run.Errors().empty()) << "round " << round << ": " << run.Errors()[0];
            // A temporary file or a copy set aside as damaged would be listed; only the profile
            // and the analytics entry may be there.
            for (const auto& entry : std::filesystem::directory_iterator(home / "data"))
                if (entry.path().filename() != BinaryUserDataHelper::DataFilename &&
                    entry.path().filename() != "analytics")
                    leftovers += entry.path().filename().string() + " ";
        }
        // With 7 finished and 8 under way, either may load; between saves only the last finished
        // one may. Before any save has finished, 0 is right, as a new profile has no points.
        EXPECT_TRUE(loaded == done || (underWay && loaded == started))
            << "round " << round << ": loaded " << loaded << ", last saved " << done << ", under way "
            << started;
        EXPECT_EQ(leftovers, "") << "round " << round;
        if (underWay)
            (loaded == started ? newKept : oldKept) += 1;
        // The file is kept between rounds, so the next child goes on from whichever profile
        // survived.
        saved = loaded;
    }
    std::cout << "kills: " << kKills << ", inside a save: " << inside << ", between saves: " << between
              << "; killed inside a save, the file held the old profile " << oldKept
              << " times and the new one " << newKept << " times; a save took up to " << saveLength * 1000
              << " ms\n";
    EXPECT_EQ(inside + between, kKills);
}

}  // namespace
