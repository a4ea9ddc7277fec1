// Whether an AI unit leaves where it is to fill a place in another squad.

#include "core/ai/support_unit_controller.h"

#include <gtest/gtest.h>

#include "core/ai/ai_logger.h"
#include "core/ai/decision_fakes.h"

namespace {

using namespace decision_fakes;

class SupportUnitControllerTest : public testing::Test {
protected:
    SupportUnitControllerTest() : leader(team.Add({0, 0, 0})), helper(team.Add({5, 0, 0})) {
        auto formation = std::make_unique<Formation>();
        formation->positions = {{3, 0, 0}, {-3, 0, 0}};
        squadFormation = formation.get();
        team.AddSquad(leader, std::move(formation));
        leader.closestEnemyUnit = core::UnitDistance(nullptr, 20);
        team.commander = &leader;
    }
    AIUnit& AddAI(Vector3 at) { return team.Add(at); }

    AITeam team;
    AIUnit& leader;
    AIUnit& helper;
    Formation* squadFormation = nullptr;
    core::AILogger log;
    core::SupportUnitController controller;
};

TEST_F(SupportUnitControllerTest, TheNearestFreeUnitJoinsTheSquadThatNeedsIt) {
    AIUnit& farther = AddAI({12, 0, 0});
    EXPECT_FALSE(controller.DecideSupportAlly(&farther, log));  // the helper is nearer to the free place
    EXPECT_TRUE(farther.squad.IsEmpty());
    EXPECT_TRUE(controller.DecideSupportAlly(&helper, log));
    EXPECT_EQ(helper.squad, leader.squad);

    // The commander's squad, by the commander rule.
    helper.squad = {};
    EXPECT_TRUE(controller.DecideSupportCommander(&helper, log));
    EXPECT_EQ(helper.squad, leader.squad);
}

TEST_F(SupportUnitControllerTest, TheCommanderNeverSupportsAnAllyAndWithoutOneNobodyDoes) {
    AIUnit& other = AddAI({0, 0, 8});
    team.AddSquad(other, std::make_unique<Formation>());
    other.closestEnemyUnit = core::UnitDistance(nullptr, 10);
    EXPECT_FALSE(controller.DecideSupportAlly(&leader, log));
    team.commander = nullptr;
    EXPECT_FALSE(controller.DecideSupportAlly(&helper, log));
    EXPECT_FALSE(controller.DecideSupportCommander(&helper, log));
}

TEST_F(SupportUnitControllerTest, OfTwoLeadersAtOneDistanceTheHigherRankIsSupported) {
    AIUnit& veteran = AddAI({0, 0, 8});
    veteran.unit->rank = 3;
    veteran.closestEnemyBase = core::BaseDistance(nullptr, 20);
    veteran.closestEnemyUnit = core::UnitDistance(nullptr, 35);  // the nearer of the two counts
    team.AddSquad(veteran, std::make_unique<Formation>());
    EXPECT_EQ(controller.EvaluateAllyToSupport(&helper).Get(), &veteran);
    veteran.unit->rank = 1;
    leader.unit->rank = 2;
    EXPECT_EQ(controller.EvaluateAllyToSupport(&helper).Get(), &leader);
}

TEST_F(SupportUnitControllerTest, AFullFormationOrALoneUnitTakesNoSupporter) {
    squadFormation->formedUp = {helper.unit->id, leader.unit->id};
    EXPECT_FALSE(controller.CanSupportUnit(&helper, &leader, log));

    AITeam alone;
    AIUnit& last = alone.Add({0, 0, 0});
    alone.AddSquad(last, std::make_unique<Formation>());
    EXPECT_FALSE(controller.ValidateSupport(log, {}, alone.aiUnits, {}, &last));
}

TEST_F(SupportUnitControllerTest, ThreatsMustOutnumberTheAlliesNearWhoMustNotBeTheWholeTeam) {
    Unit& a = team.AddEnemy({50, 0, 0});
    Unit& b = team.AddEnemy({50, 0, 1});
    Unit& c = team.AddEnemy({50, 0, 2});
    const std::vector<base::Ref<core::IUnitHelper>> threats{&a, &b, &c};
    AIUnit& third = AddAI({1, 0, 0});
    squadFormation->countMax = 3;
    // Two allies near and the supported leader make up the whole team of three.
    EXPECT_FALSE(controller.ValidateSupport(log, threats, team.aiUnits, {&helper, &third}, &leader));
    AddAI({40, 0, 0});
    EXPECT_TRUE(controller.ValidateSupport(log, threats, team.aiUnits, {&helper, &third}, &leader));
    // Fewer threats than allies near: the squad is safe enough.
    EXPECT_FALSE(controller.ValidateSupport(log, {&a}, team.aiUnits, {&helper, &third}, &leader));
    // With no threats it is the formation's room that limits: two allies fill two places.
    squadFormation->countMax = 2;
    EXPECT_FALSE(controller.ValidateSupport(log, {}, team.aiUnits, {&helper, &third}, &leader));
    EXPECT_TRUE(controller.ValidateSupport(log, {}, team.aiUnits, {&helper}, &leader));
}

TEST_F(SupportUnitControllerTest, UnitsFormedUpOrAsleepAreNeverTheOnesToGo) {
    AIUnit& farther = AddAI({12, 0, 0});
    helper.awake = false;
    EXPECT_TRUE(controller.CanSupportUnit(&farther, &leader, log));
    helper.awake = true;
    squadFormation->formedUp = {helper.unit->id};  // it already holds the first place
    EXPECT_FALSE(controller.CanSupportUnit(&helper, &leader, log));
    EXPECT_TRUE(controller.CanSupportUnit(&farther, &leader, log));
}

}  // namespace
