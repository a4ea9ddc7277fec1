/*
 * Checks how the squad controller forms squads, picks their leaders, turns their formations and
 * names a commander. The fixture wires the controller to fakes once; a test then adds units, may
 * choose a difficulty with Play, and calls Refresh, which rebuilds the squads. Results are read
 * from the controller and from what it wrote back to the fake units, such as squad id and closest
 * enemy.
 */
#include "core/ai/ai_squad_controller.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/game_config/expertise_controller.h"
#include "squad_fakes.h"

namespace {

using namespace squad_fakes;
using core::ExpertiseSetting;
using testing::NiceMock;
using testing::Return;

/// A team of AI units, each knowing how far its nearest enemy base lies.
class Squads : public testing::Test {
protected:
    void SetUp() override {
        // The id must match the one Play answers for; with another id the turn helper would return
        // gmock's default configuration.
        ON_CALL(team, GetTeamId()).WillByDefault(Return(2));
        squads.SetAIUtilsHelper(utils);
        squads.SetTeamHelper(team);
        squads.SetTeamAITurnHelper(turns);
        squads.SetRandom(random);
        Play(ExpertiseSetting::Normal);
    }
    void Play(ExpertiseSetting setting) {
        // A later ON_CALL takes precedence over an earlier one, so a test can replace the Normal
        // setting from SetUp. It has to do so before the Refresh that should use it.
        ON_CALL(turns, GetTeamExpertise(2))
            .WillByDefault(Return(core::ExpertiseController().GetExpertiseConfig(setting)));
    }
    // Without a distance the unit has no known enemy base, which rules it out as a ranked leader.
    // Ids count from 1 and start again after units is cleared.
    AIUnit& Add(Vector3 at, int rank, std::optional<float> enemyBaseDistance) {
        Unit& unit = units.emplace_back();
        unit.position = at;
        unit.rank = rank;
        unit.instanceId = static_cast<int>(units.size());
        AIUnit& aiUnit = aiUnits.emplace_back(unit);
        if (enemyBaseDistance)
            aiUnit.closestEnemyBaseDistance = core::BaseDistance(nullptr, *enemyBaseDistance);
        return aiUnit;
    }
    Refs Team() { return {aiUnits.begin(), aiUnits.end()}; }
    void Refresh(int teamBases, std::vector<base::Ref<core::IUnitHelper>> enemies = {}) {
        // Repeats the same base, since the number of bases is what these tests vary; 0 gives an
        // empty list.
        std::vector<base::Ref<core::ITeamBaseHelper>> bases(teamBases,
                                                            base::Ref<core::ITeamBaseHelper>(baseAt));
        squads.Refresh(Team(), bases, enemies, {});
    }

    Utils utils;
    NiceMock<MockTurnHelper> turns;
    NiceMock<battle_fakes::MockTeam> team;
    NiceMock<Base> baseAt{Vector3{0, 0, 0}};
    base::Random random{3};
    core::AISquadController squads;
    // Deques, because emplace_back leaves references to existing elements valid. Tests keep the
    // AIUnit& from Add while adding more, which a growing vector would break.
    std::deque<Unit> units;
    std::deque<AIUnit> aiUnits;
};

TEST_F(Squads, FormAsManySquadsAndPositionsAsTheDifficultyAllowsPerBaseButNoMoreThanUnits) {
    struct Case {
        ExpertiseSetting setting;
        int bases, units, squads, positions;
    };
    // Aggressive allows two squads per base: 2 bases give 4 squads with 5 units, but 3 units cap
    // it at 3. With no base at all one squad is still formed.
    for (const Case& c :
         {Case{ExpertiseSetting::Friendly, 1, 3, 1, 0}, Case{ExpertiseSetting::Normal, 2, 5, 2, 1},
          Case{ExpertiseSetting::Aggressive, 2, 5, 4, 2}, Case{ExpertiseSetting::Aggressive, 2, 3, 3, 2},
          Case{ExpertiseSetting::Elite, 0, 3, 1, 2}}) {
        // Goes first because each AIUnit was built on an element of units.
        aiUnits.clear();
        units.clear();
        for (int i = 0; i < c.units; ++i)
            Add({float(i), 0, 0}, 1, 10.0f + i);
        Play(c.setting);
        Refresh(c.bases);
        ASSERT_EQ(squads.GetSquadCount(), c.squads) << int(c.setting) << " with " << c.bases << " bases";
        for (core::Squad* squad : squads.GetSquads())
            EXPECT_EQ(squad->GetFormationController()->GetFormationCountMax(), c.positions);
    }
}

TEST_F(Squads, AreLedByTheHighestRankNearestAnEnemyBaseThenByTheFirstAwakeUnit) {
    AIUnit& first = Add({0, 0, 0}, 1, 5.0f);
    AIUnit& far = Add({1, 0, 0}, 2, 30.0f);
    AIUnit& near = Add({2, 0, 0}, 2, 10.0f);
    AIUnit& noBase = Add({3, 0, 0}, 3, std::nullopt);
    AIUnit& asleep = Add({4, 0, 0}, 3, 1.0f);
    asleep.awake = false;
    Play(ExpertiseSetting::Aggressive);
    // near and far share rank 2, so the base at 10 comes before the one at 30; first follows with
    // rank 1 although its base is nearest at 5. noBase and asleep drop out despite rank 3. The
    // fourth squad has no candidate left and goes to the first awake unit, which is first again.
    Refresh(2);  // four squads, three candidates

    EXPECT_EQ(squads.GetSquadLeadersAll(), (Refs{near, far, first, first}));
    const std::vector<core::Squad*> formed = squads.GetSquads();
    EXPECT_EQ(near.squad, formed[0]->GetId());
    EXPECT_EQ(far.squad, formed[1]->GetId());
    EXPECT_EQ(first.squad, formed[3]->GetId()) << "a unit that leads two squads carries the later one's id";
    EXPECT_TRUE(noBase.squad.IsEmpty());
    EXPECT_EQ(squads.FindSquad(far.squad), formed[1]);
    EXPECT_EQ(squads.FindSquad(core::Guid()), nullptr);
    EXPECT_NE(formed[0]->GetId(), formed[1]->GetId());

    Refresh(2);
    EXPECT_EQ(squads.FindSquad(far.squad), nullptr) << "squads are formed afresh, with new ids";
}

TEST_F(Squads, FaceAPointShortOfTheNearestEnemyWithSpacingsFromTheLeadersRange) {
    AIUnit& leader = Add({0, 0, 0}, 1, 40.0f);
    // The AI unit was built on this last Unit, so its range is set here.
    units.back().combatRange = 10;
    Unit enemy, fartherEnemy;
    enemy.position = {0, 0, 30};
    fartherEnemy.position = {0, 0, 50};
    // The farther enemy is listed first, so taking the first entry would fail.
    Refresh(1, {fartherEnemy, enemy});

    core::IFormationController& formation = *squads.GetSquads()[0]->GetFormationController();
    EXPECT_EQ(leader.closestEnemyUnit.Get(), &enemy);
    // The enemy stands at 30, so the focus lies 8 short of it on the line from the leader.
    EXPECT_EQ(formation.GetFocus(), (Vector3{0, 0, 22}));
    EXPECT_FLOAT_EQ(formation.GetMinSpacing(), 1.0f);  // 0.15 and 0.1 of a range of 10
    EXPECT_EQ(squads.GetCurrentCommander().Get(), &leader);

    Refresh(1, {});
    EXPECT_FALSE(squads.GetSquads()[0]->GetFormationController()->GetFocus()) << "no enemy, no focus";
    EXPECT_FALSE(leader.closestEnemyUnit);
}

TEST_F(Squads, FaceTheBaseToCaptureOnlyWhenItIsNearerThanAnEnemyWellOutOfReach) {
    AIUnit& leader = Add({0, 0, 0}, 1, 40.0f);  // a range of 10: "out of reach" is beyond 17.5
    Unit enemy;
    enemy.position = {0, 0, 30};
    NiceMock<Base> target{Vector3{20, 0, 0}};
    leader.baseToCapture = target;
    struct Case {
        float enemyDistance, pathToBase;
        Vector3 focus;
    };
    // At 30 the enemy is beyond 17.5 and the base, at 20, is nearer, so the base wins. At exactly
    // 17.5 the enemy is not beyond the limit, and at 25 against 25 the base is not nearer, so both
    // keep the enemy.
    for (const Case& c : {Case{30, 20, {20, 0, 0}}, Case{17.5f, 10, {0, 0, 30}}, Case{25, 25, {0, 0, 30}}}) {
        // The distance is set by hand and the enemy does not move, so the decision follows this
        // stored value and not the positions.
        leader.closestEnemyUnitDistance = core::UnitDistance(enemy, c.enemyDistance);
        // Keyed by the base's position: the base is judged by the length of the path to it.
        utils.navigation.pathLengths[{20, 0, 0}] = c.pathToBase;
        EXPECT_EQ(squads.EvaluateFormationFocus(leader, enemy), c.focus)
            << c.enemyDistance << ", " << c.pathToBase;
    }
}

TEST_F(Squads, NameTheLeaderNearestTheEnemyCommanderAndOnATieTheHigherRank) {
    struct Leader {
        int rank;
        float base;
        std::optional<float> enemy;
    };
    struct Case {
        Leader a, b;
        int commander;
    };
    // What counts is the smaller of a leader's base and enemy distances. The first case compares
    // 20 with 10 and names the second leader; the next ties at 20 and rank 2 decides; then 10
    // loses to 5, with a missing enemy distance ignored; last, an enemy at 3 beats a base at 5.
    for (const Case& c :
         {Case{{1, 40, 20.0f}, {1, 10, 30.0f}, 1}, Case{{1, 40, 20.0f}, {2, 20, 40.0f}, 1},
          Case{{1, 10, 30.0f}, {1, 5, std::nullopt}, 1}, Case{{1, 10, 3.0f}, {1, 5, 30.0f}, 0}}) {
        aiUnits.clear();
        units.clear();
        for (const Leader& l : {c.a, c.b}) {
            AIUnit& aiUnit = Add({0, 0, 0}, l.rank, l.base);
            if (l.enemy)
                aiUnit.closestEnemyUnitDistance = core::UnitDistance(nullptr, *l.enemy);
        }
        Refresh(2);
        ASSERT_EQ(squads.GetSquadCount(), 2);
        // The index follows the order of adding, not the order of the squads, which depends on
        // rank and base distance.
        EXPECT_EQ(squads.GetCurrentCommander().Get(), &aiUnits[c.commander])
            << "case with commander " << c.commander;
    }
}

}  // namespace
