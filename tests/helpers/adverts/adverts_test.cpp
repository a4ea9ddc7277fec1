/*
 * Plays advert cards on real stages built from small JSON scenes and checks what the player would
 * notice: the pause, the reward, the consent dialog and the rounds that bring a card. The fixture
 * gathers the ad server's and the advert service's events in one list, so that their order can be
 * compared. Time moves only when a test ticks the stage, and loading, opening and closing need a
 * few ticks to show. The consent and pacing tests build their own stages, one to start twice over
 * the same folders and the other to have a match running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/temp_folder.h"
#include "../games/shipped_arena.h"
#include "core/turn_controller/turn_event_args.h"
#include "helpers/adverts/admix_ads_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "services/adverts/adverts.h"
#include "stage/audio/audio.h"
#include "stage/storage/storage.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// The game's advert cards on a stage with the built content, through the ad server that
/// shows them, with the events in the order they came.
class AdvertCards : public ::testing::Test {
protected:
    AdvertCards() : stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}) {
        // Set before the scene is loaded, so that whatever its components store lands in the
        // temporary folder and not in the user's own.
        stage.Get<stage::Storage>().SetFolders(
            {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
        stage.GetContent().AddText("scenes/ads.json", R"({"objects": [
            {"name": "Ads", "components": [{"type": "AdmixAdsHelper"}]}]})");
        stage.GetScenes().LoadNow("ads");
        server = stage.FindObjectOfType<AdmixAdsHelper>();
        // The ad server exists only once the scene is loaded, so the listeners are added after
        // that.
        server->OnRewardVideoRewarded().Add([this] { events.push_back("rewarded"); });
        adverts().Rewarded().OnOpened.Add([this] { events.push_back("opened"); });
        adverts().Rewarded().OnLoaded.Add([this] { events.push_back("loaded"); });
        adverts().Rewarded().OnLoadFailed.Add([this](const std::string&) { events.push_back("failed"); });
        // Gives the first rewarded video time to load. That can leave an event in the list, which
        // is why tests clear it before watching.
        Tick(3);
    }
    services::Adverts& adverts() { return stage.Get<services::Adverts>(); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(kFrame);
    }
    // Offers the video with two callbacks: one tells whether it was watched to the end, the other
    // that the offer is over. Their entries differ from the reward event's, so the order of all
    // three shows.
    void Watch() {
        server->StartRewardVideo([this](bool done) { events.push_back(done ? "complete" : "incomplete"); },
                                 [this] { events.push_back("closed"); });
    }

    // Declared before the stage, so the folder is there first and is removed only after the stage
    // is gone.
    testing_support::TempFolder folder;
    stage::Stage stage;
    AdmixAdsHelper* server = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdvertCards, ARewardedCardWatchedToTheEndPausesTheGameEarnsThenCloses) {
    ASSERT_TRUE(server->RewardVideoIsReady());
    events.clear();
    Watch();
    Tick(2);
    ASSERT_NE(adverts().Card(), nullptr) << "the card is on screen";
    EXPECT_EQ(stage.GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(stage.Get<stage::Audio>().PausedAll());
    // The count runs in real seconds while the game stands still.
    const double gameTime = stage.GetClock().Time();
    // With the 2 ticks above this stops 8 frames short of the full count, so nothing but the
    // opening may have happened.
    Tick(static_cast<int>(services::Adverts::kRewardedSeconds * 60) - 10);
    EXPECT_EQ(stage.GetClock().Time(), gameTime);
    EXPECT_EQ((std::vector<std::string>{"opened"}), events);
    // Now 4 frames past the full count, a margin for the tick on which the card opened and for
    // rounding.
    Tick(12);
    EXPECT_EQ((std::vector<std::string>{"opened", "complete", "rewarded"}), events);
    EXPECT_EQ(stage.GetClock().TimeScale(), 1.0f) << "resumed at the reward";
    EXPECT_NE(adverts().Card(), nullptr) << "the card waits for the player";
    // The reward does not take the card away. Closing it ends the offer and sets off the next
    // load, hence the last two events.
    adverts().CloseCard();
    Tick(3);
    EXPECT_EQ(adverts().Card(), nullptr);
    EXPECT_EQ((std::vector<std::string>{"opened", "complete", "rewarded", "closed", "loaded"}), events);
    EXPECT_TRUE(server->RewardVideoIsReady()) << "a new one was loaded after the close";
}

TEST_F(AdvertCards, ClosedEarlyThereIsNoRewardAndTheGameResumes) {
    events.clear();
    Watch();
    // One second, too short to earn the reward.
    Tick(60);
    adverts().CloseCard();
    Tick(2);
    // Just the first two events are compared, because the next load may already have added its
    // own.
    EXPECT_EQ((std::vector<std::string>{"opened", "closed"}),
              std::vector<std::string>(events.begin(), events.begin() + 2));
    EXPECT_EQ(stage.GetClock().TimeScale(), 1.0f);
    EXPECT_FALSE(stage.Get<stage::Audio>().PausedAll());
    EXPECT_EQ(adverts().Card(), nullptr);
}

TEST_F(AdvertCards, AVideoThatCannotLoadOrOpenStillEndsTheOfferWithClosed) {
    adverts().SetNoFill(true);
    // Watch one to the end so that the next load is the one that fails.
    Watch();
    // The card loaded by the fixture still opens although nothing new can be loaded. Closing it
    // makes the server ask for the next one, which fails.
    Tick(2);
    adverts().CloseCard();
    Tick(3);
    EXPECT_EQ(events.back(), "failed");
    EXPECT_FALSE(server->RewardVideoIsReady());
    events.clear();
    // Nothing is loaded now, so neither result is reported; the caller learns of the end through
    // the closed callback alone.
    Watch();
    Tick(2);
    // No card and no reward; the offer ends, and another load is tried (and fails again).
    EXPECT_EQ((std::vector<std::string>{"closed", "failed"}), events);
    EXPECT_EQ(adverts().Card(), nullptr);
    EXPECT_EQ(stage.GetClock().TimeScale(), 1.0f);
    // The failed load is retried by itself once there is something to show.
    adverts().SetNoFill(false);
    // Six seconds of frames without a call to the server: the retry has to come from its own
    // timing.
    Tick(static_cast<int>(6 * 60));
    EXPECT_TRUE(server->RewardVideoIsReady());
}

TEST(AdvertPrivacy, TheDialogShowsOnceAndItsAnswerIsTheConsent) {
    testing_support::TempFolder folder;
    // Each pass builds a new stage over the same folder, like a second start of the game. Only
    // what the first pass saved can keep the dialog away.
    for (int run = 0; run < 2; ++run) {
        stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
        stage.Get<stage::Storage>().SetFolders(
            {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
        stage.GetContent().AddText(
            "scenes/init.json",
            R"({"objects": [{"name": "Init", "components": [{"type": "AdmixHelper"}]}]})");
        stage.GetScenes().LoadNow("init");
        services::Adverts& adverts = stage.Get<services::Adverts>();
        EXPECT_EQ(adverts.PrivacyDialogShowing(), run == 0);
        if (run == 0) {
            ASSERT_NE(stage.Find("Advert Privacy/Panel/Deny"), nullptr);
            // A refusal must count as an answer too: the dialog goes away and consent stays false.
            adverts.AnswerPrivacy(false);
            EXPECT_FALSE(adverts.PrivacyDialogShowing());
            EXPECT_FALSE(adverts.PersonalisedConsent());
        }
        stage.Tick(kFrame);
    }
}

TEST(AdvertPacing, AnInterstitialAtEveryTwelfthRoundOfAGameThatIsNotOnline) {
    testing_support::TempFolder folder;
    stage::Stage stage(shipped_arena::Options());
    stage.Get<stage::Storage>().SetFolders(
        {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
    // Declared after the stage it works on, so it is destroyed first.
    game::ConfiguredBattle battle(stage);
    ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle));
    stage.GetContent().AddText("scenes/ads.json", R"({"objects": [{"name": "Ads", "components": [
        {"type": "AdsServerCollectionHelper", "fields": {"googlePlayStoreAdsServerHelpers": ["Ads/Cards"]}},
        {"type": "AdsTurnControllerHelper"}], "children": [{"name": "Cards", "components": [{"type": "AdmixAdsHelper"}]}]}]})");
    // Additive, so that the running match and its turn controller stay loaded.
    stage.GetScenes().LoadNow("ads", stage::LoadMode::Additive);
    for (int i = 0; i < 3; ++i)
        stage.Tick(kFrame);
    services::Adverts& adverts = stage.Get<services::Adverts>();
    std::vector<int> shownAt;
    int round = 0;
    // The round is captured by reference, so a card is noted under the number endRound set just
    // before.
    adverts.Interstitial().OnOpened.Add([&] { shownAt.push_back(round); });
    auto* turns = stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::TurnControllerHelper>();
    // Raises the round's end directly instead of playing the turns. The ticks let a card open, and
    // after the close let the next one load; for a round without a card the close finds none to
    // remove.
    auto endRound = [&](int rounds) {
        round = rounds;
        turns->OnRoundEnd().Raise(varnholt::kestrane::core::RoundEventArgs{rounds});
        for (int i = 0; i < 3; ++i)
            stage.Tick(kFrame);
        adverts.CloseCard();
        for (int i = 0; i < 3; ++i)
            stage.Tick(kFrame);
    };
    // 11 and 13 stand on either side of 12 to catch a count that is off by one; 24 shows that the
    // card comes back.
    for (int rounds : {11, 12, 13, 24})
        endRound(rounds);
    EXPECT_EQ((std::vector<int>{12, 24}), shownAt);
    EXPECT_EQ(stage.GetClock().TimeScale(), 1.0f) << "the game goes on after each card";
    varnholt::kestrane::core::stage_helpers::GameConfigHelper::Instance(stage)->SetGameType(
        varnholt::kestrane::core::GameTypeId::Multiplayer);
    // 36 is a multiple of 12 and would bring a card, so only the changed game type can hold it
    // back.
    endRound(36);
    EXPECT_EQ((std::vector<int>{12, 24}), shownAt) << "none in an online game";
}

}  // namespace
