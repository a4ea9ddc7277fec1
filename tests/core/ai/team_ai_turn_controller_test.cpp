/*
 * Plays AI turns against fakes and checks which unit or team acts and who ends the turn.
 * EvaluateTurn hands its refresh work to RunOverFrames as a list of steps, and the closing
 * callback asks for the units' decisions. That request is parked in `decisions` until Decide runs
 * the trees and answers it, after which the controller picks and acts. An action either commits
 * the turn through SetTurnComplete or leaves it to be ended early, and `turnEnds` counts the
 * hand-overs. Tests that look between the frames replace RunOverFrames and call the steps
 * themselves. A lower priority number is the more urgent one.
 */
#include "core/ai/team_ai_turn_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "squad_fakes.h"

namespace {

using namespace squad_fakes;
using core::ExpertiseSetting;
using testing::_;
using testing::NiceMock;
using testing::Return;

/// An AI team of fake units facing one enemy. The unit trees run when the test says
/// the frames have passed; an action commits the turn as a real turn action does.
class AITurn : public testing::Test {
protected:
    // The defaults that capture `this` read the fixture's fields when called, so a test can change
    // `enemies`, `aiUnits`, `teamAction` or `config` between turns without touching the mocks. An
    // ON_CALL made later in a test takes precedence over the one given here.
    void SetUp() override {
        ON_CALL(team, GetTeamId()).WillByDefault(Return(1));
        ON_CALL(aiTeam, GetTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(team)));
        ON_CALL(aiTeam, GetAITeamUnitsAll()).WillByDefault([this] {
            return Refs(aiUnits.begin(), aiUnits.end());
        });
        ON_CALL(aiTeam, GetEnemyUnitsAll()).WillByDefault([this] { return enemies; });
        ON_CALL(aiTeam, GetPendingAction()).WillByDefault([this] { return teamAction; });
        ON_CALL(turns, IsMine()).WillByDefault(Return(true));
        ON_CALL(turns, GetTeamExpertise(_)).WillByDefault([this](int id) {
            return config.GetExpertiseConfig(id);
        });
        // The frames of the units' and squads' refresh pass at once.
        ON_CALL(turns, RunOverFrames(_, _))
            .WillByDefault([](std::vector<std::function<void()>> steps, std::function<void()> done) {
                for (auto& step : steps)
                    step();
                done();
            });
        // Only stores the callback, so EvaluateTurn returns with the choice still open and a test
        // can check whether the trees were asked for at all.
        ON_CALL(turns, GetAIUnitDecisionsAsync(_)).WillByDefault([this](std::function<void(Refs)> result) {
            decisions = std::move(result);
        });
        ON_CALL(turnAction, EndTurn()).WillByDefault([this] { ++turnEnds; });
        controller.SetGameConfigHelper(config);
        controller.SetTeamAITurnHelper(turns);
        controller.SetAITeamHelper(aiTeam);
        controller.SetAIUtilsHelper(utils);
        controller.SetTeamTurnActionHelper(turnAction);
        controller.SetRandom(random);
        enemies = {enemy};
    }
    /// A unit whose tree ends in `action`.
    AIUnit& AddUnit(Action& action) {
        Unit& unit = units.emplace_back();
        // Taken after the append, so ids start at 1, and start there again once a test has cleared
        // the deques.
        unit.instanceId = static_cast<int>(units.size());
        AIUnit& aiUnit = aiUnits.emplace_back(unit);
        aiUnit.closestEnemyBaseDistance = core::BaseDistance(nullptr, 10);
        // Both are captured by reference: the action has to outlive the last Decide that runs this
        // tree.
        aiUnit.onDecide = [&aiUnit, &action] { aiUnit.AddPendingAction(action); };
        return aiUnit;
    }
    /// Acting commits the turn, as the turn-complete event tells the AI turn.
    void Commits(Action& action) {
        // Without this mark the controller treats the action as having committed nothing and ends
        // the turn early, which would show in `turnEnds`.
        action.onAct = [this] { controller.SetTurnComplete(true); };
    }
    /// The frames pass in which every unit's tree is evaluated.
    void Decide() {
        // Calling an empty std::function would throw; this stops with a readable failure instead.
        ASSERT_TRUE(decisions) << "the unit trees were never asked for";
        Refs all(aiUnits.begin(), aiUnits.end());
        for (auto& aiUnit : aiUnits)
            aiUnit.DoDecisionTree();
        // Emptied before the call, so one request is answered once, and a new request made during
        // the callback would not be wiped out afterwards.
        std::exchange(decisions, nullptr)(all);
    }
    void PlayTurn() {
        controller.EvaluateTurn();
        Decide();
    }

    game_config_stub::GameConfigStub<> config;
    Utils utils;
    NiceMock<battle_fakes::MockTeam> team;
    NiceMock<MockAITeam> aiTeam;
    NiceMock<MockTurnHelper> turns;
    NiceMock<MockTeamTurnAction> turnAction;
    // The fixed seed keeps the random picks the same from run to run.
    base::Random random{5};
    core::TeamAITurnController controller;
    // Deques, because AddUnit hands out references and its lambda holds one: appending to a deque
    // leaves references to its elements valid, where a growing vector would move them.
    std::deque<Unit> units;
    std::deque<AIUnit> aiUnits;
    Unit enemy;
    std::vector<base::Ref<core::IUnitHelper>> enemies;
    base::Ref<core::IAIAction> teamAction;
    std::function<void(Refs)> decisions;
    int turnEnds = 0;
};

// Of the priorities 20, 5 and 30 the 5 wins. The walker starts asleep and with a squad id that
// belongs to no squad, to show that the refresh wakes it and replaces the id; the invalid unit
// must not be refreshed.
TEST_F(AITurn, RefreshesTheValidUnitsThenActsForTheMostUrgentOne) {
    Action walk(20), shoot(5), patrol(30);
    Commits(shoot);
    AIUnit& walker = AddUnit(walk);
    AIUnit& shooter = AddUnit(shoot);
    AddUnit(patrol);
    AIUnit& dead = AddUnit(shoot);
    units.back().valid = false;
    walker.squad = core::Guid::New(random);
    walker.awake = false;

    PlayTurn();
    EXPECT_EQ(shoot.actedFor, (std::vector<core::ITreeOwner*>{&shooter}));
    EXPECT_TRUE(walk.actedFor.empty());
    EXPECT_EQ(turnEnds, 0) << "the turn action hands the turn on, not the AI";
    EXPECT_EQ(controller.GetPriorityAIUnit().Get(), &shooter);
    EXPECT_EQ(walker.initTurns, 1);
    EXPECT_EQ(walker.turnBegins, 1);
    EXPECT_TRUE(walker.awake);
    EXPECT_EQ(dead.initTurns, 0);
    EXPECT_EQ(controller.GetSquadCount(), 1);
    // Holds in two cases: the walker has no squad and none is found, or it has one and the
    // controller knows it. A leftover id would be set yet not found, and fail.
    EXPECT_EQ(walker.squad.IsEmpty(), !controller.FindSquad(walker.squad)) << "squad ids are given afresh";
}

TEST_F(AITurn, FormsOneSquadAFrameAndNamesTheCommanderWithTheLast) {
    std::vector<std::function<void()>> frames;
    // The closing callback is dropped, since this test stops at the squads and never gets to the
    // decisions.
    ON_CALL(turns, RunOverFrames(_, _))
        .WillByDefault([&](std::vector<std::function<void()>> steps, std::function<void()>) {
            frames = std::move(steps);
        });
    config.presets.SetExpertise(1, ExpertiseSetting::Elite);  // two squads for each base
    NiceMock<Base> home(Vector3{0, 0, 0});
    ON_CALL(aiTeam, GetTeamBasesAll())
        .WillByDefault(
            Return(std::vector<base::Ref<core::ITeamBaseHelper>>{base::Ref<core::ITeamBaseHelper>(home)}));
    Action walk(20);
    for (int i = 0; i < 3; ++i)
        AddUnit(walk);
    controller.EvaluateTurn();
    // Three units plus two squads, from one base at two squads each. Frames 0 to 2 refresh the
    // units, frame 3 forms the first squad and frame 4 the second.
    ASSERT_EQ(frames.size(), 5u) << "a frame for each unit and one for each squad";
    for (int i = 0; i < 4; ++i)
        frames[i]();
    EXPECT_EQ(controller.GetSquadCount(), 1);
    EXPECT_FALSE(controller.GetCurrentCommander());
    frames[4]();
    EXPECT_EQ(controller.GetSquadCount(), 2);
    EXPECT_TRUE(controller.GetCurrentCommander());
}

TEST_F(AITurn, RefreshesOneUnitAFrameThenTheSquadsAndDropsWhatIsLeftOnceTheTurnEnds) {
    std::vector<std::function<void()>> frames;
    std::function<void()> afterwards;
    ON_CALL(turns, RunOverFrames(_, _))
        .WillByDefault([&](std::vector<std::function<void()>> steps, std::function<void()> done) {
            frames = std::move(steps);
            afterwards = std::move(done);
        });
    Action walk(20);
    Commits(walk);
    AIUnit& first = AddUnit(walk);
    AIUnit& second = AddUnit(walk);
    controller.EvaluateTurn();
    ASSERT_EQ(frames.size(), 3u) << "a frame for each unit and one for the squads";
    EXPECT_EQ(first.turnBegins + second.turnBegins, 0) << "nothing is refreshed before its frame";
    frames[0]();
    EXPECT_EQ(first.turnBegins, 1);
    EXPECT_EQ(second.turnBegins, 0);
    frames[1]();
    EXPECT_EQ(controller.GetSquadCount(), 0);
    frames[2]();
    EXPECT_EQ(controller.GetSquadCount(), 1);
    EXPECT_FALSE(decisions) << "the trees wait for the frame after the squads";
    // Stands for the frame after the last step; it is this call that fills `decisions`, so Decide
    // would fail before it.
    afterwards();
    Decide();
    EXPECT_EQ(walk.actedFor.size(), 1u);

    // A turn that ends before its frames have passed does nothing more.
    controller.SetTurnComplete(false);
    // Replaces `frames` and `afterwards` with those of a second turn, of which just the first
    // unit's step runs before the end.
    controller.EvaluateTurn();
    frames[0]();
    controller.HandleTurnEnd();
    // The steps already queued cannot be taken back, so each has to notice that the turn is over.
    // The first unit therefore stands at two turn begins and the second still at one.
    for (std::size_t i = 1; i < frames.size(); ++i)
        frames[i]();
    afterwards();
    EXPECT_EQ(first.turnBegins, 2);
    EXPECT_EQ(second.turnBegins, 1);
    EXPECT_FALSE(decisions);
    EXPECT_EQ(walk.actedFor.size(), 1u);
}

TEST_F(AITurn, ActsOnUnitActionsUpToPriorityThirtyAndEndsEarlyOtherwise) {
    for (int priority : {30, 31}) {
        // The units' trees refer to the action of the previous pass, which is gone by now, so they
        // are removed before the new one is added.
        aiUnits.clear();
        units.clear();
        turnEnds = 0;
        Action action(priority);
        Commits(action);
        AddUnit(action);
        PlayTurn();
        EXPECT_EQ(action.actedFor.size(), priority == 30 ? 1u : 0u) << priority;
        EXPECT_EQ(turnEnds, priority == 30 ? 0 : 1) << priority;
    }
}

TEST_F(AITurn, TheTeamActsOnlyWhenItsActionIsStrictlyMoreUrgentThanTheChosenUnits) {
    Action unitAction(10);
    Commits(unitAction);
    AIUnit& unit = AddUnit(unitAction);
    NilAction nothing;
    // With the unit at 10, a team action at 9 goes first and one at 10 loses the tie. The -1 is
    // only a marker for offering the empty action: the `deploy` built with it is never handed to
    // the team.
    for (int teamPriority : {9, 10, -1}) {
        Action deploy(teamPriority);
        Commits(deploy);
        teamAction =
            teamPriority < 0 ? base::Ref<core::IAIAction>(nothing) : base::Ref<core::IAIAction>(deploy);
        // This action outlives the loop and would otherwise carry over the units it acted for in
        // the pass before.
        unitAction.actedFor.clear();
        PlayTurn();
        const bool teamActs = teamPriority == 9;
        EXPECT_EQ(deploy.actedFor,
                  teamActs ? std::vector<core::ITreeOwner*>{&aiTeam} : std::vector<core::ITreeOwner*>{})
            << teamPriority;
        EXPECT_EQ(unitAction.actedFor,
                  !teamActs ? std::vector<core::ITreeOwner*>{&unit} : std::vector<core::ITreeOwner*>{})
            << teamPriority;
        EXPECT_TRUE(nothing.actedFor.empty());
    }
    EXPECT_EQ(turnEnds, 0);
}

TEST_F(AITurn, DifficultyWidensThePickAmongTheUnitsOfTheMostUrgentKind) {
    struct Case {
        ExpertiseSetting setting;
        int candidates;
        std::set<int> picks;  // instance ids, 1 being the best by the action's ordering
    };
    for (const Case& c : {Case{ExpertiseSetting::Elite, 10, {1}}, Case{ExpertiseSetting::Aggressive, 10, {1}},
                          Case{ExpertiseSetting::Normal, 10, {1, 2, 3}},
                          Case{ExpertiseSetting::Friendly, 10, {1, 2, 3, 4, 5, 6}},
                          Case{ExpertiseSetting::Friendly, 1, {1}}}) {
        config.presets.SetExpertise(1, c.setting);
        aiUnits.clear();
        units.clear();
        Action attack(10);
        OtherAction other(10);  // as urgent, but of another kind: never among the candidates
        Refs candidates;
        // Added from the worst to the best, so a pick that went by place in the list instead of by
        // the action's ordering would show up as a wrong id.
        for (int i = c.candidates; i >= 1; --i) {
            candidates.push_back(AddUnit(attack));
            units.back().instanceId = i;
            attack.order[i] = i;
            // Given directly, because GetPriorityTurnUnit is called here without a turn and no
            // tree runs.
            aiUnits.back().AddPendingAction(attack);
        }
        candidates.push_back(AddUnit(other));
        // Id 0 is in none of the expected sets, so picking this unit once is enough to fail.
        units.back().instanceId = 0;
        aiUnits.back().AddPendingAction(other);
        std::set<int> picks;
        // Repeated so that the whole range of picks turns up: Normal has to yield 1, 2 and 3 and
        // nothing else. With a single candidate even Friendly is left with 1.
        for (int draw = 0; draw < 200; ++draw)
            picks.insert(controller.GetPriorityTurnUnit(candidates)->GetUnit()->GetInstanceId());
        EXPECT_EQ(picks, c.picks) << int(c.setting) << " among " << c.candidates;
    }
}

TEST_F(AITurn, TheTutorialAndTheDebugModeLeaveTheTeamTreeAlone) {
    Action unitAction(10);
    Commits(unitAction);
    AddUnit(unitAction);
    config.gameMode = core::GameModeId::Tutorial;
    // Stays in force to the end of the test, so it covers the debug turn as well.
    EXPECT_CALL(aiTeam, StartDecisionTree()).Times(0);
    PlayTurn();
    EXPECT_EQ(unitAction.actedFor.size(), 1u) << "in the tutorial only units act";

    config.gameMode = core::GameModeId::CaptureTheBase;
    controller.SetDebugMode(true);
    PlayTurn();
    EXPECT_EQ(unitAction.actedFor.size(), 1u) << "in debug mode nothing acts";
    EXPECT_EQ(turnEnds, 0) << "and the turn waits for an early end";
    controller.EndTurnEarly();
    // The second call finds the turn already complete and must not hand it on again.
    controller.EndTurnEarly();
    EXPECT_EQ(turnEnds, 1);
}

TEST_F(AITurn, EndsEarlyOnceWithoutUnitsOrEnemiesWithTheEmptyActionOrAnActionThatCommitsNothing) {
    enemies.clear();
    Action unitAction(10);
    AddUnit(unitAction);
    EXPECT_CALL(turns, GetAIUnitDecisionsAsync(_)).Times(0);
    controller.EvaluateTurn();
    controller.EndTurnEarly();
    EXPECT_EQ(turnEnds, 1);
    EXPECT_TRUE(controller.IsTurnComplete());
    // Lifts the ban on asking for decisions, which the next turns need, while the ON_CALL defaults
    // stay in place.
    testing::Mock::VerifyAndClearExpectations(&turns);

    enemies = {enemy};
    aiUnits.clear();
    units.clear();
    NilAction nothing;
    // Just within the limit of 30, so the empty action is really chosen and acted on, and the turn
    // ends early after it.
    nothing.priority = 30;
    AddUnit(nothing);
    PlayTurn();
    EXPECT_EQ(nothing.actedFor.size(), 1u);
    EXPECT_EQ(turnEnds, 2);

    aiUnits.clear();
    units.clear();
    AddUnit(unitAction);  // acts without committing a turn action
    EXPECT_CALL(turns, LogError(testing::HasSubstr("committed no turn action")));
    PlayTurn();
    EXPECT_EQ(unitAction.actedFor.size(), 1u);
    EXPECT_EQ(turnEnds, 3);
    testing::Mock::VerifyAndClearExpectations(&turns);

    // An action that has nothing to do may hand the turn on itself: it is not ended twice.
    unitAction.onAct = [this] {
        // Counted by hand, as this action bypasses the mock's EndTurn. The total goes from 3 to 4;
        // a 5 would mean the controller had ended the turn once more.
        ++turnEnds;
        controller.HandleTurnEnd();
    };
    EXPECT_CALL(turns, LogError(_)).Times(0);
    PlayTurn();
    EXPECT_EQ(turnEnds, 4);
}

TEST_F(AITurn, OnlineOnlyTheMasterClientRunsTheAIOrHandsTheTurnOn) {
    config.gameType = core::GameTypeId::Multiplayer;
    ON_CALL(turns, IsMine()).WillByDefault(Return(false));
    Action unitAction(10);
    AddUnit(unitAction);
    EXPECT_CALL(aiTeam, GetAITeamUnitsAll()).Times(0);
    controller.EvaluateTurn();
    EXPECT_FALSE(decisions);
    // Marks the turn complete on this client too, but leaves EndTurn uncalled.
    controller.EndTurnEarly();  // the master's time-out, say, seen on another client
    EXPECT_TRUE(controller.IsTurnComplete());
    EXPECT_EQ(turnEnds, 0);
}

}  // namespace
