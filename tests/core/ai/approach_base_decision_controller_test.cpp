// Which enemy base a squad leader heads for.

#include "core/ai/approach_base_decision_controller.h"

#include <gtest/gtest.h>

#include "core/ai/decision_fakes.h"

namespace {

using namespace decision_fakes;
using Bases = std::vector<std::unique_ptr<testing::NiceMock<Base>>>;

class ApproachBaseDecisionControllerTest : public testing::Test {
protected:
    ApproachBaseDecisionControllerTest() : leader(team.Add({0, 0, 0})) { team.AddSquad(leader); }

    /// Enemy bases along the x axis at the given distances, recorded as the leader's.
    void PlaceBases(std::initializer_list<float> distances) {
        for (float d : distances) {
            bases.push_back(std::make_unique<testing::NiceMock<Base>>(Vector3{d, 0, 0}, 1));
            team.enemyBases.push_back(bases.back().get());
            leader.enemyBaseDistances.emplace_back(bases.back().get(), d);
        }
    }
    base::Ref<core::ITeamBaseHelper> BaseAt(std::size_t i) { return bases[i].get(); }

    AITeam team;
    AIUnit& leader;
    Bases bases;
    core::ApproachBaseDecisionController controller;
};

TEST_F(ApproachBaseDecisionControllerTest, FewestEnemiesWinsAmongTheThreeNearestThenTheNearer) {
    PlaceBases({100, 40, 60, 80});  // the base at 100 is the farthest of four
    team.AddEnemy({40, 0, 0});
    team.AddEnemy({60, 0, 0});
    team.AddEnemy({80, 0, 0});
    // Every candidate has one enemy: the nearest wins, though the farthest has none.
    EXPECT_TRUE(controller.Decide(&leader));
    EXPECT_EQ(leader.baseToCapture, BaseAt(1));

    team.enemyUnits.pop_back();  // the base at 80 is now free of enemies
    EXPECT_TRUE(controller.Decide(&leader));
    EXPECT_EQ(leader.baseToCapture, BaseAt(3));
}

TEST_F(ApproachBaseDecisionControllerTest, OnlySquadLeadersApproach) {
    PlaceBases({40});
    AIUnit& follower = team.Add({1, 0, 0});
    follower.squad = leader.squad;
    follower.enemyBaseDistances = leader.enemyBaseDistances;
    AIUnit& loner = team.Add({2, 0, 0});
    loner.enemyBaseDistances = leader.enemyBaseDistances;
    EXPECT_FALSE(controller.Decide(&follower));
    EXPECT_FALSE(controller.Decide(&loner));
    EXPECT_FALSE(follower.baseToCapture);
    EXPECT_FALSE(loner.baseToCapture);
}

TEST_F(ApproachBaseDecisionControllerTest, WithNoEnemyBasesLeftTheHeldBaseStands) {
    EXPECT_FALSE(controller.Decide(&leader));
    testing::NiceMock<Base> earlier(Vector3{10, 0, 0}, 1);
    leader.baseToCapture = &earlier;
    EXPECT_TRUE(controller.Decide(&leader));
    EXPECT_EQ(leader.baseToCapture, base::Ref<core::ITeamBaseHelper>(&earlier));
}

}  // namespace
