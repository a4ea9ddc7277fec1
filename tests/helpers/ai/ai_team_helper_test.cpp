/*
 * Starts the shipped two-player match afresh for each test and questions the AI team components of
 * both sides. The first test checks their answers against the turn controller, then deploys a unit
 * and follows it through the drop, the turn's end and the next turn, since the lists are cached
 * and refresh at different moments. The second test needs no units: it swaps in a one-leaf tree
 * and looks at which pending action is offered.
 */
#include "helpers/ai/ai_team_helper.h"

#include <gtest/gtest.h>

#include <memory>

#include "../games/shipped_arena.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/action.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

// Carries only a priority and does nothing when run, so a test can tell which action was picked by
// comparing addresses.
class PriorityAction : public helpers::Action {
public:
    explicit PriorityAction(int priority) { priority_ = priority; }
    void Act(base::Ref<core::ITreeOwner>) override {}
};

/// Two people's teams on the shipped Forest arena, two units each: their AI team
/// components answer for the guidance whoever plays.
class AITeamHelperTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle, 2, 0x5eed))
            << shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage));
    }
    void Tick() { stage.Tick(1.0f / 60); }
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    // Finds the component through its team's id, skipping those without a team, so the result does
    // not depend on the order in which the stage lists them.
    helpers::AITeamHelper& AITeam(int team) {
        for (auto* ai : stage.FindObjectsOfType<helpers::AITeamHelper>())
            if (ai->GetTeam() && ai->GetTeam()->GetTeamId() == team)
                return *ai;
        throw std::runtime_error("no AI team component for team " + std::to_string(team));
    }

    stage::Stage stage{shipped_arena::Options()};
    // Built from the stage, so it must stay declared after it; members are destroyed in reverse
    // order, and the battle goes first.
    game::ConfiguredBattle battle{stage};
};

TEST_F(AITeamHelperTest, AnswersForItsTeamAndLeavesOutUnitsStillDroppingIn) {
    helpers::AITeamHelper& own = AITeam(0);
    helpers::AITeamHelper& enemy = AITeam(1);
    const std::size_t n = Turns().GetTeamUnits(0).size();  // two at each of the team's placements
    ASSERT_GE(n, 2u);
    ASSERT_EQ(own.GetTeamUnitsAll().size(), n);
    ASSERT_EQ(own.GetAITeamUnitsAll().size(), n) << "every shipped unit carries its AI state";
    EXPECT_EQ(own.GetAITeamUnitsAll()[0]->GetUnit(), own.GetTeamUnitsAll()[0]);
    EXPECT_EQ(own.GetEnemyUnitsAll().size(), Turns().GetTeamUnits(1).size());
    const std::size_t bases = own.GetTeamBasesAll().size();
    EXPECT_GE(bases, 1u);
    EXPECT_EQ(own.GetEnemyBasesAll().size(), Turns().GetBasesAll().size() - bases);
    // The limit grows with the bases held: with one base, 5 units are below it and 6 reach it.
    EXPECT_EQ(own.HaveMaxUnits(), n >= 6 * bases);
    EXPECT_EQ(own.GetTeamResources().size(), 2u);
    EXPECT_TRUE(own.GetDeploymentManager());
    EXPECT_TRUE(own.GetAIUtilsHelper());
    EXPECT_FALSE(own.GetObstaclesAll().empty()) << "the Forest's obstacles";
    EXPECT_THROW(own.GetLog(), std::logic_error);

    // Team 0 deploys a rifleman; while it drops, nobody counts it.
    base::Ref<core::ITeamHelper> team = own.GetTeam();
    auto* rifleman = shipped_arena::Template(stage, "Rifleman")->GetComponent<helpers::UnitHelper>();
    int turnEnds = 0;
    Turns().OnTurnEnd().Add([&turnEnds](const core::TurnEventArgs&) { ++turnEnds; });
    team->GetSpawnTurnActionHelper()->SpawnUnit(team, rifleman, team->GetTeamPosition(), "Rifleman", {});
    ASSERT_EQ(Turns().GetTeamUnits(0).size(), n + 1);
    // The new unit is the last in the controller's list, which counts it at once (n + 1) although
    // the AI teams do not yet.
    base::Ref<core::IUnitHelper> dropping = Turns().GetTeamUnits(0).back();
    ASSERT_TRUE(dropping->GetSpawnEffectHelper() && dropping->GetSpawnEffectHelper()->IsSpawning());
    EXPECT_EQ(enemy.GetEnemyUnitsAll().size(), n);
    EXPECT_EQ(own.GetTeamUnitsAll().size(), n) << "cached until the turn ends";
    // Bounded at 600 frames, ten seconds of stage time, so a drop that never lands fails the check
    // below instead of hanging the test.
    for (int frame = 0; frame < 600 && turnEnds == 0; ++frame)
        Tick();
    ASSERT_EQ(turnEnds, 1) << "the deployment's turn ended once the unit landed";
    EXPECT_EQ(enemy.GetEnemyUnitsAll().size(), n + 1);
    EXPECT_EQ(own.GetTeamUnitsAll().size(), n + 1);
    // The caches were made again at that turn end, while the drop was still finishing.
    EXPECT_EQ(own.GetAITeamUnitsAll().size(), n);
    // Only another turn change rebuilds the AI unit list, which brings the landed unit in.
    Turns().NextTurn();
    EXPECT_EQ(own.GetAITeamUnitsAll().size(), n + 1);
    EXPECT_EQ(own.FindAIUnit(dropping, own.GetAITeamUnitsAll()), dropping->GetAIUnitHelper());
    EXPECT_EQ(shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)), "");
}

TEST_F(AITeamHelperTest, EvaluatesItsTreeAfreshAndOffersTheMostUrgentAction) {
    helpers::AITeamHelper& own = AITeam(0);
    own.SetDecisionTree(nullptr);
    EXPECT_THROW(own.StartDecisionTree(), std::runtime_error) << "a team without a tree says so";
    auto deploy = std::make_shared<PriorityAction>(10);
    own.SetDecisionTree(
        std::make_shared<helpers::DecisionTree>(std::make_unique<helpers::ActionNode>("Deploy", deploy)));
    auto urgent = std::make_shared<PriorityAction>(1);
    // A lower number is more urgent, so this 1 would beat Deploy's 10 if it survived; getting
    // Deploy below proves that starting the tree empties the pending list first.
    own.AddPendingAction(base::Ref<core::IAIAction>(urgent.get()));  // left from an earlier evaluation
    own.StartDecisionTree();
    EXPECT_EQ(own.GetPendingAction().Get(), deploy.get());
    EXPECT_EQ(own.GetAILogger().ToString(), "Action Node: Deploy\n");
    // Added after the evaluation, the same action stays and wins, 1 against 10.
    own.AddPendingAction(base::Ref<core::IAIAction>(urgent.get()));
    EXPECT_EQ(own.GetPendingAction().Get(), urgent.get());
}

}  // namespace
