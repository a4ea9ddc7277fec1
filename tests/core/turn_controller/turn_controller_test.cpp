/*
 * Checks the order of turns, the counting of rounds and the team queries of the turn controller by
 * running it against mocks and reading its requests back as one line of text. `Create` puts mock
 * teams into slots and hands them to the controller; a test then drives it with `InitTurn`,
 * `NextTurn` and the like, and `Take` returns what was logged in between. Several mock defaults
 * read the fixture's members at the time of the call, so a test changes the situation by setting
 * `running`, `playerTeam`, `bases` or a field of a team. The three helpers are set before teams
 * are created.
 */
#include "core/turn_controller/turn_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "core/kestrane_exception.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using battle_fakes::MockBase;
using battle_fakes::MockGameControllerHelper;
using battle_fakes::MockTeam;
using battle_fakes::MockTeamsHelper;
using battle_fakes::MockTurnControllerHelper;
using battle_fakes::UnitStub;
using core::PlayerTypeId;
using testing::NiceMock;
using testing::Return;

/// A turn controller whose component writes each event request into `log`, as
/// "B2" (turn begin of team 2), "C", "P", "E" and "R<team>,<rounds>".
class TurnOrder : public testing::Test {
protected:
    TurnOrder() {
        ON_CALL(helper, HandleTurnBegin).WillByDefault([this](int t) { Write("B" + std::to_string(t)); });
        ON_CALL(helper, HandleTurnComplete).WillByDefault([this](int t) { Write("C" + std::to_string(t)); });
        ON_CALL(helper, HandlePreTurnEnd).WillByDefault([this](int t) { Write("P" + std::to_string(t)); });
        ON_CALL(helper, HandleTurnEnd).WillByDefault([this](int t) { Write("E" + std::to_string(t)); });
        ON_CALL(helper, HandleRoundEnd).WillByDefault([this](int t, int r) {
            Write("R" + std::to_string(t) + "," + std::to_string(r));
        });
        // Read at each call, so a test may fill `bases` long after the fixture was built.
        ON_CALL(helper, GetBasesAll).WillByDefault([this] { return bases; });
        ON_CALL(teams, GetBasesAll).WillByDefault([this] { return bases; });
        // The count comes from the controller under test itself, so it follows each team taken out
        // without any upkeep here.
        ON_CALL(teams, GetActiveTeamCount).WillByDefault([this] { return turns.GetActiveTeamCount(); });
        ON_CALL(teams, GetPlayerTeam).WillByDefault([this] { return turns.GetTeam(playerTeam); });
        // `ReturnPointee` reads `running` when the call comes; `Return(running)` would keep the
        // value it has now, true.
        ON_CALL(game, GetGameIsRunning).WillByDefault(testing::ReturnPointee(&running));
        turns.SetTurnControllerHelper(&helper);
        turns.SetTeamsControllerHelper(&teams);
        turns.SetGameControllerHelper(&game);
    }

    /// Teams in the given slots, all played by the AI unless a type is given per slot.
    void Create(std::vector<int> slots, std::vector<PlayerTypeId> types = {}) {
        // One entry for each of the slots 0 to 3, however few teams are given: slots {2, 3} get
        // four types too.
        if (types.empty())
            types.assign(4, PlayerTypeId::AI);
        std::vector<base::Ref<core::ITeamHelper>> refs;
        // `made` owns the mocks and the controller gets references, so the mocks have to stay in
        // `made` while it works with them.
        for (int slot : slots) {
            auto& team = *made.emplace_back(std::make_unique<NiceMock<MockTeam>>());
            team.Behave(slot);
            refs.emplace_back(&team);
        }
        turns.CreateTeams(refs, types);
    }
    MockTeam& Team(int slot) {
        // The first match wins, so `made` must be emptied before a slot is filled a second time.
        for (auto& t : made)
            if (t->teamId == slot)
                return *t;
        throw std::logic_error("no such team");
    }
    void Write(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
    /// The log since the last call.
    std::string Take() { return std::exchange(log, {}); }

    NiceMock<MockTurnControllerHelper> helper;
    NiceMock<MockTeamsHelper> teams;
    NiceMock<MockGameControllerHelper> game;
    // Each mock has its own heap allocation, so a reference to one stays good while others are
    // added.
    std::deque<std::unique_ptr<NiceMock<MockTeam>>> made;
    std::vector<base::Ref<core::ITeamBaseHelper>> bases;
    // Declared after the mocks and teams it refers to, and therefore destroyed before them.
    core::TurnController turns;
    std::string log;
    bool running = true;
    int playerTeam = 0;
};

// The expected logs fit one rule: a round end is asked for after team t when t + 1 is at least the
// number of active teams. With slots {0, 2} that number is 2: team 0 gives 1 and no request, team
// 2 gives 3 and "R2,0". The second number is the count before the wrap adds to it, so `rounds` is
// 1 after "R2,0 B0".
TEST_F(TurnOrder, SlotsTakeTurnsAndRoundsEndByTheActiveCountRule) {
    struct Case {
        std::vector<int> slots;
        int out;  // a slot taken out after the first turn began, or -1
        std::vector<std::string> turns;
        int rounds;
    };
    const Case cases[] = {
        {{0, 1}, -1, {"B0", "P0 E0 B1", "P1 E1 R1,0 B0"}, 1},
        // An empty slot is passed over without counting a round.
        {{0, 2}, -1, {"B0", "P0 E0 B2", "P2 E2 R2,0 B0"}, 1},
        // Two teams in the upper slots: every turn asks for a round end, the count
        // grows only at the wrap.
        {{2, 3}, -1, {"B2", "P2 E2 R2,0 B3", "P3 E3 R3,0 B2", "P2 E2 R2,1 B3"}, 1},
        // Team 0 out: the round ends after team 1 and again after team 2.
        {{0, 1, 2}, 0, {"B0", "P0 E0 B1", "P1 E1 R1,0 B2", "P2 E2 R2,0 B1"}, 1},
        {{0, 1, 2, 3}, -1, {"B0", "P0 E0 B1", "P1 E1 B2", "P2 E2 B3", "P3 E3 R3,0 B0", "P0 E0 B1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.slots));
        made.clear();
        // A new controller has no rounds counted and no active team, but no helpers either, so all
        // three are set again.
        turns = core::TurnController();
        turns.SetTurnControllerHelper(&helper);
        turns.SetTeamsControllerHelper(&teams);
        turns.SetGameControllerHelper(&game);
        // With slots {2, 3} there is no team 0, so the player's team has to be the first slot in
        // use, here 2.
        playerTeam = c.slots.front();
        Create(c.slots);
        turns.InitTurn();
        // Team 0 goes out during its own turn and still ends it normally ("P0 E0"). The log is
        // read after this call, so the match with "B0" also shows that taking a team out writes
        // nothing.
        if (c.out >= 0)
            turns.DeactivateTeam(c.out);
        EXPECT_EQ(Take(), c.turns[0]);
        for (std::size_t i = 1; i < c.turns.size(); ++i) {
            turns.NextTurn();
            EXPECT_EQ(Take(), c.turns[i]) << "turn " << i;
        }
        EXPECT_EQ(turns.GetRoundsCompleted(), c.rounds);
    }
}

TEST_F(TurnOrder, NoTurnBeginsWhileStoppedOrWhileARevivalOfferIsOpen) {
    Create({0, 1});
    running = false;
    // `InitTurn` picks no team while the game is stopped, yet still makes its request, with -1 as
    // the team.
    turns.InitTurn();
    EXPECT_EQ(turns.GetActiveTeamId(), -1);
    EXPECT_EQ(Take(), "B-1");  // asked for, but the component raises nothing for -1

    running = true;
    turns.InitTurn();
    EXPECT_EQ(Take(), "B0");
    // The player's team is 0 here, so its open offer keeps team 1 from beginning although that
    // team is active.
    Team(0).pendingRevival = true;
    turns.NextTurn();
    EXPECT_EQ(turns.GetActiveTeamId(), -1);
    // The team whose turn was ended is remembered, so the interrupted place in the order is not
    // lost.
    EXPECT_EQ(turns.GetLastActiveTeam(), 0);
    EXPECT_EQ(Take(), "P0 E0 B-1");

    // A watched offer: the player's team is active again without an event, and its
    // turn ends as usual.
    Team(0).pendingRevival = false;
    turns.Restart(0);
    EXPECT_EQ(Take(), "");
    turns.NextTurn();
    EXPECT_EQ(Take(), "P0 E0 B1");
}

TEST_F(TurnOrder, NoActiveTeamLeftRaisesAndKeepsTheActiveTeam) {
    Create({0, 1});
    turns.InitTurn();
    Team(0).active = false;
    Team(1).active = false;
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message, then rethrows so that `EXPECT_THROW` can
                // check the type.
                turns.NextTurn();
            } catch (const core::KestraneException& e) {
                EXPECT_STREQ(e.what(), "No active teams left in the game.");
                throw;
            }
        },
        core::KestraneException);
    // A failed search leaves team 0 as the active one.
    EXPECT_EQ(turns.GetActiveTeamId(), 0);
    EXPECT_EQ(turns.GetRoundsCompleted(), 2);  // the search wrapped twice before it gave up

    // With no team at all the search has nothing to count and would never stop.
    turns.CreateTeams({}, std::vector<PlayerTypeId>(4, PlayerTypeId::AI));
    EXPECT_THROW(turns.GetNextActiveTeam(), core::KestraneException);
}

TEST_F(TurnOrder, CreatingTeamsSetsTheirTypesAndSkipsEmptySlots) {
    Create({0, 1, 2}, {PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::AI, PlayerTypeId::None});
    EXPECT_TRUE(Team(0).active);
    EXPECT_FALSE(Team(1).active);
    EXPECT_EQ(turns.GetTeam(1), nullptr);
    EXPECT_EQ(turns.GetTeamCount(), 2);
    EXPECT_EQ(turns.GetHumanTeam(), &Team(0));
    EXPECT_EQ(turns.GetHumanTeamCount(), 1);
    EXPECT_EQ(turns.GetAITeamCount(), 1);

    // The human and AI team-type components come with the types.
    made.clear();
    // Built by hand instead of with `Create`, which would call `CreateTeams` before the
    // expectations below are in place.
    auto& human = *made.emplace_back(std::make_unique<NiceMock<MockTeam>>());
    auto& ai = *made.emplace_back(std::make_unique<NiceMock<MockTeam>>());
    auto& stray = *made.emplace_back(std::make_unique<NiceMock<MockTeam>>());
    human.Behave(0);
    ai.Behave(1);
    // Valid slots are 0 to 3, so 4 is the first one past the end; -1 below tests the other side.
    stray.Behave(4);
    // Twice, because both `CreateTeams` calls set up the human and AI teams before they reach the
    // bad one.
    EXPECT_CALL(human, CreatPlayerTeam()).Times(2);
    EXPECT_CALL(human, CreateAIPlayerTeam()).Times(0);
    EXPECT_CALL(ai, CreateAIPlayerTeam()).Times(2);
    const std::vector<PlayerTypeId> types = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::AI,
                                             PlayerTypeId::AI};
    std::vector<base::Ref<core::ITeamHelper>> refs = {&human, &ai, &stray};
    EXPECT_THROW(turns.CreateTeams(refs, types), core::KestraneException);
    EXPECT_EQ(turns.GetTeamCount(), 2);  // the teams before the bad one stay

    stray.teamId = -1;
    EXPECT_THROW(turns.CreateTeams(refs, types), core::KestraneException);
}

TEST_F(TurnOrder, TheLastTeamLeftWins) {
    Create({0, 1, 2});
    turns.DeactivateTeam(3);  // nobody there
    turns.DeactivateTeam(1);
    // Two teams are still active, so there is no winner yet.
    EXPECT_FALSE(turns.GetWinningTeam());
    turns.DeactivateTeam(0);
    EXPECT_EQ(turns.GetWinningTeam(), &Team(2));
    EXPECT_EQ(turns.GetActiveTeamCount(), 1);
    // Teams that are out remain in the total; the active count alone shrinks.
    EXPECT_EQ(turns.GetTeamCount(), 3);
}

TEST_F(TurnOrder, SetNextTurnBeginsTheGivenTeamEvenWhenItIsOut) {
    Create({0, 1, 2});
    turns.InitTurn();
    // Drops the "B0" of the first turn.
    Take();
    turns.DeactivateTeam(2);
    turns.SetNextTurn(2);
    EXPECT_EQ(turns.GetActiveTeamId(), 2);
    EXPECT_EQ(turns.GetLastActiveTeam(), -1);
    EXPECT_EQ(Take(), "P0 E0 B2");
}

TEST_F(TurnOrder, BaseAndUnitQueries) {
    Create({0, 1});
    // A base with team -1 belongs to nobody and counts among the enemy bases: team 0 has 2, one of
    // team 1 and the neutral one.
    NiceMock<MockBase> own(0), enemy(1), neutral(-1);
    bases = {&own, &enemy, &neutral};
    EXPECT_EQ(turns.GetTeamBaseCount(0), 1);
    EXPECT_EQ(turns.GetTeamBases(1).front(), &enemy);
    EXPECT_EQ(turns.GetEnemyBases(0).size(), 2u);

    UnitStub<base::Trackable> gunner, rifleman, enemyGunner;
    gunner.name = "Gunner";
    enemyGunner.name = "Gunner";
    Team(0).units = {&gunner, &rifleman};
    Team(1).units = {&enemyGunner};
    // The name must match exactly, case included, and only the given team is searched:
    // `enemyGunner` has the same name but is not counted. Slot 3 holds no team and gives an empty
    // list.
    EXPECT_EQ(turns.GetTeamUnitsType("Gunner", 0).size(), 1u);
    EXPECT_EQ(turns.GetTeamUnitsType("gunner", 0).size(), 0u);
    EXPECT_EQ(turns.GetTeamUnitsType("Gunner", 3).size(), 0u);
    EXPECT_EQ(turns.GetEnemyUnits(0).front(), &enemyGunner);
    EXPECT_EQ(turns.GetUnitsAll().size(), 3u);
}

}  // namespace
