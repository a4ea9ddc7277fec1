// Which enemies an AI unit can attack from where it stands.

#include "core/ai/attack_enemy_decision_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/ai/decision_fakes.h"
#include "core/ai/i_attack_enemy_decision_helper.h"
#include "core/kestrane_exception.h"

namespace {

using namespace decision_fakes;

/// Lines of fire and blasts as a test declares them, by the units' instance ids.
class Physics : public base::Trackable, public core::IAttackEnemyDecisionHelper {
public:
    base::Ref<core::IGameConfigHelper> GetGameConfigHelper() override { return nullptr; }
    // The pairs are ordered, shooter first and target second, so blocking one direction leaves the
    // opposite one clear.
    bool TargetIsBlocked(base::Ref<core::IUnitHelper> unit, base::Ref<core::IUnitHelper> target) override {
        return blocked.count({unit->GetInstanceId(), target->GetInstanceId()}) > 0;
    }
    bool UnitsInProjectileAOE(base::Ref<core::IAIUtilsHelper>, base::Ref<core::IUnitHelper>,
                              base::Ref<core::IUnitHelper> target,
                              const std::vector<base::Ref<core::IUnitHelper>>&) override {
        // Only the target's id decides; the shooter and the list of units passed in play no part.
        return friendsNear.count(target->GetInstanceId()) > 0;
    }
    std::set<std::pair<int, int>> blocked;
    std::set<int> friendsNear;
};

class AttackEnemyDecisionControllerTest : public testing::Test {
protected:
    // The shooter gets a squad at once because a unit outside any squad finds no targets, as a
    // later test shows.
    AttackEnemyDecisionControllerTest() : shooter(team.Add({0, 0, 0})) {
        controller.SetAttackEnemyDecisionHelper(&physics);
        team.AddSquad(shooter);  // combat range 10
    }
    std::vector<int> TargetIds() {
        std::vector<int> ids;
        for (auto& target : shooter.targets)
            ids.push_back(target->GetInstanceId());
        return ids;
    }

    // The team must be declared before the shooter, which is a reference to a unit that the team
    // creates and owns.
    AITeam team;
    AIUnit& shooter;
    Physics physics;
    core::AttackEnemyDecisionController controller;
};

TEST_F(AttackEnemyDecisionControllerTest, AttackRangeExcludesBothBoundsAndTargetsComeNearestFirst) {
    Unit& atTenth = team.AddEnemy({0, 0, 1});
    Unit& far = team.AddEnemy({0, 0, 8.99f});
    Unit& atNineTenths = team.AddEnemy({0, 0, 9});
    Unit& near = team.AddEnemy({1.01f, 0, 0});
    Unit& gone = team.AddEnemy({0, 0, 5});
    gone.valid = false;
    EXPECT_TRUE(controller.Decide(&shooter));
    EXPECT_EQ(TargetIds(), (std::vector<int>{near.id, far.id}));
    (void)atTenth;
    (void)atNineTenths;
}

TEST_F(AttackEnemyDecisionControllerTest, ASubUnitWithAClearLineMakesABlockedEnemyATarget) {
    Unit& hidden = team.AddEnemy({0, 0, 5});
    Unit& alsoHidden = team.AddEnemy({3, 0, 3});
    AIUnit& mate = team.Add({2, 0, 0});
    shooter.unit->command.subUnits = {mate.unit};
    // The shooter is blocked to both enemies and the mate only to the second, so the mate's open
    // line to the first is the one that yields a target.
    physics.blocked = {
        {shooter.unit->id, hidden.id}, {shooter.unit->id, alsoHidden.id}, {mate.unit->id, alsoHidden.id}};
    EXPECT_TRUE(controller.Decide(&shooter));
    EXPECT_EQ(TargetIds(), (std::vector<int>{hidden.id}));

    // AddTargets appends, so without this the target from the first decision would still be listed
    // and the last check would fail.
    shooter.targets.clear();
    mate.unit->valid = false;  // a fallen sub-unit fires no shot
    EXPECT_FALSE(controller.Decide(&shooter));
    EXPECT_TRUE(shooter.targets.empty());
}

TEST_F(AttackEnemyDecisionControllerTest, OwnUnitsInTheBlastRefuseTheAttack) {
    Unit& enemy = team.AddEnemy({0, 0, 5});
    // The enemy is in range with a clear line of fire, so the blast alone accounts for the
    // refusal.
    physics.friendsNear = {enemy.id};
    EXPECT_FALSE(controller.Decide(&shooter));
    physics.friendsNear.clear();
    EXPECT_TRUE(controller.Decide(&shooter));
}

TEST_F(AttackEnemyDecisionControllerTest, AUnitOutsideAnySquadOrNoLongerValidGetsNoTargets) {
    team.AddEnemy({0, 0, 5});
    // The loner stands 4 from the enemy, well within its range, which leaves the lack of a squad
    // as the reason for refusal.
    AIUnit& loner = team.Add({0, 0, 1});
    EXPECT_FALSE(controller.Decide(&loner));
    EXPECT_TRUE(loner.targets.empty());

    shooter.unit->valid = false;
    EXPECT_FALSE(controller.Decide(&shooter));
    EXPECT_TRUE(shooter.targets.empty());
}

TEST_F(AttackEnemyDecisionControllerTest, AnOwnerThatIsNoAIUnitIsAFaultInTheTree) {
    // The team is a tree owner too, so the call compiles, and the mismatch shows only when the
    // controller runs.
    EXPECT_THROW(controller.Decide(base::Ref<core::ITreeOwner>(&team)), core::KestraneException);
}

}  // namespace
