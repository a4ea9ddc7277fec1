#pragma once
/// A small real arena for the obstacle and hazard tests: 40 by 40 ground on layer
/// "Map", stand-in units (a kinematic body, a capsule, health) that a stand-in teams
/// list finds, a game that is running, and obstacle templates made of plain boxes.

#include <gtest/gtest.h>

#include <string>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "services/rooms/network_view.h"
#include "stage/physics/collider.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::obstacle_arena {

// Tests convert seconds to frames with this step, for example 30 frames for half a second;
// changing it shifts every delay they check.
inline constexpr float kFrame = 1 / 60.f;

/// A unit reduced to what obstacles and hazards touch: where it stands, its body, its
/// health and the blasts that reached it.
class TestUnit : public ::stage::Component,
                 public virtual IUnitHelper,
                 public virtual IUnitDestructHelper,
                 public virtual INetworkEntityHelper {
public:
    // No fields are described, so a template can add this component but cannot set its health or
    // counters.
    static void Describe(::stage::Schema<TestUnit>& /*schema*/) {}
    // Target and health
    bool IsActive() override { return Owner().ActiveInHierarchy(); }
    float GetMoveSpeed() override { return 0; }
    Vector3 GetForward() override { return ::stage::ToArray(GetTransform().Forward()); }
    // Goes through the same interface that GetDestructHelper returns, so both routes lead to this
    // object's health.
    base::Ref<IDestructibleHelper> GetDestructibleHelper() override {
        return static_cast<IUnitDestructHelper*>(this);
    }
    // The id is 0 for every unit, so code under test cannot tell two of them apart by it.
    int GetInstanceId() override { return 0; }
    // The aim point lies 1 above the feet, and expected blast damage is worked out from it: a unit
    // at (3, 0, 4) is aimed at in (3, 1, 4).
    Vector3 GetTargetPointXYZ() override {
        return ::stage::ToArray(GetTransform().Position() + ::stage::Vec3(0, 1, 0));
    }
    bool Validate() override { return health > 0; }
    float GetHealth() override { return health; }
    float GetResistivity() override { return 0; }
    // Keeps a running total beside the health. Health is not clamped and may go below 0, no event
    // is raised and the object stays on the stage, so a test can read the full damage even after a
    // lethal blast.
    void ApplyDamage(float damage) override {
        damageTaken += damage;
        health -= damage;
    }
    // Healing leaves damageTaken alone; that total never goes down.
    void AddHealth(float delta) override { health += delta; }
    void ResetHealth() override { health = 100; }
    bool HealthDepleted() override { return health <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    // Both handlers exist so that callers can subscribe, but nothing in this class raises them.
    HealthChangedEventHandler& OnHealthChanged() override { return healthChanged; }
    DestructEventHandler& OnDestruct() override { return destruct; }
    // Unit
    UnitType GetUnitType() override { return {}; }
    void EvaluateValidate() override {}
    bool IsGroundUnit() override { return true; }
    float GetMoveRange() override { return 10; }
    float GetCombatRange() override { return 10; }
    int GetUnitRank() override { return 0; }
    int GetTeamId() override { return 0; }
    std::string GetName() override { return Owner().Name(); }
    float GetMass() override { return 1; }
    void Activate() override {}
    void MoveTo(const Vector3&) override {}
    void LookAt(const Vector3&) override {}
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    void SetPosition(const Vector3& xyz) override { GetTransform().SetPosition(::stage::ToVec3(xyz)); }
    // No rotation, with w in the last place, whereas the stage's Quat takes it first. The unit's
    // real transform is not consulted.
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    // There is no navigation mesh in the arena, so the position is taken as given rather than
    // moved to a walkable point.
    void SetPositionOnNavMesh(const Vector3& xyz) override { SetPosition(xyz); }
    Vector3 GetScreenPosition() override { return {}; }
    Vector3 GetProjectileOrigin() override { return GetTargetPointXYZ(); }
    void EnableAutoNavigate() override {}
    base::Ref<ITargetableHelper> GetTargetable() override { return static_cast<IUnitHelper*>(this); }
    // The view, move, combat, command, spawn effect and AI helpers are null; code that handles a
    // test unit has to cope without them.
    base::Ref<IUnitViewHelper> GetUnitViewHelper() override { return nullptr; }
    base::Ref<IUnitMoveHelper> GetMoveHelper() override { return nullptr; }
    base::Ref<IUnitCombatHelper> GetCombatHelper() override { return nullptr; }
    base::Ref<IUnitDestructHelper> GetDestructHelper() override {
        return static_cast<IUnitDestructHelper*>(this);
    }
    base::Ref<IUnitCommandHelper> GetCommandHelper() override { return nullptr; }
    base::Ref<ISpawnEffectHelper> GetSpawnEffectHelper() override { return nullptr; }
    void DestroyUnit() override {}
    void SetAttackPointPosition(const Vector3&) override {}
    // The attacker is ignored and the damage joins the same total as a blast or a fling.
    void ApplyCombatDamage(base::Ref<IUnitHelper>, float damage) override { ApplyDamage(damage); }
    void TryApplyThrowForce(const Vector3&) override {}
    // Counts the push instead of applying it, so the unit stays where it stands and a test can
    // tell one blast from two.
    void TryApplyExplosionForce(float, const Vector3&, float, float) override { ++blasts; }
    base::Ref<IAIUnitHelper> GetAIUnitHelper() override { return nullptr; }
    // Network
    int GetNetworkId() override {
        // Units from MakeUnit have no view and report -1. Those from the networked template report
        // the view id, which leads to their copy on another client.
        auto* view = GetComponent<services::NetworkView>();
        return view ? view->ViewId() : -1;
    }
    void TransferOwner(int) override {}
    // Says yes on each client's copy, whoever created the unit, so it cannot be used to tell the
    // owner's copy from the others.
    bool IsMine() override { return true; }

    // High enough that the 400 of the barrel test or the 200 of a fling leaves the unit valid.
    float health = 1000;
    float damageTaken = 0;
    int blasts = 0;
    HealthChangedEventHandler healthChanged;
    DestructEventHandler destruct;
};

/// Every test unit of the stage is a unit of the game.
class TestTeams : public ::stage::Component, public ITeamsHelper {
public:
    static void Describe(::stage::Schema<TestTeams>& /*schema*/) {}
    base::Ref<ITeamHelper> GetPlayerTeam() override { return nullptr; }
    int GetTeamCount() override { return 1; }
    int GetActiveTeamCount() override { return 1; }
    void DeactivateTeam(int) override {}
    std::vector<base::Ref<ITeamBaseHelper>> GetBasesAll() override { return {}; }
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBases(int) override { return {}; }
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBases(int) override { return {}; }
    int GetTeamBaseCount(int) override { return 0; }
    base::Ref<ITeamHelper> GetTeam(int) override { return nullptr; }
    std::vector<base::Ref<ITeamHelper>> GetTeams() override { return {}; }
    // Searches the stage anew on each call, so units created after the arena was built are found
    // and removed ones drop out without any registration.
    std::vector<base::Ref<IUnitHelper>> GetUnitsAll() override {
        std::vector<base::Ref<IUnitHelper>> all;
        for (TestUnit* unit : GetStage().FindObjectsOfType<TestUnit>())
            all.emplace_back(static_cast<IUnitHelper*>(unit));
        return all;
    }
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnits(int) override { return {}; }
    // The team number is ignored: every unit is in whichever team is asked for, and no team has
    // enemies.
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits(int) override { return GetUnitsAll(); }
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsType(const std::string&, int) override { return {}; }
};

class TestGame : public ::stage::Component, public IGameControllerHelper {
public:
    static void Describe(::stage::Schema<TestGame>& /*schema*/) {}
    void Enable() override {}
    void Initialise() override {}
    bool IsInDebugMode() override { return false; }
    bool GetGameIsRunning() override { return running; }
    float GetGameTime() override { return 0; }
    void HandleGameStart() override {}
    void HandleGameEnded() override {}
    void VerifyGameRevivalResult(bool) override {}
    GameModeId GetGameMode() override { return {}; }
    base::Ref<IGameModeHelper> GetGameModeHelper() override { return nullptr; }
    GameStartedHandler& OnGameStarted() override { return started; }
    GameEndedEventHandler& OnGameEnded() override { return ended; }

    // Public so that a test can stop the game by clearing it. Doing so raises neither of the two
    // events below; code under test sees the change through GetGameIsRunning.
    bool running = true;
    GameStartedHandler started;
    GameEndedEventHandler ended;
};

/// Obstacle templates of plain boxes, the same shapes the content's models stand on.
inline void AddObstacleTemplates(::stage::Stage& stage) {
    // Texts are stored under "templates/" + name + ".json" and instantiated by the bare name, such
    // as "test/wreck". The crate, barrel and mine refer to the wreck and the blast by that bare
    // name too.
    auto& content = stage.GetContent();
    // The piece has a body that is not made kinematic here, so it falls from its height of 1 as
    // soon as the wreck appears.
    content.AddText("templates/test/wreck.json", R"({"object": {"name": "Wreck", "components": [
        {"type": "DestroyedObstacleHelper", "fields": {"autoDestroy": true}}],
      "children": [{"name": "Piece", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
        {"type": "Rigidbody", "fields": {"mass": 5}}]}]}})");
    // The numbers are the basis of the expected damage: base damage squared over distance squared,
    // so 10000 / 25 = 400 at a distance of 5, and nothing beyond 10.
    content.AddText("templates/test/blast.json", R"({"object": {"name": "Blast", "components": [
        {"type": "AOEExplosiveHelper", "fields": {"aoeRadius": 10, "baseDamage": 100, "explodeDelay": 0.5}}]}})");
    // The box is 2 high with its centre at 1, so the crate stands on its origin. Resistivity 0.5
    // lets half of each hit through, and the Aim child sets the target point at the top.
    content.AddText("templates/test/crate.json",
                    R"({"object": {"name": "Crate", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "centre": [0, 1, 0], "trigger": true}},
        {"type": "DestructibleObstacleHelper", "fields": {"impactMaterialId": 2, "resistivity": 0.5,
          "wreckTemplate": "test/wreck"}}],
      "children": [{"name": "Aim", "position": [0, 2, 0], "components": [{"type": "AttackPointHelper"}]}]}})");
    content.AddText("templates/test/barrel.json",
                    R"({"object": {"name": "Barrel", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1.2, 1], "centre": [0, 0.6, 0], "trigger": true}},
        {"type": "ExplosiveObstacleHelper", "fields": {"impactMaterialId": 3, "explosiveTemplate": "test/blast"}}]}})");
    // Shares the barrel's blast, but adds LandMineHelper and has a flat trigger, 0.4 high, that a
    // walking unit's capsule enters.
    content.AddText("templates/test/mine.json",
                    R"({"object": {"name": "Mine", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 0.4, 1], "centre": [0, 0.2, 0], "trigger": true}},
        {"type": "ExplosiveObstacleHelper", "fields": {"dither": false, "explosiveTemplate": "test/blast"}},
        {"type": "LandMineHelper"}]}})");
    // The clamps of 15 keep the storm inside the 40 by 40 ground, whose edges lie at 20; the
    // wandering test checks this bound.
    content.AddText("templates/test/tornado.json", R"({"object": {"name": "Tornado", "components": [
        {"type": "TornadoMotionHelper", "fields": {"controller": {"moveToClampX": [-15, 15],
          "moveToClampZ": [-15, 15], "maxDistance": 3, "moveSpeed": 4, "maxForce": [2, 8, 2]}}}]}})");
    // For "crate" this assembles a template that extends "test/crate", is named "Network crate"
    // and lists a NetworkView. The tests look up both the view and the original helper on the
    // result, so the listed component has to add to the inherited ones. The mine gets no networked
    // variant here.
    for (const char* name : {"crate", "barrel", "tornado"})
        content.AddText(std::string("templates/test/network_") + name + ".json",
                        std::string(R"({"extends": "test/)") + name + R"(", "object": {"name": "Network )" +
                            name + R"(", "components": [{"type": "NetworkView"}]}})");
    // Body, capsule and layer repeat what MakeUnit sets in code; change both together, or local
    // and networked units will behave differently. The component named ObstacleTestUnit is the one
    // tests retrieve as TestUnit.
    content.AddText("templates/test/network_unit.json",
                    R"({"object": {"name": "Network Unit", "layer": "Unit",
      "components": [{"type": "NetworkView"}, {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8,
        "centre": [0, 0.9, 0]}}, {"type": "Rigidbody", "fields": {"kinematic": true, "useGravity": false}},
        {"type": "ObstacleTestUnit"}]}})");
}

/// Ground, the game's teams and the game itself, on a fresh stage.
inline void BuildArena(::stage::Stage& stage) {
    // A negative index means that the layer is not defined yet. Layers the stage already has are
    // kept, and all three must exist before SetLayer or a template refers to them.
    for (const char* layer : {"Map", "Obstacle", "Unit"})
        if (stage.LayerIndex(layer) < 0)
            stage.DefineLayer(layer);
    ::stage::Object& ground = stage.CreateObject("Ground");
    ground.SetLayer(stage.LayerIndex("Map"));
    // The slab is 1 thick, so a centre at -0.5 puts its upper face at y = 0, the height at which
    // units and obstacles are placed.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<::stage::BoxCollider>().SetSize({40, 1, 40});
    ::stage::Object& game = stage.CreateObject("Game");
    game.AddComponent<TestTeams>();
    game.AddComponent<TestGame>();
    AddObstacleTemplates(stage);
}

/// A unit standing at `at`, on a kinematic body like the game's walking figures.
inline TestUnit& MakeUnit(::stage::Stage& stage, const std::string& name, ::stage::Vec3 at) {
    ::stage::Object& object = stage.CreateObject(name);
    object.SetLayer(stage.LayerIndex("Unit"));
    object.GetTransform().SetPosition(at);
    auto& capsule = object.AddComponent<::stage::CapsuleCollider>();
    capsule.SetRadiusAndHeight(0.3f, 1.8f);
    // Half the height of 1.8, so the capsule runs from the object's origin at the feet up to 1.8.
    capsule.SetCentre({0, 0.9f, 0});
    auto& body = object.AddComponent<::stage::Rigidbody>();
    // The starting state that the tornado tests rely on: a fling is recognised by the body ceasing
    // to be kinematic.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    // The object belongs to the stage; the reference is good until that object is destroyed.
    return object.AddComponent<TestUnit>();
}

inline void Tick(::stage::Stage& stage, int frames = 1) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(kFrame);
}

// One error per line, or an empty text if there are none. Tests append it to a failed count so
// that the messages appear in the output.
inline std::string ErrorsText(::stage::Stage& stage) {
    std::string text;
    for (const std::string& e : stage.Log().Errors())
        text += e + "\n";
    return text;
}

}  // namespace varnholt::kestrane::core::obstacle_arena
