// The AI's decisions on a real arena: shipped units and obstacles, real physics and a
// baked navigation mesh, where sight, lines of fire, blasts and cover depend on the
// geometry. The AI's own state (squads, recorded threats and targets) is the test
// world's, on the units' objects.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <memory>

#include "core/ai/cover_navigator_controller.h"
#include "core/ai/decision_fakes.h"
#include "core/game_controller/game_mode_id.h"
#include "helpers/ai/action.h"
#include "helpers/ai/cover_navigator_helper.h"
#include "helpers/ai/decision.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/team_fakes.h"
#include "helpers/unit/unit_helper.h"
#include "stage/navigation/nav_geometry.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using decision_fakes::Vector3;
using AIUnit = decision_fakes::AIUnitOf<::stage::Component>;
using AITeam = decision_fakes::AITeamOf<::stage::Component>;

/// A leaf for the test trees that hold one decision each.
class ArenaLeaf : public Action {
public:
    void Act(base::Ref<ITreeOwner>) override {}
};
const bool leafRegistered = RegisterAction<ArenaLeaf>("ArenaTestLeaf");

std::filesystem::path BakedContent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

/// 60 by 60 ground with a shipped wall across the line from the origin to z = 15.
class DecisionsOnArenaTest : public testing::Test {
protected:
    DecisionsOnArenaTest() {
        stage.Log().ClearSinks();
        for (const char* layer : {"Map", "Obstacle", "Unit"})
            stage.DefineLayer(layer);
        ::stage::Object& ground = stage.CreateObject("Ground");
        ground.SetLayer(stage.LayerIndex("Map"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<::stage::BoxCollider>().SetSize({60, 1, 60});
        ::stage::NavGeometry geometry;
        geometry.AddFloor({0, 0, 0}, {60, 60});
        geometry.AddBox(glm::translate(::stage::Mat4(1.0f), ::stage::Vec3(0, 0.6f, 7.5f)), {3, 1.2f, 0.4f});
        stage.Get<::stage::Navigation>().Bake(geometry);

        stage.CreateObject("Turn Controller").AddComponent<TurnControllerHelper>();
        config = &stage.CreateObject("Config").AddComponent<GameConfigHelper>();
        obstacles = &stage.CreateObject("Obstacles");
        obstacles->AddComponent("ObstacleManagerHelper");
        wall = Place("wall", {0, 0, 7.5f})->GetComponent<ObstacleHelper>();
        for (int id : {0, 1}) {
            ::stage::Object& object = stage.CreateObject("Team " + std::to_string(id));
            teams[id] = &object.AddComponent<testing::NiceMock<testing_support::TestTeam>>();
            teams[id]->teamId = id;
        }
        ai = &teams[0]->Owner().AddComponent<AITeam>();
    }

    ::stage::Object* Place(const std::string& obstacle, ::stage::Vec3 at) {
        return &stage.Instantiate("obstacles/" + obstacle, at, ::stage::Quat(1, 0, 0, 0), obstacles);
    }
    /// A shipped unit of a team at a point, facing +z; team 0's are AI units of the test team.
    UnitHelper& Put(const std::string& kind, int team, ::stage::Vec3 at) {
        ::stage::Object& object =
            stage.Instantiate("units/" + kind, at, ::stage::Quat(1, 0, 0, 0), &teams[team]->Owner());
        auto* unit = object.GetComponent<UnitHelper>();
        if (team == 0) {
            auto& aiUnit = object.AddComponent<AIUnit>();
            aiUnit.unitRef = unit;
            aiUnit.team = ai;
            ai->aiUnits.push_back(&aiUnit);
            ai->teamUnits.push_back(unit);
        } else {
            ai->enemyUnits.push_back(unit);
        }
        return *unit;
    }
    AIUnit& AIOf(UnitHelper& unit) { return *unit.Owner().GetComponent<AIUnit>(); }

    /// The registered decision of that type, read from a one-decision tree.
    Decision& Load(const std::string& type, const std::string& fields = "{}") {
        static int trees = 0;
        const std::string name = "ai/arena" + std::to_string(trees++);
        const std::string leaf = R"({"name": "Leaf", "action": {"type": "ArenaTestLeaf"}})";
        stage.GetContent().AddText(
            "assets/" + name + ".json",
            R"({"type": "DecisionTree", "fields": {"root": {"name": "Ask", "decision": {"type": ")" + type +
                R"(", "fields": )" + fields + R"(}, "postiveNode": )" + leaf + R"(, "negativeNode": )" +
                leaf + "}}}");
        keep.push_back(stage.GetContent().Asset<DecisionTree>(name));
        return static_cast<DecisionNode&>(keep.back()->GetRoot()).GetDecision();
    }
    static bool Ask(Decision& decision, AIUnit& owner) {
        return decision.Decide(base::Ref<ITreeOwner>(&owner));
    }
    void Settle() {
        for (int i = 0; i < 3; ++i)
            stage.Tick(1.0f / 60);
    }
    std::string Errors() {
        std::string text;
        for (const std::string& e : stage.Log().Errors())
            text += e + "\n";
        return text;
    }

    ::stage::Stage stage{::stage::StageOptions{.contentRoot = BakedContent()}};
    GameConfigHelper* config = nullptr;
    ::stage::Object* obstacles = nullptr;
    ObstacleHelper* wall = nullptr;
    testing_support::TestTeam* teams[2]{};
    AITeam* ai = nullptr;
    std::vector<std::shared_ptr<DecisionTree>> keep;
};

TEST_F(DecisionsOnArenaTest, TheWallBlocksTheLineOfFireAndTheOpenFlankDoesNot) {
    UnitHelper& shooter = Put("Rifleman", 0, {0, 0, 0});
    UnitHelper& hidden = Put("Rifleman", 1, {0, 0, 15});
    UnitHelper& open = Put("Rifleman", 1, {10, 0, 12});
    ai->AddSquad(AIOf(shooter));
    Settle();
    Decision& attack = Load("AttackEnemyDecision", R"({"obstacleRaycastRadius": 0.5})");
    EXPECT_TRUE(Ask(attack, AIOf(shooter)));
    ASSERT_EQ(AIOf(shooter).targets.size(), 1u);
    EXPECT_EQ(AIOf(shooter).targets[0]->GetInstanceId(), open.GetInstanceId());

    // With the flank gone behind the wall too, nothing can be hit.
    open.Owner().GetTransform().SetPosition({0.5f, 0, 16});
    AIOf(shooter).targets.clear();
    Settle();
    EXPECT_FALSE(Ask(attack, AIOf(shooter)));
    (void)hidden;
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

TEST_F(DecisionsOnArenaTest, AGrenadierHoldsFireWhereItsBlastWouldReachItsOwn) {
    UnitHelper& grenadier = Put("Grenadier", 0, {-10, 0, 0});
    UnitHelper& rifleman = Put("Rifleman", 0, {-14, 0, 0});
    UnitHelper& enemy = Put("Rifleman", 1, {-10, 0, 12});
    UnitHelper& mate = Put("Rifleman", 0, {-12, 0, 13});  // 2.2 from the enemy, inside 0.75 of the blast
    ai->AddSquad(AIOf(grenadier));
    ai->AddSquad(AIOf(rifleman));
    Settle();
    Decision& attack = Load("AttackEnemyDecision", R"({"obstacleRaycastRadius": 0.5})");
    EXPECT_FALSE(Ask(attack, AIOf(grenadier)));
    EXPECT_TRUE(Ask(attack, AIOf(rifleman))) << "a bullet has no blast";
    mate.Owner().GetTransform().SetPosition({-16, 0, 13});
    Settle();
    EXPECT_TRUE(Ask(attack, AIOf(grenadier)));
    (void)enemy;
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

TEST_F(DecisionsOnArenaTest, DetectionAndThreatsFollowRangeModeAndTheWayToTheBase) {
    UnitHelper& scout = Put("Rifleman", 0, {0, 0, 0});
    Settle();
    // The wall is 7.5 away, whatever stands on the unit layer.
    EXPECT_FALSE(Ask(Load("DetectDecision", R"({"detectionLayer": ["Obstacle"], "range": 6})"), AIOf(scout)));
    EXPECT_TRUE(Ask(Load("DetectDecision", R"({"detectionLayer": ["Obstacle"], "range": 8})"), AIOf(scout)));

    UnitHelper& far = Put("Rifleman", 1, {25, 0, -25});  // 35 away: beyond 1.25 x 22, within 10 x 22
    Settle();
    Decision& threat = Load("EnemyThreatDecision");
    config->SetGameMode(GameModeId::CaptureTheBase);
    EXPECT_FALSE(Ask(threat, AIOf(scout)));
    config->SetGameMode(GameModeId::LastManStanding);
    EXPECT_TRUE(Ask(threat, AIOf(scout)));
    ASSERT_EQ(AIOf(scout).threats.size(), 1u);
    EXPECT_EQ(AIOf(scout).threats[0]->GetInstanceId(), far.GetInstanceId());

    // On the way to a base, an enemy within 30 degrees of the line and short of the base
    // is a threat at any distance; one beyond the base is not.
    config->SetGameMode(GameModeId::CaptureTheBase);
    AIOf(scout).threats.clear();
    testing::NiceMock<decision_fakes::Base> target(Vector3{0, 0, 29}, 1);
    AIOf(scout).baseToCapture = &target;
    UnitHelper& ahead = Put("Rifleman", 1, {8, 0, 28});  // 16 degrees off, 29.1 away: beyond the base
    Settle();
    EXPECT_FALSE(Ask(threat, AIOf(scout)));
    ahead.Owner().GetTransform().SetPosition({7, 0, 27.5f});  // 14 degrees off, 28.4 away
    Settle();
    EXPECT_TRUE(Ask(threat, AIOf(scout)));
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

TEST_F(DecisionsOnArenaTest, OnlyABreacherWithNoFriendNearShootsACrateWithAnEnemyBesideIt) {
    auto* crate = Place("crate", {-15, 0, 10})->GetComponent<DestructibleObstacleHelper>();
    ai->destructibles = {crate};
    UnitHelper& grenadier = Put("Grenadier", 0, {-15, 0, 0});
    UnitHelper& rifleman = Put("Rifleman", 0, {-20, 0, 0});
    Put("Rifleman", 1, {-15, 0, 13});  // 3 from the crate, within 0.95 of the blast
    Settle();
    Decision& hit = Load("HitDestructibleDecision", R"({"obstacleRaycastRadius": 0.5})");
    EXPECT_TRUE(Ask(hit, AIOf(grenadier)));
    EXPECT_EQ(AIOf(grenadier).destructibles.size(), 1u);
    EXPECT_FALSE(Ask(hit, AIOf(rifleman)));

    AIOf(grenadier).destructibles.clear();
    UnitHelper& mate = Put("Rifleman", 0, {-20, 0, 12});  // 5.4 from the crate: within 1.25 of the blast
    Settle();
    EXPECT_FALSE(Ask(hit, AIOf(grenadier)));
    EXPECT_TRUE(AIOf(grenadier).destructibles.empty());
    mate.Owner().GetTransform().SetPosition({-25, 0, 12});
    Settle();
    EXPECT_TRUE(Ask(hit, AIOf(grenadier)));

    // A crate beyond the wall, with an enemy beside it: seen past the wall's end, not through it.
    auto* hidden = Place("crate", {0, 0, 12})->GetComponent<DestructibleObstacleHelper>();
    Put("Rifleman", 1, {0, 0, 14.5f});
    ai->destructibles = {hidden};
    grenadier.Owner().GetTransform().SetPosition({5, 0, 3});
    Settle();
    EXPECT_TRUE(Ask(hit, AIOf(grenadier)));
    grenadier.Owner().GetTransform().SetPosition({0, 0, 3});
    Settle();
    AIOf(grenadier).destructibles.clear();
    EXPECT_FALSE(Ask(hit, AIOf(grenadier)));
    EXPECT_TRUE(AIOf(grenadier).destructibles.empty());
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

TEST_F(DecisionsOnArenaTest, ABaseIsTakenWhenItsPathIsShortAndNoEnemyGuardsIt) {
    UnitHelper& leader = Put("Rifleman", 0, {-20, 0, -20});  // moves 12: a path of 18 at most
    Settle();
    Decision& capture = Load("CaptureBaseDecision");
    EXPECT_FALSE(Ask(capture, AIOf(leader))) << "no base chosen";
    testing::NiceMock<decision_fakes::Base> nearBase(Vector3{-20, 0, -3}, 1, 3);
    testing::NiceMock<decision_fakes::Base> farBase(Vector3{-20, 0, 0}, 1, 3);
    AIOf(leader).baseToCapture = &farBase;
    EXPECT_FALSE(Ask(capture, AIOf(leader)));
    AIOf(leader).baseToCapture = &nearBase;
    EXPECT_TRUE(Ask(capture, AIOf(leader)));
    Put("Rifleman", 1, {-20, 0, -6.5f});  // 3.5 from the base: inside 1.2 x its radius
    Settle();
    EXPECT_FALSE(Ask(capture, AIOf(leader)));
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

TEST_F(DecisionsOnArenaTest, CoverBehindTheWallHidesFromTheEnemyBeyondIt) {
    auto& navigator = ai->Owner().AddComponent<CoverNavigatorHelper>();
    CoverNavigatorController cover;
    const Vector3 unit{1, 0, 0};
    const Vector3 enemy{-1, 0, 20};
    std::vector<base::Ref<IObstacleHelper>> all{wall};
    const auto next = cover.GetNextClosestObstacleInFoV(all, unit, enemy, 60, 12, false);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->last);
    const Vector3 spot = navigator.GetPointOnTerrain(cover.GetObstacleCoverPosition(wall, enemy, 1));
    // The spot is on the unit's side of the wall, a step from it, and the wall stands
    // between it and the enemy.
    EXPECT_LT(spot[2], 7.3f);
    EXPECT_GT(spot[2], 5.5f);
    EXPECT_LT(navigator.GetPathLength(unit, spot), 9);
    ::stage::Vec3 from(spot[0], 0.8f, spot[2]);
    ::stage::Vec3 to(enemy[0], 0.8f, enemy[2]);
    auto hit = stage.Get<::stage::Physics>().Raycast(from, glm::normalize(to - from), glm::length(to - from),
                                                     stage.LayerMask({"Obstacle"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetComponentInParent<ObstacleHelper>(true), wall);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << Errors();
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
