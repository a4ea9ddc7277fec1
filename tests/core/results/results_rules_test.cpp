// The end-of-game rules: which result view follows a game, the campaign revive offer
// and its flag, the pacing of the in-game video offers, and the reward sums.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/results/game_result_view_controller.h"
#include "core/results/game_rewards.h"
#include "core/results/rewards_manager_controller.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"

namespace {

namespace core = varnholt::kestrane::core;
using battle_fakes::MockBase;
using battle_fakes::MockGameControllerHelper;
using battle_fakes::MockTeam;
using battle_fakes::MockTeamsHelper;
using battle_fakes::MockTurnControllerHelper;
using core::GameRewards;
using testing::_;
using testing::NiceMock;
using testing::Return;

// Neither video call answers its callbacks: a request is counted and a start is dropped. Tests
// play the outcome themselves, through the view's reward callback or HandleVideoRewarded.
class FakeAds : public base::Trackable, public core::IAdsServerHelper {
public:
    bool RewardVideoIsReady() override { return ready; }
    void ShowFullScreenAd() override {}
    void RequestRewardVideo(std::function<void(bool)>) override { ++requests; }
    void StartRewardVideo(std::function<void(bool)>, std::function<void()>) override {}
    core::RewardVideoDoneEventHandler& OnRewardVideoRewarded() override { return rewarded; }
    core::InterstitialEventHandler& OnInterstitialComplete() override { return interstitial; }
    bool ready = true;
    int requests = 0;
    core::RewardVideoDoneEventHandler rewarded;
    core::InterstitialEventHandler interstitial;
};

// An accepted offer leaves its two callbacks here, and the test calls them as the player's answer.
// For the countdown, true means that it ran out and false that it was interrupted; for the reward,
// true means that the video was watched.
class FakeResultView : public base::Trackable, public core::IGameResultViewHelper {
public:
    void ShowGameResultWinView() override { ++wins; }
    void ShowGameResultLoseView() override { ++losses; }
    bool ShowReviveRewardView(std::function<void(bool)> countdown,
                              std::function<void(bool)> reward) override {
        // Counted before the refusal below, so an offer that the view declines still shows.
        ++offers;
        if (!canRevive)
            return false;
        countdownCb = std::move(countdown);
        rewardCb = std::move(reward);
        return true;
    }
    void HandleLoadMainMenu() override {}
    int wins = 0, losses = 0, offers = 0;
    bool canRevive = true;
    std::function<void(bool)> countdownCb, rewardCb;
};

// Sets up the one state in which a revive is offered: a campaign, a human player's team with a
// base left, and a video ready. Tests then change a condition or raise an event and read the
// view's counters, the pending flag and the verdicts given to the game.
class ResultScreen : public testing::Test {
public:
    void SetUp() override {
        player.Behave(0, core::PlayerTypeId::Human);
        enemy.Behave(1);
        ON_CALL(player, SetPendingTeamRevival(_)).WillByDefault([this](bool v) {
            player.pendingRevival = v;
        });
        ON_CALL(player, OnTeamDeactivated()).WillByDefault(testing::ReturnRef(deactivated));
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        // Reads the member at the time of the call, so a test can empty the list after SetUp and
        // the controller sees it.
        ON_CALL(teams, GetTeamBases(0)).WillByDefault([this](int) { return bases; });
        ON_CALL(game, VerifyGameRevivalResult(_)).WillByDefault([this](bool v) { verdicts.push_back(v); });
        config.gameMode = core::GameModeId::Campaign;
        bases = {&base};
        controller.SetGameResultViewHelper(&view);
        controller.SetTeamsHelper(&teams);
        controller.SetTurnControllerHelper(&turns);
        controller.SetAdsServerHelper(&ads);
        controller.SetGameConfigHelper(&config);
        controller.SetGameControllerHelper(&game);
        // Comes after the setters, so the controller meets the start with its helpers in place. A
        // start opens a game in which one revive may be offered.
        game.started.Raise(core::GameEventArgs{});
    }
    void KnockOut() { deactivated.Raise(&player); }

    NiceMock<MockTeam> player, enemy;
    NiceMock<MockTeamsHelper> teams;
    NiceMock<MockTurnControllerHelper> turns;
    NiceMock<MockGameControllerHelper> game;
    NiceMock<MockBase> base{0};
    std::vector<base::Ref<core::ITeamBaseHelper>> bases;
    game_config_stub::GameConfigStub<> config;
    FakeAds ads;
    FakeResultView view;
    core::TeamEventHandler deactivated;
    std::vector<bool> verdicts;
    // Declared last and so destroyed first, while the mocks and event handlers it was given still
    // exist.
    core::GameResultViewController controller;
};

// The winner is looked up at each game end. The empty third reference, a game without a winner,
// counts as a loss, hence two losses.
TEST_F(ResultScreen, TheWinnerDecidesTheView) {
    ON_CALL(turns, GetWinningTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
    game.ended.Raise(core::GameEventArgs{});
    ON_CALL(turns, GetWinningTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&enemy)));
    game.ended.Raise(core::GameEventArgs{});
    ON_CALL(turns, GetWinningTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>()));
    game.ended.Raise(core::GameEventArgs{});
    EXPECT_EQ(view.wins, 1);
    EXPECT_EQ(view.losses, 2);
}

TEST_F(ResultScreen, AKnockedOutCampaignTeamIsRevivedByAWatchedVideo) {
    KnockOut();
    ASSERT_EQ(view.offers, 1);
    EXPECT_TRUE(player.pendingRevival);
    EXPECT_TRUE(verdicts.empty());
    view.rewardCb(true);
    EXPECT_FALSE(player.pendingRevival);
    EXPECT_EQ(verdicts, std::vector<bool>{true});
    EXPECT_EQ(view.losses, 0);
    // A second knock-out in the same game is not offered again.
    KnockOut();
    EXPECT_EQ(view.offers, 1);
}

TEST_F(ResultScreen, EveryWayTheOfferFailsEndsTheGameOnceAndClearsTheFlag) {
    struct Case {
        const char* name;
        std::function<void(FakeResultView&)> answer;
    };
    const std::vector<Case> cases = {
        {"countdown ran out", [](FakeResultView& v) { v.countdownCb(true); }},
        {"video refused", [](FakeResultView& v) { v.rewardCb(false); }},
        {"refused, then the countdown ends too",
         [](FakeResultView& v) {
             v.rewardCb(false);
             v.countdownCb(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each row has no offer used up. It gets no turn controller, as no
        // row raises a game end, where the winner is looked up.
        core::GameResultViewController fresh;
        view.losses = 0;
        verdicts.clear();
        fresh.SetGameResultViewHelper(&view);
        fresh.SetTeamsHelper(&teams);
        fresh.SetAdsServerHelper(&ads);
        fresh.SetGameConfigHelper(&config);
        fresh.SetGameControllerHelper(&game);
        // The fixture's controller listens to the same game and player. Left connected it would
        // answer the knock-out too, and the single offer, verdict and loss could not be told
        // apart.
        controller.Destroy();
        game.started.Raise(core::GameEventArgs{});
        KnockOut();
        ASSERT_TRUE(player.pendingRevival);
        c.answer(view);
        EXPECT_FALSE(player.pendingRevival);
        // Exactly one entry, in the third row too: the refusal settles the offer, and the
        // countdown that ends later adds neither a verdict nor a loss.
        EXPECT_EQ(verdicts, std::vector<bool>{false});
        EXPECT_EQ(view.losses, 1);
        // A countdown that reports it was interrupted changes nothing afterwards.
        view.countdownCb(false);
        EXPECT_EQ(view.losses, 1);
    }
}

// The rows fail in two ways. In a campaign with a video ready, a missing base or a declining view
// loses the game at once, so the lose view appears. Without a video, or outside a campaign, the
// knock-out brings up no lose view here and the flag is not written at all.
TEST_F(ResultScreen, NoOfferNoFlagWhenTheReviveCannotBeShown) {
    struct Case {
        const char* name;
        std::function<void(ResultScreen&)> setUp;
        int offers;
        int losses;
    };
    const std::vector<Case> cases = {
        {"no base left", [](ResultScreen& t) { t.bases.clear(); }, 0, 1},
        {"the view refuses", [](ResultScreen& t) { t.view.canRevive = false; }, 1, 1},
        {"no video ready", [](ResultScreen& t) { t.ads.ready = false; }, 0, 0},
        {"not a campaign", [](ResultScreen& t) { t.config.gameMode = core::GameModeId::CaptureTheBase; }, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bases = {&base};
        view = FakeResultView{};
        ads.ready = true;
        config.gameMode = core::GameModeId::Campaign;
        verdicts.clear();
        std::vector<bool> flags;
        // Takes over from the action in SetUp, since the latest ON_CALL wins. Logging the writes
        // catches a flag that is raised and lowered again, which the final value would hide.
        ON_CALL(player, SetPendingTeamRevival(_)).WillByDefault([&](bool v) {
            flags.push_back(v);
            player.pendingRevival = v;
        });
        c.setUp(*this);
        // Opens a new game after the row's condition is in place, so that a count of zero offers
        // comes from that condition and not from an offer made in the row before.
        game.started.Raise(core::GameEventArgs{});
        KnockOut();
        EXPECT_EQ(view.offers, c.offers);
        EXPECT_EQ(view.losses, c.losses);
        EXPECT_FALSE(player.pendingRevival);
        if (c.losses == 0) {
            EXPECT_TRUE(flags.empty());
        }
    }
}

// One switch answers both validations, but just the first is counted, which lets a test see that
// an offer was asked although another was shown.
class FakeOffer : public base::Trackable, public core::IRewardVideoHelper {
public:
    bool Validate() override {
        ++validated;
        return applies;
    }
    bool Validate2() override { return applies; }
    base::Ref<core::IUnitHelper> GetActiveUnit() override { return nullptr; }
    void ApplyReward() override { ++applied; }
    void ShowRewardVideoView() override { ++shown; }
    void HideRewardVideoView() override { ++hidden; }
    bool applies = true;
    int validated = 0, applied = 0, shown = 0, hidden = 0;
};

// Puts three offers behind one manager whose wait starts at six rounds. Round ends count
// waitRounds down, and the player's turn shows one offer once it is 0, which sets the wait back.
// The fixed seed makes the draw repeatable.
class Pacing : public testing::Test {
protected:
    void SetUp() override {
        player.Behave(0, core::PlayerTypeId::Human);
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        manager.SetTeamsHelper(&teams);
        manager.SetAdsServerHelper(&ads);
        manager.SetRewardVideoHelpers({&offers[0], &offers[1], &offers[2]});
        manager.SetTurnControllerHelper(&turns);
        manager.SetRandom(&random);
        manager.Init();
    }
    // The round numbers start again at 1 in each call. Rounds(5) followed by Rounds(1) still makes
    // an offer due, so the wait counts the events and not their numbers.
    void Rounds(int n) {
        for (int i = 0; i < n; ++i)
            turns.roundEnd.Raise(core::RoundEventArgs{i + 1});
    }
    void Turn(int team) { turns.turnBegin.Raise(core::TurnEventArgs{team}); }
    int Shown() { return offers[0].shown + offers[1].shown + offers[2].shown; }

    NiceMock<MockTeam> player;
    NiceMock<MockTeamsHelper> teams;
    MockTurnControllerHelper turns;
    FakeAds ads;
    FakeOffer offers[3];
    base::Random random{7};
    core::RewardsManagerController manager;
};

TEST_F(Pacing, AnOfferComesAtThePlayersTurnAfterSixRoundsAndWaitsAgain) {
    Rounds(5);
    Turn(0);
    EXPECT_EQ(Shown(), 0);
    Rounds(1);
    Turn(1);  // an AI turn shows nothing
    EXPECT_EQ(Shown(), 0);
    Turn(0);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(offers[2].validated, 1);  // every offer refreshes its candidate
    Turn(0);
    EXPECT_EQ(Shown(), 1);  // ignored, the wait starts again
    Rounds(6);
    Turn(0);
    EXPECT_EQ(Shown(), 2);
}

// An offer that is due stays due: a turn without a video or a candidate leaves the wait at 0 and
// does not restart it at 6. A further round end keeps it at 0 and does not take it below.
TEST_F(Pacing, NoVideoOrNoCandidateLetsTheNextTurnTryAgain) {
    Rounds(6);
    ads.ready = false;
    Turn(0);
    for (auto& o : offers)
        o.applies = false;
    ads.ready = true;
    Turn(0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(manager.waitRounds, 0);
    Rounds(1);
    EXPECT_EQ(manager.waitRounds, 0);
    offers[1].applies = true;
    Turn(0);
    EXPECT_EQ(offers[1].shown, 1);
}

TEST_F(Pacing, TheCommittedTurnHidesEveryOfferAndAsksForAVideo) {
    ads.ready = false;
    turns.turnComplete.Raise(core::TurnEventArgs{1});
    EXPECT_EQ(offers[0].hidden, 0);
    EXPECT_EQ(ads.requests, 0);
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    for (auto& o : offers)
        EXPECT_EQ(o.hidden, 1);
    EXPECT_EQ(ads.requests, 1);
}

// Three rounds had brought the wait down to 3, and the reward puts it back to 6. The reward goes
// to the offer passed in, while the others are hidden as well.
TEST_F(Pacing, AWatchedVideoGrantsTheRewardAndRestartsTheWait) {
    Rounds(3);
    manager.HandleVideoRewarded(&offers[1]);
    EXPECT_EQ(offers[1].applied, 1);
    EXPECT_EQ(offers[0].hidden, 1);
    EXPECT_EQ(manager.waitRounds, 6);
}

// Setting waitRounds to 0 makes an offer due without playing six rounds, and clearing the shown
// counters leaves the latest draw as the only one marked. The loop ends early once all three have
// come up; 60 tries bound it if one never does.
TEST_F(Pacing, EveryApplicableOfferCanBeDrawn) {
    std::set<int> drawn;
    for (int i = 0; i < 60 && drawn.size() < 3; ++i) {
        for (auto& o : offers)
            o.shown = 0;
        manager.waitRounds = 0;
        Turn(0);
        for (int k = 0; k < 3; ++k)
            if (offers[k].shown)
                drawn.insert(k);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// Command points are the score over 100, rounded down, so 99.9 gives 0. They stop at 99999, and as
// 1e12 over 100 does not fit a 32-bit int, the limit must apply before the conversion. The pairs
// 1000 and 1001, and 2000 and 2001, show that a star is gained just past the limit. A star is
// worth 3 gold on a free map and 5 on a premium one.
TEST(GameRewards, CommandPointsStarsAndGold) {
    struct Case {
        float score;
        int cp, stars, freeGold, premiumGold;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},          {100000, 1000, 1, 3, 5},  {100100, 1001, 2, 6, 10},
        {200000, 2000, 2, 6, 10}, {200100, 2001, 3, 9, 15}, {1e12f, 99999, 3, 9, 15},
        {99.9f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        int cp = GameRewards::GetCommandPointsReward(c.score);
        EXPECT_EQ(cp, c.cp);
        EXPECT_EQ(GameRewards::GetRewardStarCount(cp), c.stars);
        EXPECT_EQ(GameRewards::GetGoldReward(cp, core::MapTypeId::Free), c.freeGold);
        EXPECT_EQ(GameRewards::GetGoldReward(cp, core::MapTypeId::Premium), c.premiumGold);
    }
}

// The minus sign does not count toward a group of three, so -1500 gets one comma. Two digits are a
// minimum and 123 is not cut. Seconds are rounded down: 249.7 is 4 minutes and 9.7 seconds, shown
// as 04:09.
TEST(GameRewards, BreakdownTexts) {
    EXPECT_EQ(GameRewards::FormatThousands(0), "0");
    EXPECT_EQ(GameRewards::FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(GameRewards::FormatThousands(-1500), "-1,500");
    EXPECT_EQ(GameRewards::FormatTwoDigits(7), "07");
    EXPECT_EQ(GameRewards::FormatTwoDigits(123), "123");
    EXPECT_EQ(GameRewards::FormatGameTime(249.7f), "04:09");
    // A game of over an hour shows its total minutes, not the minutes past the hour.
    EXPECT_EQ(GameRewards::FormatGameTime(75 * 60 + 3), "75:03");
}

}  // namespace
