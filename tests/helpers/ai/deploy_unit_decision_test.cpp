// The deploy decision in a game on the shipped Forest arena: the game's unit table,
// the arena's templates and prices, the team's own resources and bases.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../games/shipped_arena.h"
#include "core/ai/decision_fakes.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/action.h"
#include "helpers/ai/decision.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using AITeam = decision_fakes::AITeamOf<::stage::Component>;

// The loader wants an action at each leaf, but these tests ask the decision directly and never
// reach one.
class DeployTestLeaf : public Action {
public:
    void Act(base::Ref<ITreeOwner>) override {}
};
const bool leafRegistered = RegisterAction<DeployTestLeaf>("DeployTestLeaf");

class DeployUnitDecisionTest : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                PlayerTypeId::None};
        settings.startUnitCount = 2;
        // A fixed seed keeps the set-up the same from run to run.
        settings.seed = 5;
        battle.Start(settings);
        // Starting takes a number of frames, so the stage is ticked until the battle runs, for at
        // most 900 frames or 15 seconds of game time. The turn controller and the teams are used
        // only after that.
        for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
            stage.Tick(1.0f / 60);
        ASSERT_TRUE(battle.IsRunning()) << Errors();
        GameConfigHelper* config = GameConfigHelper::Instance(stage);
        config->SetTeamDifficulty(0, ExpertiseSetting::Elite);
        // As a match's set-up screen leaves it: every kind may be fielded.
        config->SetAllowedUnits({"Rifleman", "Gunner", "Grenadier", "Rocketman", "Flamer"});

        // Team 0 as the AI team sees it, on the team's own object.
        auto team = Turns().GetTeam(0);
        // The team comes back as an interface, so it is cast to a component to reach the stage
        // object that owns it.
        ai = &dynamic_cast<::stage::Component*>(team.Get())->Owner().AddComponent<AITeam>();
        ai->teamUnits = team->GetTeamUnits();
        ai->teamBases = Turns().GetTeamBases(0);
        ai->resources = team->GetResourcesAll();
        ai->squadCount = 2;  // room for more than the start units

        stage.GetContent().AddText("assets/test/deploy.json", R"({"type": "DecisionTree", "fields": {"root": {
            "name": "Deploy?", "decision": {"type": "DeployUnitDecision"},
            "postiveNode": {"name": "Deploy", "action": {"type": "DeployTestLeaf"}},
            "negativeNode": {"name": "Nothing", "action": {"type": "DeployTestLeaf"}}}}})");
        tree = stage.GetContent().Asset<DecisionTree>("test/deploy");
    }
    void TearDown() override { EXPECT_EQ(Errors(), ""); }

    // Asks the root's decision without walking the tree, so the outcome is the returned flag and
    // what the decision wrote to the AI team.
    bool Decide() {
        return static_cast<DecisionNode&>(tree->GetRoot()).GetDecision().Decide(base::Ref<ITreeOwner>(ai));
    }
    TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }

    ::stage::Stage stage{shipped_arena::Options()};
    // Built on the stage and therefore declared after it, so that it is destroyed first.
    game::ConfiguredBattle battle{stage};
    AITeam* ai = nullptr;
    std::shared_ptr<DecisionTree> tree;
};

TEST_F(DeployUnitDecisionTest, ChoosesAnAffordableKindFromTheArenasTemplatesAndHoldsBackWithoutMeans) {
    // The game's own table and prices, not the test world's.
    base::Ref<IDeploymentManagerHelper> table(stage.FindObjectOfType<DeploymentManagerHelper>(true));
    ASSERT_TRUE(table);
    ai->deploymentManagerRef = table;
    ASSERT_FALSE(ai->teamBases.empty());
    // AddDelta takes a change and not a target: a resource at 10 gets 50 and ends at 60.
    for (auto& resource : ai->resources)
        resource->AddDelta(60 - resource->GetValue());  // a team starts with nothing

    ASSERT_TRUE(Decide());
    ASSERT_TRUE(ai->unitToDeploy);
    const std::string kind = UnitTypeName(ai->unitTypeToDeploy);
    ::stage::Object* arenaTemplate = shipped_arena::Template(stage, kind);
    ASSERT_NE(arenaTemplate, nullptr) << kind;
    // The choice must be the arena's own template, not a copy. The cast brings both sides to the
    // same interface type, so the pointers can be compared.
    EXPECT_EQ(ai->unitToDeploy.Get(), static_cast<IUnitHelper*>(arenaTemplate->GetComponent<UnitHelper>()));
    // Stays zero if the team has no resource of that name, in which case any positive oil price
    // fails the check below.
    int oil = 0;
    for (auto& resource : ai->resources)
        if (resource->GetResourceName() == "oil")
            oil = resource->GetValue();
    const auto costs = table->GetUnitResourceCosts(ai->unitTypeToDeploy);
    ASSERT_TRUE(costs);
    for (const auto& cost : *costs) {
        if (cost->GetResourceName() == "oil") {
            EXPECT_LE(cost->GetValue(), oil) << kind << " is affordable";
        }
    }

    // Spent out: nothing can be paid for, so nothing is chosen.
    for (auto& resource : ai->resources)
        resource->AddDelta(-resource->GetValue());
    // Clears the first choice, so the last check can't be confused by a leftover from the
    // successful call.
    ai->unitToDeploy = nullptr;
    EXPECT_FALSE(Decide());
    EXPECT_FALSE(ai->unitToDeploy);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
