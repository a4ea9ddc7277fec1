/*
 * Runs a GameAnalyticsController through games by raising events on fake helpers, then reads what
 * it logged and reported. The fixture gives the controller its helpers and raises the start event
 * in its constructor, so each test begins inside a running game. From there a selection ties the
 * controller to one unit's kills, a completed turn makes it note the selected unit's rank, and the
 * game's end sends the results to Statistics. The order of the raised events is what the tests are
 * about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/analytics/game_analytics_controller.h"
#include "support/battle_fakes.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::NiceMock;

/// Where the statistics go: what was logged and reported.
class Statistics : public base::Trackable, public core::IGameAnalyticsHelper {
public:
    bool Validate() override { return valid; }
    std::vector<base::Ref<core::IObstacleHelper>> GetObstaclesAll() override { return {}; }
    void LogAverageClosestUnitSeparation(float) override {}
    void LogAverageClosestUnitObstacleDistance(float) override {}
    void LogUnitsKilledCount(int count) override { kills.push_back(count); }
    // Takes a whole number, so a mean of 1.5 arrives here as 1 while the report keeps the
    // fraction.
    void LogAverageUnitRank(int rank) override { ranks.push_back(rank); }
    void HandleGameAnalyticsDoneEvent(const core::GameAnalyticsData& data) override {
        reports.push_back(data);
        done.Raise(data);
    }
    core::GameAnalyticsEventHandler& OnGameAnalyticsDone() override { return done; }

    bool valid = true;
    std::vector<int> kills, ranks;
    std::vector<core::GameAnalyticsData> reports;
    core::GameAnalyticsEventHandler done;
};

class RankedUnit : public profile_fakes::FightingUnit<> {
public:
    int GetUnitRank() override { return rank; }
    int rank = 1;
};

class GameStatistics : public testing::Test {
protected:
    GameStatistics() {
        team.Behave(0, core::PlayerTypeId::Human);
        input.activeTeam = &team;
        controller.SetGameAnalyticsHelper(&statistics);
        controller.SetGameControllerHelper(&game);
        controller.SetTurnControllerHelper(&turns);
        controller.SetPlayerTeamHelper(&input);
        // Raised after the helpers are set, since a handler added later would miss it.
        game.started.Raise(core::GameEventArgs{"g-1", 0, 0});
    }
    void Select(RankedUnit& unit) { input.selectedTeam.Raise(&unit); }
    void CompleteTurn(int team) { turns.turnComplete.Raise(core::TurnEventArgs{team}); }
    void EndTurn(int team) { turns.turnEnd.Raise(core::TurnEventArgs{team}); }
    void EndGame() { game.ended.Raise(core::GameEventArgs{"g-1", 0, 0}); }

    Statistics statistics;
    NiceMock<battle_fakes::MockGameControllerHelper> game;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    profile_fakes::PlayerInputStub<> input;
    NiceMock<battle_fakes::MockTeam> team;
    RankedUnit first, second;
    // Declared last and so destroyed first, while the helpers it was given still exist.
    core::GameAnalyticsController controller;
};

TEST_F(GameStatistics, TheSelectedUnitsKillsAndItsRankAtThePlayersTurnsAreReportedAtTheEnd) {
    first.rank = 1;
    second.rank = 3;
    Select(first);
    first.combat.HandleTargetDestroyed();
    CompleteTurn(0);  // rank 1 noted
    CompleteTurn(1);  // another team's turn: nothing noted
    EndTurn(0);
    first.combat.HandleTargetDestroyed();  // no longer selected: not counted

    Select(second);
    second.combat.HandleTargetDestroyed();
    second.combat.HandleTargetDestroyed();
    Select(first);  // the count moves to the newly selected unit
    second.combat.HandleTargetDestroyed();
    // Changed after the selection but before the turn completes: the 2 noted below shows that the
    // rank is read at the turn's completion.
    first.rank = 2;
    CompleteTurn(0);  // rank 2 noted
    EndTurn(0);
    CompleteTurn(0);  // nobody selected: nothing noted

    EndGame();
    // One kill by first, then two by second before the selection moved back: 1 + 2 = 3.
    EXPECT_EQ(statistics.kills, std::vector<int>{3});
    EXPECT_EQ(statistics.ranks, std::vector<int>{1});  // the mean 1.5, as a whole number
    ASSERT_EQ(statistics.reports.size(), 1u);
    EXPECT_EQ(statistics.reports[0].UnitsKilledCount, 3);
    // (1 + 2) / 2; second's rank 3 never enters, as no turn completed while it was selected.
    EXPECT_FLOAT_EQ(statistics.reports[0].AverageUnitRank, 1.5f);
    EXPECT_EQ(statistics.reports[0].AverageClosestUnitDistance, 0);
}

TEST_F(GameStatistics, ANewGameStartsFromNothingAndAnInvalidGameReportsNothing) {
    Select(first);
    first.combat.HandleTargetDestroyed();
    CompleteTurn(0);
    game.started.Raise(core::GameEventArgs{"g-2", 0, 0});
    EndGame();
    ASSERT_EQ(statistics.reports.size(), 1u);
    EXPECT_EQ(statistics.reports[0].UnitsKilledCount, 0);
    EXPECT_EQ(statistics.reports[0].AverageUnitRank, 0);  // no rank noted yet

    statistics.valid = false;
    EndGame();
    EXPECT_EQ(statistics.reports.size(), 1u);
    // The one entry is the 0 logged by the first EndGame(); the invalid one added nothing.
    EXPECT_EQ(statistics.kills.size(), 1u);
}

TEST_F(GameStatistics, AfterDestroyItHearsNothingMore) {
    // Selected first, so that there is a subscription to the unit to give up as well as those to
    // the game and the turns.
    Select(first);
    controller.HandleDestroy();
    first.combat.HandleTargetDestroyed();
    CompleteTurn(0);
    EndGame();
    EXPECT_TRUE(statistics.reports.empty());
    EXPECT_EQ(controller.GetUnitsKilledCount(), 0);
    EXPECT_TRUE(controller.GetGameUnitRanks().empty());
}

}  // namespace
