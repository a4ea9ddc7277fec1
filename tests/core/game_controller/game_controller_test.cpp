/*
 * Checks when a battle starts, runs and ends, and how the game modes take teams out of it. The
 * controller picks one mode at Initialise, and at each turn end lets that mode apply its rules
 * before it counts the teams left. An end is passed first to the mode, with the winner, and then
 * to the helper as an event. The first fixture drives this through raised turn ends; the second
 * calls the mode rules directly on three fake teams.
 */
#include "core/game_controller/game_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/arenas/i_arena_helper.h"
#include "core/game_controller/game_mode_controller.h"
#include "core/game_controller/i_campaign_game_mode_helper.h"
#include "core/user_data/i_user_data_helper.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using battle_fakes::MockGameControllerHelper;
using battle_fakes::MockGameMode;
using battle_fakes::MockTeam;
using battle_fakes::MockTeamsHelper;
using battle_fakes::MockTurnControllerHelper;
using battle_fakes::UnitStub;
using core::GameModeId;
using testing::NiceMock;
using testing::Return;

class GameState : public testing::Test {
protected:
    GameState() {
        player.Behave(0, core::PlayerTypeId::Human);
        player.active = true;
        // Read at call time, so Start can change the mode after the mocks are set up.
        ON_CALL(helper, GetGameMode).WillByDefault(testing::ReturnPointee(&mode));
        // Goes through the field because tests swap it, also for null when no team belongs to the
        // player.
        ON_CALL(teams, GetPlayerTeam).WillByDefault([this] { return playerRef; });
        ON_CALL(teams, GetActiveTeamCount).WillByDefault(testing::ReturnPointee(&activeTeams));
        ON_CALL(capture, GetGameModeId).WillByDefault(Return(GameModeId::CaptureTheBase));
        ON_CALL(tutorial, GetGameModeId).WillByDefault(Return(GameModeId::Tutorial));
        game.SetGameControllerHelper(&helper);
        // The controller chooses from these by their GetGameModeId, so both must already answer
        // with their id when Initialise runs.
        game.SetGameModeControllerHelpers({&capture, &tutorial});
        game.SetTurnControllerHelper(&turns);
        game.SetTeamsControllerHelper(&teams);
    }
    // The mode is set first since Initialise makes the choice, and StartGame then runs whatever
    // was chosen.
    void Start(GameModeId chosen) {
        mode = chosen;
        game.Initialise();
        game.StartGame();
    }
    void EndTurn() { turns.turnEnd.Raise(core::TurnEventArgs{0}); }

    NiceMock<MockGameControllerHelper> helper;
    NiceMock<MockTurnControllerHelper> turns;
    NiceMock<MockTeamsHelper> teams;
    NiceMock<MockGameMode> capture, tutorial;
    NiceMock<MockTeam> player;
    base::Ref<core::ITeamHelper> playerRef{&player};
    core::GameController game;
    GameModeId mode = GameModeId::CaptureTheBase;
    int activeTeams = 3;
};

// With a player's team present, the game ends at one active team or fewer, or as soon as that team
// is out. A pending revival suspends both reasons, and without a player's team one remaining team
// does not end it.
TEST_F(GameState, TheGameEndsWhenOneTeamIsLeftOrThePlayersTeamIsOut) {
    struct Case {
        bool hasPlayer, pending, playerActive;
        int active;
        bool ends;
    };
    const Case cases[] = {
        {true, false, true, 3, false},  {true, false, true, 1, true}, {true, false, true, 0, true},
        {true, false, false, 2, true},  // the player is out while two AI teams fight on
        {true, true, false, 1, false},  // a revival offer holds the end back
        {false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasPlayer << c.pending << c.playerActive << c.active);
        // Cases that do not end leave the game running, and StartGame does nothing on a running
        // game. Quitting first gives each case a fresh start.
        game.QuitGame();
        Start(GameModeId::CaptureTheBase);
        // Changed only after the start, so the turn end below is the first to meet the case's
        // state.
        playerRef = c.hasPlayer ? base::Ref<core::ITeamHelper>(&player) : nullptr;
        player.pendingRevival = c.pending;
        player.active = c.playerActive;
        activeTeams = c.active;
        EXPECT_CALL(helper, HandleGameEnded()).Times(c.ends ? 1 : 0);
        EndTurn();
        EXPECT_EQ(game.GetGameIsRunning(), !c.ends);
        testing::Mock::VerifyAndClearExpectations(&helper);
    }
}

TEST_F(GameState, EveryTurnEndLetsTheModeTakeTeamsOutThenChecksTheEnd) {
    Start(GameModeId::CaptureTheBase);
    testing::InSequence order;
    // The mode itself brings the count from 3 to 1. If the teams were counted before this call,
    // the game would go on for another turn.
    EXPECT_CALL(capture, ValidateGameConditions()).WillOnce([this] { activeTeams = 1; });
    // The winner comes from the turn controller, and the mode must receive that same team.
    base::Ref<core::ITeamHelper> winner{&player};
    EXPECT_CALL(turns, GetWinningTeam()).WillOnce(Return(winner));
    EXPECT_CALL(capture, HandleGameEnded(winner));
    EXPECT_CALL(helper, HandleGameEnded());
    EndTurn();
    EXPECT_FALSE(game.GetGameIsRunning());
    EXPECT_CALL(capture, ValidateGameConditions());
    EndTurn();  // over: the mode still validates, the end is not raised twice
}

// One active team would end a capture game at this point. In the tutorial the turn end only
// validates, and it takes HandleUnitDestroyed to end the game. The two expected validations span
// both calls.
TEST_F(GameState, TheTutorialsTurnEndsNeverEndTheGameButAUnitLossDoes) {
    Start(GameModeId::Tutorial);
    activeTeams = 1;
    EXPECT_CALL(tutorial, ValidateGameConditions()).Times(2);
    EXPECT_CALL(capture, ValidateGameConditions()).Times(0);
    EndTurn();
    EXPECT_TRUE(game.GetGameIsRunning());
    EXPECT_CALL(helper, HandleGameEnded());
    game.HandleUnitDestroyed();
    EXPECT_FALSE(game.GetGameIsRunning());
}

// Time counts only while the game runs: the first 5 seconds are ignored, then 1.5 + 0.5 give 2.
// The second StartGame in between must not set the clock back.
TEST_F(GameState, StartingTwiceKeepsTheClockAndRaisesNothing) {
    EXPECT_CALL(helper, HandleGameStart()).Times(1);
    game.Update(5);
    EXPECT_EQ(game.GetGameTimeSeconds(), 0);  // not running yet
    Start(GameModeId::CaptureTheBase);
    game.Update(1.5f);
    game.StartGame();
    game.Update(0.5f);
    EXPECT_EQ(game.GetGameTimeSeconds(), 2.0f);
    game.QuitGame();  // no events
    // The clock keeps its last value after quitting, so the time can still be read.
    game.Update(1);
    EXPECT_EQ(game.GetGameTimeSeconds(), 2.0f);
}

// Only the chosen mode is initialised; the other one stays untouched.
TEST_F(GameState, ModeChoiceAndRevivalOutcome) {
    EXPECT_CALL(capture, Init()).Times(0);
    EXPECT_CALL(tutorial, Init());
    Start(GameModeId::Tutorial);
    EXPECT_EQ(game.GetActiveGameModeController(), &tutorial);

    // No mode serves the configured one: the choice stays, and a game without a mode
    // still ends with its event.
    core::GameController bare;
    // This controller gets no list of modes at all, so whatever mode is configured finds no match.
    bare.SetGameControllerHelper(&helper);
    bare.SetTurnControllerHelper(&turns);
    bare.SetTeamsControllerHelper(&teams);
    mode = GameModeId::MaintainMorale;
    bare.Initialise();
    EXPECT_FALSE(bare.GetActiveGameModeController());
    bare.StartGame();
    // An accepted revival lets the game go on. A declined one ends it straight away, even though
    // three teams still count as active.
    bare.VerifyGameRevivalResult(true);
    EXPECT_TRUE(bare.GetGameIsRunning());
    EXPECT_CALL(helper, HandleGameEnded());
    bare.VerifyGameRevivalResult(false);
    EXPECT_FALSE(bare.GetGameIsRunning());
}

// ---------------------------------------------------------------- the modes' rules

class ModeRules : public testing::Test {
protected:
    // Teams 0, 1 and 2 all start active, and their base counts of 1, 0 and 2 leave team 1 as the
    // only one without a base.
    ModeRules() {
        for (int id = 0; id < 3; ++id) {
            team[id].Behave(id);
            team[id].active = true;
            refs.emplace_back(&team[id]);
        }
        ON_CALL(teams, GetTeams).WillByDefault([this] { return refs; });
        ON_CALL(teams, GetTeamBaseCount).WillByDefault([this](int id) { return baseCount[id]; });
        rules.SetTeamsHelper(&teams);
    }
    NiceMock<MockTeamsHelper> teams;
    NiceMock<MockTeam> team[3];
    std::vector<base::Ref<core::ITeamHelper>> refs;
    int baseCount[3] = {1, 0, 2};
    core::GameModeController rules;
};

TEST_F(ModeRules, ATeamWithoutABaseOrALiveUnitIsTakenOut) {
    // Once an expectation exists for this method, a call with any other id fails the test, so
    // teams 0 and 2 are covered as well.
    EXPECT_CALL(teams, DeactivateTeam(1));
    EXPECT_CALL(team[1], Destroy());
    EXPECT_CALL(team[0], Destroy()).Times(0);
    rules.ValidateTeamBases();
    testing::Mock::VerifyAndClearExpectations(&teams);
    testing::Mock::VerifyAndClearExpectations(&team[1]);

    UnitStub<base::Trackable> alive, dead;
    dead.valid = false;
    {
        // Its life ends with this block while team 2 still lists it. The walk must treat such an
        // entry like a dead unit and not reach into it.
        UnitStub<base::Trackable> destroyed;
        team[2].units = {&dead, &destroyed};
    }
    // One living unit is enough to stay, even behind a dead one in the list.
    team[0].units = {&dead, &alive};
    // An empty list counts as having no unit alive.
    team[1].units = {};
    EXPECT_CALL(teams, DeactivateTeam(0)).Times(0);
    EXPECT_CALL(teams, DeactivateTeam(1));  // walked whether still in the game or not
    EXPECT_CALL(teams, DeactivateTeam(2));
    EXPECT_CALL(team[2], Destroy());
    rules.ValidateTeamUnits();
}

class MockCampaign : public base::Trackable, public core::ICampaignGameModeHelper {
public:
    MOCK_METHOD(int, GetMapId, (), (override));
    MOCK_METHOD(core::MapTypeId, GetMapType, (), (override));
    MOCK_METHOD(base::Ref<core::IArenaHelper>, GetCurrentArena, (), (override));
    MOCK_METHOD(int, GetArenaIndexMax, (), (override));
};

// The record needs the map id, the arena's index and the map type: 2, 4 and Premium here. It is
// written only when the winner is the player's team, which is team 1.
TEST_F(ModeRules, ACampaignWonByThePlayerRecordsTheMission) {
    NiceMock<MockCampaign> campaign;
    NiceMock<battle_fakes::MockArena<base::Trackable>> arena;
    NiceMock<battle_fakes::MockUserData<base::Trackable>> user;
    ON_CALL(campaign, GetMapId).WillByDefault(Return(2));
    ON_CALL(campaign, GetMapType).WillByDefault(Return(core::MapTypeId::Premium));
    ON_CALL(campaign, GetCurrentArena).WillByDefault(Return(base::Ref<core::IArenaHelper>(&arena)));
    ON_CALL(arena, GetArenaIndex).WillByDefault(Return(4));
    ON_CALL(teams, GetPlayerTeam).WillByDefault(Return(base::Ref<core::ITeamHelper>(&team[1])));
    core::CampaignGameModeController campaignRules;
    campaignRules.SetTeamsHelper(&teams);
    campaignRules.SetCampaignGameModeHelper(&campaign);
    campaignRules.SetUserDataHelper(&user);

    EXPECT_CALL(user, CompleteMission(2, 4, core::MapTypeId::Premium));
    campaignRules.HandleGameEnded(&team[1]);
    testing::Mock::VerifyAndClearExpectations(&user);

    // Written without arguments, this matches every call, so a record with wrong values would fail
    // here too.
    EXPECT_CALL(user, CompleteMission).Times(0);
    campaignRules.HandleGameEnded(&team[0]);  // another team won
    campaignRules.HandleGameEnded(nullptr);   // nobody won
}

}  // namespace
