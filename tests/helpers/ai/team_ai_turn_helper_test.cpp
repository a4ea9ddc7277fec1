/*
 * Plays whole turns of AI teams, offline on one stage and online on two stages in one room, and
 * checks who acts, when, and how the turn ends. Both setups use the same walled yard, in which
 * each unit's tree has one action that walks it 3 to the east and the team's tree has one that
 * must not run. The walking action notes its stage and unit in a list shared by all stages, and
 * the tests read that list to see which client's AI chose. Listeners on the turn controllers count
 * the turn ends, which serve as the signal to stop ticking.
 */
#include "helpers/ai/team_ai_turn_helper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../games/games_arena.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/action.h"
#include "helpers/ai/ai_team_helper.h"
#include "helpers/ai/ai_unit_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/user_data/memory_profile.h"
#include "support/relay_room_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

/// Which stage's AI stepped which unit, in order.
std::vector<std::pair<const stage::Stage*, std::string>>& StepsTaken() {
    // One list for the whole process, so it outlives a single test and each fixture's SetUp has to
    // clear it.
    static std::vector<std::pair<const stage::Stage*, std::string>> steps;
    return steps;
}

/// Walks its unit 3 to the east through the team's move turn action.
class StepAction : public helpers::Action {
public:
    void Act(base::Ref<core::ITreeOwner> owner) override {
        base::Ref<core::IAIUnitHelper> aiUnit = owner.As<core::IAIUnitHelper>();
        base::Ref<core::IUnitHelper> unit = aiUnit->GetUnit();
        // Noted before the walk is requested, so a step counts as chosen even if the unit then
        // gets nowhere.
        StepsTaken().emplace_back(GetStage(), unit->GetName());
        core::Vector3 to = unit->GetPosition();
        to[0] += 3;
        // Goes through the team's move action and not straight to the unit: the end of that walk
        // is what ends the AI's turn.
        aiUnit->GetTeam()->GetMoveTurnActionHelper()->StartAutoNavigate(unit, to);
    }
};
// Registered during static initialisation, before a test can load the tree that refers to the
// action by this name.
const bool stepRegistered = helpers::RegisterAction<StepAction>("TestStepAction");

/// Never more urgent than a unit's step: the team leaves its turn to its units.
class StandByAction : public helpers::Action {
public:
    void Act(base::Ref<core::ITreeOwner>) override { ADD_FAILURE() << "the team's own action acted"; }
};
const bool standByRegistered = helpers::RegisterAction<StandByAction>("TestStandByAction");

// Names the scene in the content, in its path and in the battle settings, which have to agree.
constexpr const char* kArena = "ai_yard";

/// The games' walled yard, its teams carrying the AI's components and its gunners their
/// AI state, with trees in which every unit steps and the team stands by.
void AddAIYard(stage::Stage& stage, int teams, bool networked, bool debugMode) {
    games_arena::AddContent(stage, kArena, teams, networked);
    games_arena::BakeNavigation(stage);
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text. The replacements below contain the text
        // they replace, so searching again from the same place would never end. Without a match
        // the text comes back unchanged.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    auto& content = stage.GetContent();
    // Hooks the AI components in behind a component the arena scene already has, at each place
    // where it occurs. The debug flag is spliced in as a bare JSON true or false.
    content.AddText(
        "scenes/" + std::string(kArena) + ".json",
        replaced(games_arena::ArenaScene(teams, networked), R"({"type": "ProvisionsResourceHelper"})",
                 R"({"type": "ProvisionsResourceHelper"},
                               {"type": "AITeamHelper", "fields": {"decisionTree": "test/ai_team"}},
                               {"type": "TeamAITurnHelper", "fields": {"debugMode": )" +
                     std::string(debugMode ? "true" : "false") + R"(}},
                               {"type": "AIUtilsHelper"})"));
    // The search text includes the trailing comma and the replacement ends with one, so the
    // component list stays valid JSON.
    content.AddText(
        "templates/units/Game Gunner.json",
        replaced(games_arena::UnitTemplate("Game Gunner", "Gunner", 1, "DefaultSpawnEffectHelper", ""),
                 R"({"type": "UnitCommandHelper"},)",
                 R"({"type": "UnitCommandHelper"},
                               {"type": "AIUnitHelper", "fields": {"decisionTree": "test/ai_unit"}},)"));
    // One leaf per tree, so the choice is known beforehand: the step at 20 is more urgent than the
    // team's action at 99.
    content.AddText("assets/test/ai_unit.json", R"({"type": "DecisionTree", "fields": {"root":
        {"name": "Step", "action": {"type": "TestStepAction", "fields": {"priority": 20}}}}})");
    content.AddText("assets/test/ai_team.json", R"({"type": "DecisionTree", "fields": {"root":
        {"name": "Stand By", "action": {"type": "TestStandByAction", "fields": {"priority": 99}}}}})");
}

game::BattleSettings Settings(std::array<PlayerTypeId, 4> playerTypes, core::GameTypeId type,
                              int playerTeam) {
    game::BattleSettings settings;
    settings.arenaScene = kArena;
    settings.gameType = type;
    settings.playerTypes = playerTypes;
    settings.playerTeam = playerTeam;
    // A fixed seed, the same on both clients of an online battle.
    settings.seed = 5;
    return settings;
}

class TeamAITurnHelperTest : public testing::Test {
protected:
    void SetUp() override { StepsTaken().clear(); }
    // Allows 900 frames, 15 seconds of game time, for the battle to get going. The listener is
    // added only then, so turnEnds holds just the turns that end after this method. A failed
    // assertion here leaves only this method, not the test that called it.
    void Start(std::array<PlayerTypeId, 4> playerTypes, bool debugMode = false) {
        stage.Log().ClearSinks();
        AddAIYard(stage, 2, false, debugMode);
        varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(stage);
        battle.Start(Settings(playerTypes, core::GameTypeId::Match, 0));
        for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
            Tick();
        ASSERT_TRUE(battle.IsRunning()) << core::testing_support::ErrorsText(stage);
        Turns().OnTurnEnd().Add([this](const core::TurnEventArgs& args) {
            turnEnds.push_back(args.ActiveTeamId);
            for (auto* aiUnit : stage.FindObjectsOfType<helpers::AIUnitHelper>())
                pendingAtTurnEnd += aiUnit->GetPendingActions().size();
        });
    }
    void Tick() { stage.Tick(1.0f / 60); }
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    // Throws when the team has no AI turn, since a reference cannot stand for nothing found.
    helpers::TeamAITurnHelper& AITurn(int team) {
        for (auto* ai : stage.FindObjectsOfType<helpers::TeamAITurnHelper>())
            if (ai->GetTeam()->GetTeamId() == team)
                return *ai;
        throw std::runtime_error("no AI turn for team " + std::to_string(team));
    }

    stage::Stage stage{games_arena::Options()};
    // Built on the stage, so it is declared after it and is destroyed first.
    game::ConfiguredBattle battle{stage};
    std::vector<int> turnEnds;
    std::size_t pendingAtTurnEnd = 0;  // the units' pending actions left once a turn has ended
};

TEST_F(TeamAITurnHelperTest, AnAITeamChoosesOneUnitTreeAFrameLaterAndPlaysThroughItsMoveAction) {
    Start({PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    const std::size_t units = Turns().GetTeamUnits(0).size();
    ASSERT_GE(units, 2u);
    EXPECT_TRUE(StepsTaken().empty())
        << "the units' records, the squads and the unit trees take a frame each";
    // Runs 2 * units times: with 2 units that is 4 ticks without a step, and the fifth tick,
    // below, must bring exactly one.
    for (std::size_t frame = 1; frame < 2 * units + 1; ++frame)
        Tick();
    EXPECT_TRUE(StepsTaken().empty());
    Tick();
    ASSERT_EQ(StepsTaken().size(), 1u) << "one unit acts, the frame after the last tree";
    EXPECT_TRUE(AITurn(0).GetCurrentCommander()) << "the squads were formed as the turn began";
    EXPECT_EQ(AITurn(0).GetSquadCount(), 1);

    // Stops on the frame in which the second turn ends. The next turn needs several frames before
    // it can act, so the count of two steps below is exact.
    for (int frame = 0; frame < 600 && turnEnds.size() < 2; ++frame)
        Tick();
    ASSERT_EQ(turnEnds, (std::vector<int>{0, 1})) << "each team's walk ended its turn";
    EXPECT_EQ(StepsTaken().size(), 2u);
    EXPECT_EQ(pendingAtTurnEnd, 0u) << "every turn end clears the units' pending actions";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << core::testing_support::ErrorsText(stage);
}

TEST_F(TeamAITurnHelperTest, APersonsTeamIsNotPlayedAndTheDebugModeOnlyEvaluates) {
    // Team 1 is the AI's here and runs in debug mode, while team 0 waits for a person.
    Start({PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, true);
    for (int frame = 0; frame < 120; ++frame)
        Tick();
    EXPECT_TRUE(StepsTaken().empty());
    Turns().NextTurn();  // the person passes
    // A full minute of game time, long enough to show that the turn stays open and is not merely
    // slow to end.
    for (int frame = 0; frame < 60 * 60; ++frame)
        Tick();
    EXPECT_TRUE(StepsTaken().empty()) << "in debug mode the AI chooses but never acts";
    EXPECT_EQ(AITurn(1).GetSquadCount(), 1);
    EXPECT_EQ(turnEnds, (std::vector<int>{0})) << "and offline nothing ends the turn for it";
}

/// Two players online, team 0 the AI's and team 1 the second player's.
class OnlineAITurn : public testing_support::RelayRoomStages {
protected:
    void SetUp() override { StepsTaken().clear(); }
    // Runs in three rounds: both stages are filled and joined to the room, then both battles are
    // loaded, and only then are they created, so neither client starts before the other has its
    // settings. The clients differ only in the team they play, client 0 taking team 0 and client 1
    // team 1.
    void Start(bool debugMode) {
        for (int i = 0; i < 2; ++i) {
            stage::Stage& s = AddStage(games_arena::Options());
            s.Log().ClearSinks();
            AddAIYard(s, 2, true, debugMode);
            varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(s);
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Yard", 4);
        }
        for (int i = 0; i < 2; ++i)
            battles.emplace_back(*stages[static_cast<std::size_t>(i)])
                .Load(
                    Settings({PlayerTypeId::AI, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None},
                             core::GameTypeId::Multiplayer, i));
        for (auto& battle : battles)
            battle.Create();
        TickUntil([&] { return battles[0].IsRunning() && battles[1].IsRunning(); }, 1200);
        // Taken from the second client before the AI has walked, as the base for telling which
        // unit moved.
        for (auto* unit : stages[1]->FindObjectsOfType<helpers::UnitHelper>())
            startX[unit->GetNetworkId()] = unit->GetPosition()[0];
        for (std::size_t i = 0; i < 2; ++i) {
            // The entry must exist before the listener that counts into it. The listener captures
            // the index, because a later push_back may move the elements.
            turnEnds.push_back(0);
            Turns(i).OnTurnEnd().Add([this, i](const core::TurnEventArgs&) { ++turnEnds[i]; });
        }
    }
    helpers::TurnControllerHelper& Turns(std::size_t i) {
        return *battles[i].Manager()->GetTurnControllerHelper();
    }

    // A deque leaves its elements in place when it grows, so adding the second battle does not
    // move the first.
    std::deque<game::ConfiguredBattle> battles;
    std::vector<int> turnEnds;
    std::map<int, float> startX;  // by network id, on the second client
};

// Proves both halves: a single step was chosen, on the first stage, and yet the unit has moved on
// the second.
TEST_F(OnlineAITurn, OnlyTheMasterClientRunsTheAIAndEveryClientFollowsItsMove) {
    Start(false);
    // Waits for both clients, since the turn may end on one of them some ticks before the other.
    TickUntil([&] { return turnEnds[0] > 0 && turnEnds[1] > 0; }, 60 * 30);
    ASSERT_EQ(StepsTaken().size(), 1u);
    EXPECT_EQ(StepsTaken()[0].first, stages[0].get()) << "the master client chose";
    EXPECT_EQ(Turns(1).GetActiveTeamId(), 1);
    // The other client walked the same unit to the same place.
    std::map<int, core::Vector3> master;
    // Units are matched by network id, as each stage has objects of its own for the same units.
    for (auto* unit : stages[0]->FindObjectsOfType<helpers::UnitHelper>())
        master[unit->GetNetworkId()] = unit->GetPosition();
    int walked = 0;
    for (auto* unit : stages[1]->FindObjectsOfType<helpers::UnitHelper>()) {
        ASSERT_TRUE(master.contains(unit->GetNetworkId()));
        const core::Vector3 there = master[unit->GetNetworkId()], here = unit->GetPosition();
        // Distance over the ground only, height left out, with some slack because each client
        // walks the unit itself.
        EXPECT_LT(std::hypot(there[0] - here[0], there[2] - here[2]), 0.3f) << unit->Owner().Path();
        // Adds 1 for a unit of team 0 that is more than 2 from its starting x. The step is 3, so a
        // walk that stops slightly short still counts, while a small shift does not.
        walked += unit->GetTeamId() == 0 && std::abs(here[0] - startX[unit->GetNetworkId()]) > 2;
    }
    EXPECT_EQ(walked, 1);
    for (auto& s : stages)
        EXPECT_EQ(s->Log().ErrorCount(), 0u) << core::testing_support::ErrorsText(*s);
}

TEST_F(OnlineAITurn, TheMasterEndsAnAITurnThatHasNotCompletedWithinItsTime) {
    Start(true);  // evaluates, never acts
    // Brackets the time limit from both sides: after 44 * 60 ticks the turn must still be open,
    // and it must end within the next 3 * 60. Offline the same debug mode leaves the turn open, so
    // the end seen here comes from the online time limit.
    Tick(static_cast<int>(44 * 60));
    EXPECT_EQ(turnEnds, (std::vector<int>{0, 0}));
    TickUntil([&] { return turnEnds[0] > 0 && turnEnds[1] > 0; }, 3 * 60);
    EXPECT_EQ(Turns(0).GetActiveTeamId(), 1);
    EXPECT_EQ(Turns(1).GetActiveTeamId(), 1);
    EXPECT_TRUE(StepsTaken().empty());
}

TEST_F(OnlineAITurn, AClientThatBecomesTheMasterDuringAnAITurnPlaysIt) {
    Start(false);
    TickUntil([&] { return turnEnds[1] == 1; }, 60 * 30);  // the AI's first turn, played by the master
    // The master leaves as the AI's second turn begins, before its unit trees are done.
    int aiTurns = 0;
    // Added after the AI's first turn is over, so the first match is its second turn. The team is
    // tested before the counter goes up, so the other team's turns do not count, and the room is
    // left only once.
    Turns(0).OnTurnBegin().Add([&](const core::TurnEventArgs& args) {
        if (args.ActiveTeamId == 0 && ++aiTurns == 1)
            stages[0]->Get<services::Network>().LeaveRoom();
    });
    // Starts with whichever helper is found first; the loop then settles on the one of team 1.
    auto* person = stages[1]->FindObjectOfType<helpers::TeamTurnActionHelper>(true);
    for (auto* team : stages[1]->FindObjectsOfType<helpers::TeamTurnActionHelper>(true))
        if (team->GetComponent<helpers::TeamHelper>()->GetTeamId() == 1)
            person = team;
    // Commits the turn before handing it on, in the same order as an ordinary turn.
    person->CompleteTurn();  // the second player passes
    person->EndTurn();
    // Counted on the client that stays: the AI's first turn, the person's pass, and then the AI's
    // second turn, which only the new master can have played.
    TickUntil([&] { return turnEnds[1] == 3; }, 60 * 30);
    ASSERT_EQ(StepsTaken().size(), 2u) << "the first turn's step and the new master's";
    // The step's stage is what shows the handover; the count alone would also fit a step made by
    // the old master.
    EXPECT_EQ(StepsTaken()[1].first, stages[1].get());
    EXPECT_TRUE(stages[1]->Get<services::Network>().IsMasterClient());
}

}  // namespace
