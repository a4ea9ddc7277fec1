// The AI's actions on the shipped Forest arena, with the shipped units, real physics
// and the baked navigation mesh: each acts through the team's real turn actions in
// team 0's turn, for an AI unit (or the AI team) whose findings the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../core/ai/ai_mocks.h"
#include "../games/shipped_arena.h"
#include "core/ai/ai_logger.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/attack_actions.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/ai/deploy_unit_action.h"
#include "helpers/ai/movement_actions.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/physics/physics.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using testing_support::MockAITeam;
using testing_support::MockAIUnit;
using testing_support::MockAIUtils;

/// An AI unit as a tree owner: what its decisions found is what the test says.
class ActingUnit : public NiceMock<MockAIUnit>, public ITreeOwner {
public:
    void AddPendingAction(base::Ref<IAIAction>) override {}
    void AppendDecisionPath(const std::string&) override {}
    AILogger& GetLog() override { return log; }
    AILogger log;
};

/// The AI team as a tree owner, answering from the running game.
class ActingTeam : public NiceMock<MockAITeam>, public ITreeOwner {
public:
    void AddPendingAction(base::Ref<IAIAction>) override {}
    void AppendDecisionPath(const std::string&) override {}
    AILogger& GetLog() override { return log; }
    AILogger log;
};

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a[0] - b[0], a[2] - b[2]);
}

class AIActions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle, 2, 3)) << Errors();
        ASSERT_EQ(Turns().GetActiveTeamId(), 0);
        Turns().OnTurnEnd().Add([this](const TurnEventArgs&) { ++turnEnds; });

        ON_CALL(utils, GetClosestEnemyUnit(_, _))
            .WillByDefault([](const Vector3&, const std::vector<base::Ref<IUnitHelper>>& units) {
                for (const auto& unit : units)
                    if (unit && unit->Validate())
                        return unit;
                return base::Ref<IUnitHelper>();
            });
        ON_CALL(utils, GetPathLength(_, _)).WillByDefault([this](const Vector3& from, const Vector3& to) {
            return MapUtils::GetPathLength(stage, from, to);
        });
        ON_CALL(aiTeam, GetAIUtilsHelper()).WillByDefault(Return(base::Ref<IAIUtilsHelper>(&utils)));
        ON_CALL(aiTeam, GetTeam()).WillByDefault(Return(Team(0)));
        ON_CALL(aiTeam, GetObstaclesAll()).WillByDefault([this] {
            std::vector<base::Ref<IObstacleHelper>> obstacles;
            for (auto* obstacle : stage.FindObjectsOfType<ObstacleHelper>())
                obstacles.emplace_back(obstacle);
            return obstacles;
        });
        ON_CALL(aiTeam, GetTeamUnitsAll()).WillByDefault([this] { return Team(0)->GetTeamUnits(); });
        ON_CALL(aiTeam, GetEnemyUnitsAll()).WillByDefault([this] { return Turns().GetEnemyUnits(0); });
        ON_CALL(aiTeam, GetTeamBasesAll()).WillByDefault([this] { return Turns().GetTeamBases(0); });
        ON_CALL(aiTeam, GetDeploymentManager())
            .WillByDefault(Return(
                base::Ref<IDeploymentManagerHelper>(stage.FindObjectOfType<DeploymentManagerHelper>(true))));
    }
    void TearDown() override { EXPECT_EQ(Errors(), ""); }

    void Tick() { stage.Tick(1.0f / 60); }
    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }
    /// Ticks until team 0's turn has been handed on.
    bool PlayOut() {
        return TickUntil([&] { return turnEnds > 0; }, 60 * 60);
    }
    TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    base::Ref<ITeamHelper> Team(int id) { return Turns().GetTeam(id); }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }

    /// An action of that type as tree data makes it: a tree of one leaf.
    Action& MakeAction(const std::string& type) {
        stage.GetContent().AddText("assets/test/" + type + ".json",
                                   R"({"type": "DecisionTree", "fields": {"root": {"name": ")" + type +
                                       R"(", "action": {"type": ")" + type + R"("}}}})");
        trees.push_back(stage.GetContent().Asset<DecisionTree>("test/" + type));
        return static_cast<const ActionNode&>(trees.back()->GetRoot()).GetAction();
    }

    /// Team `teamId`'s unit `index`, placed on the mesh at (x, z), as an AI unit of team 0's AI.
    base::Ref<IUnitHelper> UnitAt(int teamId, std::size_t index, float x, float z) {
        base::Ref<IUnitHelper> unit = Team(teamId)->GetTeamUnits().at(index);
        unit->SetPositionOnNavMesh(MapUtils::GetPointOnNavMesh(stage, Vector3{x, 0, z}, 0));
        return unit;
    }
    ActingUnit& Acting(base::Ref<IUnitHelper> unit) {
        auto& acting = *acting_.emplace_back(std::make_unique<ActingUnit>());
        ON_CALL(acting, GetUnit()).WillByDefault(Return(unit));
        ON_CALL(acting, GetTeam()).WillByDefault(Return(Team(unit->GetTeamId())));
        ON_CALL(acting, GetAITeam()).WillByDefault(Return(base::Ref<IAITeamHelper>(&aiTeam)));
        ON_CALL(acting, GetAILogger()).WillByDefault(::testing::ReturnRef(acting.log));
        return acting;
    }
    int Resource(const std::string& name) { return Team(0)->GetResource(name)->GetValue(); }

    ::stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    int turnEnds = 0;
    NiceMock<MockAIUtils> utils;
    ActingTeam aiTeam;
    std::vector<std::shared_ptr<DecisionTree>> trees;

private:
    std::vector<std::unique_ptr<ActingUnit>> acting_;
};

TEST_F(AIActions, AMoveTowardsABaseStopsAtTheMoveRangeAlongThePathOnTheMesh) {
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -40, -40);
    const Vector3 start = unit->GetPosition();
    // The centre's base lies far beyond one move, behind the walls round it.
    base::Ref<ITeamBaseHelper> centre;
    for (const auto& teamBase : Turns().GetBasesAll())
        if (Flat(teamBase->GetPosition(), {0, 0, 0}) < 1)
            centre = teamBase;
    ASSERT_TRUE(centre);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetBaseToCapture()).WillByDefault(Return(centre));

    Action& approach = MakeAction("ApproachEnemyBase");
    const std::optional<Vector3> target = approach.Evaluate(&acting);
    ASSERT_TRUE(target);
    EXPECT_LT(Flat(*target, centre->GetPosition()), 0.5f) << "the base itself is shown as the target";
    approach.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();

    const Vector3 end = unit->GetPosition();
    const float walked = MapUtils::GetPathLength(stage, start, end);
    EXPECT_GT(walked, 0.9f * unit->GetMoveRange()) << "it used its move";
    EXPECT_LT(walked, unit->GetMoveRange() + 0.5f) << "and no more, measured along the path";
    EXPECT_TRUE(MapUtils::TryGetPointOnNavMesh(stage, ::stage::ToVec3(end), 0.3f)) << "it stands on the mesh";
    EXPECT_LT(Flat(end, centre->GetPosition()),
              Flat(start, centre->GetPosition()) - 0.8f * unit->GetMoveRange());
    EXPECT_EQ(Turns().GetActiveTeamId(), 1);
}

TEST_F(AIActions, AUnitDestroyedOnItsWayStillEndsTheTurn) {
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -40, -40);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetBaseToCapture()).WillByDefault(Return(Turns().GetBasesAll().back()));
    MakeAction("ApproachEnemyBase").Act(&acting);
    TickUntil([] { return false; }, 30);
    ASSERT_EQ(turnEnds, 0) << "still walking";
    unit->DestroyUnit();
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_EQ(Turns().GetActiveTeamId(), 1);
}

TEST_F(AIActions, CaptureWalksIntoTheBaseCircle) {
    base::Ref<ITeamBaseHelper> south;
    for (const auto& teamBase : Turns().GetBasesAll())
        if (Flat(teamBase->GetPosition(), {-5, 0, -60}) < 1)
            south = teamBase;
    ASSERT_TRUE(south);
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -14, -62);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetBaseToCapture()).WillByDefault(Return(south));

    MakeAction("CaptureEnemyBase").Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_LT(Flat(unit->GetPosition(), south->GetPosition()), south->GetCaptureRadius())
        << "it stands in the capture circle";
}

TEST_F(AIActions, OnAHillsideTheCapturePositionStaysInTheCircle) {
    // The base of the unplayed north-west forward placement stands on a slope, where the
    // map's point on the mesh, searched from 30 above, climbs some 6 up the hill.
    base::Ref<ITeamBaseHelper> hillside;
    for (const auto& teamBase : Turns().GetBasesAll())
        if (Flat(teamBase->GetPosition(), {-52, 0, 50}) < 1)
            hillside = teamBase;
    ASSERT_TRUE(hillside);
    ActingUnit& acting = Acting(UnitAt(0, 0, -50, 36));
    auto& capture = static_cast<CaptureEnemyBase&>(MakeAction("CaptureEnemyBase"));
    const Vector3 position = capture.GetBaseCapturePosition(&acting, hillside);
    EXPECT_LT(Flat(position, hillside->GetPosition()), hillside->GetCaptureRadius());
}

TEST_F(AIActions, AnAttackRunsTheCombatTurn) {
    base::Ref<IUnitHelper> attacker = UnitAt(0, 0, -30, -70);
    base::Ref<IUnitHelper> dead = UnitAt(1, 1, -28, -62);
    base::Ref<IUnitHelper> enemy = UnitAt(1, 0, -30, -60);
    dead->GetDestructHelper()->ApplyDamage(1000);
    ActingUnit& acting = Acting(attacker);
    ON_CALL(acting, GetTargets())
        .WillByDefault(Return(std::vector<base::Ref<ITargetableHelper>>{dead.As<ITargetableHelper>(),
                                                                        enemy.As<ITargetableHelper>()}));
    std::vector<std::pair<int, int>> fights;  // attacker and target instance ids
    Team(0)->GetCombatTurnActionHelper()->OnCombatTurnBegin().Add(
        [&fights](base::Ref<IUnitHelper> a, base::Ref<ITargetableHelper> t) {
            fights.emplace_back(a->GetInstanceId(), t->GetInstanceId());
        });

    Action& attack = MakeAction("AttackEnemyAction");
    const std::optional<Vector3> aim = attack.Evaluate(&acting);
    ASSERT_TRUE(aim);
    EXPECT_EQ(*aim, enemy->GetTargetPointXYZ()) << "the first target that can still be attacked";
    attack.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0], std::make_pair(attacker->GetInstanceId(), enemy->GetInstanceId()));
    EXPECT_LT(enemy->GetDestructHelper()->GetHealth(), 100) << "shots landed";
}

TEST_F(AIActions, AnAttackWithoutATargetEndsTheTurnWithoutAFight) {
    base::Ref<IUnitHelper> attacker = UnitAt(0, 0, -30, -70);
    base::Ref<IUnitHelper> enemy = UnitAt(1, 0, -30, -60);
    enemy->GetDestructHelper()->ApplyDamage(1000);
    ActingUnit& acting = Acting(attacker);
    ON_CALL(acting, GetTargets())
        .WillByDefault(Return(std::vector<base::Ref<ITargetableHelper>>{enemy.As<ITargetableHelper>()}));
    int fights = 0;
    Team(0)->GetCombatTurnActionHelper()->OnCombatTurnBegin().Add(
        [&fights](base::Ref<IUnitHelper>, base::Ref<ITargetableHelper>) { ++fights; });

    Action& attack = MakeAction("AttackEnemyAction");
    EXPECT_FALSE(attack.Evaluate(&acting)) << "nothing to show";
    attack.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_EQ(fights, 0);
    EXPECT_EQ(turnEnds, 1) << "handed on once";
    EXPECT_EQ(Turns().GetActiveTeamId(), 1);

    // A move with nowhere to go (no base to capture) gives up the turn too.
    turnEnds = 0;
    ActingUnit& other = Acting(UnitAt(1, 1, 60, -60));
    MakeAction("ApproachEnemyBase").Act(&other);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_EQ(Turns().GetActiveTeamId(), 0);
}

TEST_F(AIActions, AShotAtTheNearestDestructibleOrTheTurnGivenUp) {
    // The crates inside the walled centre, the unit outside its southern wall.
    std::vector<base::Ref<IDestructibleHelper>> crates;
    for (auto* crate : stage.FindObjectsOfType<DestructibleObstacleHelper>())
        if (Flat(crate->GetPosition(), {-4, 0, 5}) < 2)
            crates.emplace_back(static_cast<IDestructibleHelper*>(crate));
    ASSERT_EQ(crates.size(), 2u);
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -4, -4);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetDestructibles()).WillByDefault(Return(crates));
    std::vector<int> targets;
    Team(0)->GetCombatTurnActionHelper()->OnCombatTurnBegin().Add(
        [&targets](base::Ref<IUnitHelper>, base::Ref<ITargetableHelper> t) {
            targets.push_back(t->GetInstanceId());
        });
    Action& hit = MakeAction("HitDestructibleAction");
    EXPECT_FALSE(hit.Evaluate(&acting)) << "no point of its own to show";
    hit.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    const auto nearest = Flat(crates[0]->GetPosition(), unit->GetPosition()) <
                                 Flat(crates[1]->GetPosition(), unit->GetPosition())
                             ? crates[0]
                             : crates[1];
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], nearest->GetInstanceId());

    // With nothing found, it says so in the unit's log and gives up the turn.
    turnEnds = 0;
    ActingUnit& other = Acting(UnitAt(1, 0, 60, -60));
    hit.Act(&other);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_EQ(other.log.ToString(), "No destructibles found.\n");
    EXPECT_EQ(targets.size(), 1u);
}

TEST_F(AIActions, ADeploymentSpendsTheUnitsPriceAtAFreePlaceOfTheNeediestBase) {
    Team(0)->AddResourceDelta("oil", 40);
    Team(0)->AddResourceDelta("provisions", 40);
    const int oil = Resource("oil");
    const int provisions = Resource("provisions");
    auto* gunner = shipped_arena::Template(stage, "Gunner")->GetComponent<UnitHelper>();
    ON_CALL(aiTeam, GetUnitToDeploy()).WillByDefault(Return(base::Ref<IUnitHelper>(gunner)));
    auto* manager = stage.FindObjectOfType<DeploymentManagerHelper>(true);
    int oilPrice = 0;
    int provisionsPrice = 0;
    const auto costs = manager->GetUnitResourceCosts("Gunner");
    ASSERT_TRUE(costs);
    for (const auto& cost : *costs)
        (cost->GetResourceName() == "oil" ? oilPrice : provisionsPrice) = cost->GetValue();
    ASSERT_GT(oilPrice + provisionsPrice, 0);
    // With no enemy near, the base with fewer own units needs the unit: the forward base,
    // once one of its grenadiers has left. Two enemies beside the home base then make it
    // the one; it stands on level ground, where the spawn point lies 0.7 x 0.9 of the
    // capture radius out.
    base::Ref<ITeamBaseHelper> home;
    base::Ref<ITeamBaseHelper> forward;
    for (const auto& teamBase : Turns().GetTeamBases(0)) {
        if (Flat(teamBase->GetPosition(), {-75, 0, -75}) < 1)
            home = teamBase;
        if (Flat(teamBase->GetPosition(), {-45, 0, -52}) < 1)
            forward = teamBase;
    }
    ASSERT_TRUE(home && forward);
    UnitAt(0, 3, -60, -30);
    Action& deploy = MakeAction("DeployUnitAction");
    std::optional<Vector3> target = deploy.Evaluate(&aiTeam);
    ASSERT_TRUE(target);
    EXPECT_LT(Flat(*target, forward->GetPosition()), 0.01f) << "fewer own units";
    UnitAt(1, 0, -75, -67);
    UnitAt(1, 1, -70, -70);
    stage.Tick(1.0f / 60);
    const std::size_t units = Team(0)->GetTeamUnits().size();
    target = deploy.Evaluate(&aiTeam);
    ASSERT_TRUE(target);
    EXPECT_LT(Flat(*target, home->GetPosition()), 0.01f) << "outnumbered by the enemies near";
    deploy.Act(&aiTeam);
    ASSERT_TRUE(PlayOut()) << Errors();

    EXPECT_EQ(Resource("oil"), oil - oilPrice);
    EXPECT_EQ(Resource("provisions"), provisions - provisionsPrice);
    ASSERT_EQ(Team(0)->GetTeamUnits().size(), units + 1);
    base::Ref<IUnitHelper> deployed = Team(0)->GetTeamUnits().back();
    EXPECT_EQ(deployed->GetUnitType(), gunner->GetUnitType());
    EXPECT_LT(Flat(deployed->GetPosition(), home->GetPosition()), 0.63f * home->GetCaptureRadius() + 0.3f)
        << "inside the capture circle";
    EXPECT_GT(Flat(deployed->GetPosition(), home->GetPosition()), 0.5f) << "not on the base's centre";
}

TEST_F(AIActions, IntoAttackRangeBehindTheWallAndNotBackThereNextTurn) {
    // South of the walled centre: the threat stands north of it, so the attack position
    // lies inside the walls and the southern wall gives cover on the way there.
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -5, -20);
    base::Ref<IUnitHelper> threat = UnitAt(1, 0, -5, 14);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetThreats()).WillByDefault(Return(std::vector<base::Ref<IUnitHelper>>{threat}));

    Action& intoRange = MakeAction("MoveToAttackRange");
    const std::optional<Vector3> cover = intoRange.Evaluate(&acting);
    ASSERT_TRUE(cover);
    EXPECT_LT((*cover)[2], -8.2f) << "south of the southern wall, away from the threat";
    const Vector3 attackPosition =
        static_cast<MoveToAttackRange&>(intoRange).GetMoveToPosition(&acting, threat->GetTargetPointXYZ());
    auto& physics = stage.Get<::stage::Physics>();
    const ::stage::Vec3 from = ::stage::ToVec3(attackPosition);
    const ::stage::Vec3 to = ::stage::ToVec3(*cover) + ::stage::Vec3(0, 0.6f, 0);
    EXPECT_TRUE(physics.Raycast(from, glm::normalize(to - from), glm::length(to - from),
                                stage.LayerMask({"Obstacle"})))
        << "an obstacle stands between the cover point and the attack position";

    intoRange.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_LT(Flat(unit->GetPosition(), *cover), 0.6f) << "it took the cover";

    // Holding the cover, it is not sent there again: it creeps out towards the threat.
    const std::optional<Vector3> next = intoRange.Evaluate(&acting);
    ASSERT_TRUE(next);
    EXPECT_GT(Flat(*next, unit->GetPosition()), 1.0f);
}

TEST_F(AIActions, IntoAttackRangeStepsBackFromAThreatTooCloseToFireAt) {
    // Two units a metre apart cannot fire at each other; creeping towards the threat kept
    // such a pair where it stood for the rest of the game.
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -5, -24);
    base::Ref<IUnitHelper> threat = UnitAt(1, 0, -5, -23);
    const float range = unit->GetCombatRange();
    ASSERT_LT(Flat(unit->GetPosition(), threat->GetPosition()), 0.1f * range);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetThreats()).WillByDefault(Return(std::vector<base::Ref<IUnitHelper>>{threat}));

    Action& intoRange = MakeAction("MoveToAttackRange");
    const std::optional<Vector3> to = intoRange.Evaluate(&acting);
    ASSERT_TRUE(to);
    EXPECT_GT(Flat(*to, threat->GetPosition()), 0.5f * range) << "towards its attack point, on the mesh";
    EXPECT_LT((*to)[2], unit->GetPosition()[2]) << "on its own side, away from the threat";

    intoRange.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_GT(Flat(unit->GetPosition(), threat->GetPosition()), 0.1f * range) << "out of the dead zone";
}

TEST_F(AIActions, IntoAttackRangeRoundARuinWhenCreepingOutWouldNotMove) {
    // Two units with the north-western ruin between them, out of each other's line of
    // fire: the way round it has no leg as long as a tenth of the move range, so creeping
    // out walks no step. Such a pair stood there, each sent to its own place, for the
    // rest of the game; the unit heads for the threat instead.
    base::Ref<IUnitHelper> unit = UnitAt(0, 0, -41.91f, 71.48f);
    base::Ref<IUnitHelper> threat = UnitAt(1, 0, -40.54f, 73.36f);
    ActingUnit& acting = Acting(unit);
    ON_CALL(acting, GetThreats()).WillByDefault(Return(std::vector<base::Ref<IUnitHelper>>{threat}));

    Action& intoRange = MakeAction("MoveToAttackRange");
    const std::optional<Vector3> to = intoRange.Evaluate(&acting);
    ASSERT_TRUE(to);
    EXPECT_GT(Flat(*to, unit->GetPosition()), 0.5f) << "it is sent somewhere else";
    const Vector3 from = unit->GetPosition();
    intoRange.Act(&acting);
    ASSERT_TRUE(PlayOut()) << Errors();
    EXPECT_GT(Flat(unit->GetPosition(), from), 0.5f) << "and it moves";
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
