/*
 * Runs UserDataHelper against MemoryStore, a store whose fields a test can read and set directly.
 * Load builds a one-scene stage from text, returns the profile and leaves its store in the
 * fixture, so it has to run before a test touches `store`. From there a test acts through the
 * profile and checks either what the profile answers or what reached the store. The last test
 * builds its own scene, because it needs a profile with no store beside it.
 */
#include "helpers/user_data/user_data_helper.h"

#include <gtest/gtest.h>

#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/memory_user_data_store.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::MapTypeId;

using profile_fakes::MemoryStore;

class UserDataTest : public testing::Test {
protected:
    helpers::UserDataHelper& Load(bool reportsChanges = true) { return Load(stage, reportsChanges); }
    // The `stage` parameter hides the fixture's member of the same name, so a test can load into a
    // stage of its own. Whichever stage is used, `store` is pointed at the store of the latest
    // load.
    helpers::UserDataHelper& Load(stage::Stage& stage, bool reportsChanges) {
        stage.GetScenes().LoadFromText("start",
                                       std::string(R"({"objects": [
            {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
            {"name": "Profile", "components": [{"type": "MemoryStore", "fields": {"reportsChanges": )") +
                                           (reportsChanges ? "true" : "false") + R"(}},
                                               {"type": "UserDataHelper"}]}]})",
                                       stage::LoadMode::Single, "start.json");
        auto* profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
        store = profile->Owner().GetComponent<MemoryStore>();
        return *profile;
    }
    stage::Stage stage;
    // Not owned: it points at a component of the loaded stage and is null until Load has run.
    MemoryStore* store = nullptr;
};

TEST_F(UserDataTest, RegistersItselfAndSaysWhenTheStoreHasLoaded) {
    helpers::UserDataHelper& profile = Load();
    EXPECT_EQ(helpers::ReferenceRegisterHelper::Instance(stage)->GetUserDataHelper(), &profile);
    int loaded = 0;
    profile.OnUserDataLoadComplete.Add([&loaded] { ++loaded; });
    // The test calls this callback itself further down, so it stops here if the profile has not
    // set one.
    ASSERT_TRUE(store->loaded);
    EXPECT_EQ(loaded, 0);  // the store answers when it is ready, here a frame later
    EXPECT_FALSE(profile.HasLoaded());
    stage.Tick(1.0f / 60);
    // Here the test plays the store's part: this call is what raises the event and turns HasLoaded
    // to true.
    store->loaded();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(profile.HasLoaded());

    // The profile survives the next scene.
    stage.GetScenes().LoadFromText("menu", R"({"objects": []})", stage::LoadMode::Single, "menu.json");
    // The menu scene has no objects, so the profile found afterwards can only be the one kept from
    // the first scene; comparing addresses rules out a new instance.
    stage.Tick(1.0f / 60);
    EXPECT_EQ(stage.FindObjectOfType<helpers::UserDataHelper>(true), &profile);
}

TEST_F(UserDataTest, ProgressRulesRunOverTheStore) {
    helpers::UserDataHelper& profile = Load();
    EXPECT_TRUE(profile.MissionIsUnlocked(3, 0, MapTypeId::Free));
    // Written past the profile, straight into the store. Completing mission 2 must not lower a
    // progress of 5, while from 1 it moves on to 2 + 1 = 3.
    store->missions[{3, MapTypeId::Free}] = 5;
    profile.CompleteMission(3, 2, MapTypeId::Free);
    EXPECT_EQ(profile.GetCurrentMapMission(3, MapTypeId::Free), 5);
    store->missions[{3, MapTypeId::Free}] = 1;
    profile.CompleteMission(3, 2, MapTypeId::Free);
    EXPECT_EQ(profile.GetCurrentMapMission(3, MapTypeId::Free), 3);
    EXPECT_FALSE(profile.MissionIsUnlocked(3, 3, MapTypeId::Premium));  // another campaign

    // Campaign -1 is the tutorial and asks the store's own test.
    EXPECT_TRUE(profile.MissionIsUnlocked(-1, 0, MapTypeId::Free));
    EXPECT_FALSE(profile.MissionIsUnlocked(-1, 1, MapTypeId::Free));
    profile.CompleteTutorial(0);
    // Completing the same tutorial twice still gives 1: progress is the completed index plus one,
    // not a count of completions.
    profile.CompleteTutorial(0);
    EXPECT_EQ(profile.GetCurrentTutorial(), 1);
    EXPECT_TRUE(profile.MissionIsUnlocked(-1, 1, MapTypeId::Free));
    EXPECT_EQ(helpers::UserDataHelper::GetMapMissionKey(1, MapTypeId::Premium), "premium_campaign_1_mission");
    EXPECT_EQ(helpers::UserDataHelper::GetMapMissionKey(2, MapTypeId::Free), "campaign_2_mission");
    EXPECT_EQ(helpers::UserDataHelper::GetMapTypePrefix(MapTypeId::None), "premium_");
}

TEST_F(UserDataTest, ChangesRaiseTheirEventsWhenTheStoreReportsThem) {
    for (bool reports : {true, false}) {
        stage::Stage own;  // a kept profile would outlive the next load
        helpers::UserDataHelper& profile = Load(own, reports);
        std::string log;
        // The inner lambda keeps its own copy of the pointer `what`, which outlives this call
        // because it points at a string literal; `log` is shared by reference.
        auto note = [&log](const char* what) { return [&log, what] { log += what; }; };
        profile.OnExperienceTierChanged.Add(note("T"));
        profile.OnCommandPointsValueChanged.Add(note("C"));
        profile.OnCampaignGamesWonChanged.Add(note("W"));
        profile.OnMatchGamesWonChanged.Add(note("M"));
        profile.OnTotalShotsFiredChanged.Add(note("S"));
        profile.OnPVPCurrencyChanged.Add(note("P"));
        profile.OnCampaignUnlocked.Add(note("!"));
        profile.SetExperienceTier(2);
        profile.AddCommandPointsValue(-30);
        profile.IncrementCampaignGamesWon();
        profile.IncrementMatchGamesWon();
        profile.IncrementTotalShotsFired();
        profile.AddPVPCurrency(10);
        profile.SubtractPVPCurrency(150);
        // These two calls add no letter even when the store reports changes: the seven calls
        // before them give the seven letters of "TCWMSPP", and "!" is not expected.
        profile.UnlockMap(0, MapTypeId::Free);
        profile.CompleteMission(0, 0, MapTypeId::Free);
        EXPECT_EQ(log, reports ? "TCWMSPP" : "") << reports;
        EXPECT_EQ(profile.GetCommandPointsValue(), -30);
        // The store starts at 100, so 100 + 10 - 150 = -40. The values change in both passes; only
        // the events depend on `reports`.
        EXPECT_EQ(profile.GetPVPCurrencyValue(), -40);  // no floor
        EXPECT_TRUE(profile.MapIsUnlocked(0, MapTypeId::Free));
    }
}

TEST_F(UserDataTest, SavesEveryThreeMinutesOfPlay) {
    Load();
    // 1799 ticks of 0.1 s make 179.9 s, one tick short of the three minutes.
    for (int frame = 0; frame < 180 * 10 - 1; ++frame)
        stage.Tick(0.1f);
    EXPECT_EQ(store->saves, 0);
    // 0.1f is not exact, so the sum after 1800 ticks may fall on either side of 180 s; the second
    // tick takes it past.
    stage.Tick(0.1f);
    stage.Tick(0.1f);
    EXPECT_EQ(store->saves, 1);
    for (int frame = 0; frame < 180 * 10; ++frame)
        stage.Tick(0.1f);
    EXPECT_EQ(store->saves, 2);
}

TEST_F(UserDataTest, AProfileWithoutAStoreIsAnError) {
    stage.GetScenes().LoadFromText(
        "start", R"({"objects": [{"name": "Profile", "components": [{"type": "UserDataHelper"}]}]})",
        stage::LoadMode::Single, "start.json");
    // The scene has no ReferenceRegisterHelper either, yet exactly one error is expected, the one
    // about the store.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("The User Data Store was not found."), std::string::npos);
}

}  // namespace
