#pragma once
/// A small real arena for the unit components' tests: a 40 by 40 terrain on layer
/// "Map" with a wall on layer "Obstacle" across its middle (x from -4 to 4 at z = 0),
/// a navigation mesh baked from the same shapes, and a patch of ground at x = 100 that
/// the mesh does not cover. Unit templates stand in for the content: a rifleman that
/// walks and drops in, a paratrooper, an aircraft and a boat on a route, each with a
/// stand-in view and health part, and their networked twins.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/navigation/nav_geometry.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/collider.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::testing_support {

/// The figure of a unit, reduced to being found.
class TestUnitView : public ::stage::Component, public IUnitViewHelper {
public:
    static void Describe(::stage::Schema<TestUnitView>& /*schema*/) {}
    void ShowHighlight() override {}
    void HideHighlight() override {}
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    // The figure has no name of its own; the answer is the child object's name, which begins as
    // "View" in the templates and changes if that object is renamed.
    std::string GetUnitDescriptiveName() override { return Owner().Name(); }
    void ActvivateGhost() override {}
    void DeactivateGhost() override {}
    base::Ref<IUnitGhostViewHelper> GetGhostView() override { return nullptr; }
};

/// A health part that keeps its health and the damage it was handed.
class TestUnitDestruct : public ::stage::Component, public IUnitDestructHelper {
public:
    static void Describe(::stage::Schema<TestUnitDestruct>& schema) {
        schema.Field("health", &TestUnitDestruct::health);
    }
    int GetInstanceId() override { return 0; }
    float GetHealth() override { return health; }
    float GetResistivity() override { return 0; }
    // Changes the numbers and raises neither healthChanged nor destruct; a test that needs
    // listeners to react must raise those itself. Health may fall below zero: 100 less 130 leaves
    // -30, which still counts as depleted.
    void ApplyDamage(float damage) override {
        damageTaken += damage;
        health -= damage;
    }
    void AddHealth(float delta) override { health += delta; }
    // Restores health alone; damageTaken keeps its running total.
    void ResetHealth() override { health = 100; }
    // Exactly zero counts as depleted, so two hits of 50 on 100 health are enough.
    bool HealthDepleted() override { return health <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    HealthChangedEventHandler& OnHealthChanged() override { return healthChanged; }
    DestructEventHandler& OnDestruct() override { return destruct; }

    float health = 100;
    float damageTaken = 0;
    HealthChangedEventHandler healthChanged;
    DestructEventHandler destruct;
};

/// The game configuration, as far as units read it.
class TestGameConfig : public ::stage::Component, public IGameConfigHelper {
public:
    static void Describe(::stage::Schema<TestGameConfig>& /*schema*/) {}
    ExpertiseConfig GetExpertiseConfig(int) override { return {}; }
    MapTypeId GetMapType() override { return {}; }
    void SetMapType(MapTypeId) override {}
    GameTypeId GetGameType() override { return gameType; }
    // The game type and the material set are the settings that are kept; the other setters drop
    // their argument.
    void SetGameType(GameTypeId type) override { gameType = type; }
    GameModeId GetGameMode() override { return {}; }
    void SetGameMode(GameModeId) override {}
    int GetCampaignId() override { return -1; }
    void SetCampaignId(int) override {}
    int GetMissionId() override { return -1; }
    void SetMissionId(int) override {}
    std::string GetMapSceneName() override { return {}; }
    void SetMapSceneName(const std::string&) override {}
    void SetStartUnitCount(int) override {}
    int GetStartUnitCount() override { return 0; }
    int GetMaterialSetId() override { return materialSetId; }
    void SetMaterialSetId(int id) override { materialSetId = id; }
    std::vector<std::string> GetAllowedUnitTypes() override { return {}; }
    void SetAllowedUnits(const std::vector<std::string>&) override {}
    bool UnitIsAllowed(const std::string&) override { return true; }
    bool UnitIsAllowed(UnitType) override { return true; }
    void SetPlayerTypes(const std::vector<PlayerTypeId>&) override {}
    void SetTeam(int, PlayerTypeId) override {}
    std::vector<PlayerTypeId> GetPlayerTypes() override { return {}; }
    int GetPlayerTeam() override { return 0; }
    void SetPlayerTeamId(int) override {}
    // Derived from the game type, so the two cannot disagree.
    bool GetIsMultiplayer() override { return gameType == GameTypeId::Multiplayer; }
    CompetitionGameType GetCompetitionGameType() override { return {}; }
    void SetScenarioContext(std::optional<ScenarioContext>) override {}

    GameTypeId gameType = GameTypeId::Match;
    int materialSetId = 0;
};

// An inline variable has one definition across all the test sources that include this header, so
// the type is registered once per program, before the tests load templates that name it.
inline const bool testUnitViewRegistered = ::stage::RegisterComponent<TestUnitView>("TestUnitView");
inline const bool testUnitDestructRegistered =
    ::stage::RegisterComponent<TestUnitDestruct>("TestUnitDestruct");

constexpr float kFrame = 1.0f / 60;

inline void AddUnitTemplates(::stage::Stage& stage) {
    // Text stored as "templates/units/X.json" is instantiated later as "units/X", and the clip at
    // "assets/anim/stand.json" is referred to as "anim/stand".
    auto& content = stage.GetContent();
    // The figure stands; the unit's own object is left to its movement.
    content.AddText("assets/anim/stand.json",
                    R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true,
        "tracks": [{"path": "View", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}})");
    content.AddText("assets/anim/walker.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Start Move", "type": "bool"}], "states": [{"name": "Idle", "clip": "anim/stand"}]}})");
    // The agent starts disabled and is switched on once the unit has been placed. The attack point
    // is a child 1.2 above the feet, so a unit at ground level is aimed at 1.2 high. unitType 0
    // reads back as UnitType::Rifleman.
    content.AddText("templates/units/Rifleman.json", R"({"object": {"name": "Rifleman", "components": [
        {"type": "Animator", "fields": {"controller": "anim/walker"}},
        {"type": "UnitHelper", "fields": {"unitName": "Rifleman", "unitType": 0, "attackPoint": "Attack Point"}},
        {"type": "TestUnitDestruct"},
        {"type": "NavMeshAgent", "enabled": false, "fields": {"speed": 4, "stoppingDistance": 0.1}},
        {"type": "UnitMoveHelper", "fields": {"moveRange": 12}},
        {"type": "DefaultSpawnEffectHelper", "enabled": false}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}]},
                   {"name": "Attack Point", "position": [0, 1.2, 0]}]}})");
    // Extends Rifleman and adds a NetworkView, so changes to the rifleman's numbers carry over
    // here.
    content.AddText("templates/units/Network Rifleman.json", R"({"extends": "units/Rifleman", "object": {
        "name": "Network Rifleman", "components": [{"type": "NetworkView"}]}})");
    // Its unitName is "Rifleman" while the object and the template are called Paratrooper, so the
    // unit name does not tell the two apart. Speed and move range are left to the components'
    // defaults.
    content.AddText("templates/units/Paratrooper.json", R"({"object": {"name": "Paratrooper", "components": [
        {"type": "UnitHelper", "fields": {"unitName": "Rifleman", "unitType": 0}},
        {"type": "TestUnitDestruct"},
        {"type": "NavMeshAgent", "enabled": false},
        {"type": "UnitMoveHelper"},
        {"type": "ParachuteSpawnEffectHelper", "enabled": false}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}]}, {"name": "Parachute"}]}})");
    // Has no NavMeshAgent, so GetNavMeshAgent gives null for units made from this template.
    content.AddText("templates/units/Plane.json", R"({"object": {"name": "Plane", "components": [
        {"type": "UnitHelper", "fields": {"unitName": "Plane", "isGroundUnit": false}},
        {"type": "TestUnitDestruct"},
        {"type": "AirUnitMoveHelper", "fields": {"moveSpeed": 6}}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}]}]}})");
    content.AddText("templates/units/Boat.json", R"({"object": {"name": "Boat", "components": [
        {"type": "UnitHelper", "fields": {"unitName": "Boat", "isGroundUnit": false}},
        {"type": "TestUnitDestruct"},
        {"type": "PathUnitMoveHelper", "fields": {"moveSpeed": 8}}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}]}]}})");
}

/// Terrain, wall, uncovered ground, mesh and the unit templates on a stage.
inline void BuildArena(::stage::Stage& stage) {
    stage.DefineLayer("Map");
    stage.DefineLayer("Obstacle");
    // The layer must have been defined before this runs, since its name is turned into an index.
    // The centre is the middle of the box, not its foot.
    auto box = [&stage](const char* name, const char* layer, ::stage::Vec3 centre, ::stage::Vec3 size) {
        ::stage::Object& object = stage.CreateObject(name);
        object.SetLayer(stage.LayerIndex(layer));
        object.GetTransform().SetPosition(centre);
        object.AddComponent<::stage::BoxCollider>().SetSize(size);
    };
    // Centre -0.5 and height 1 put the top face at y = 0, where the units stand.
    box("Terrain", "Map", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", "Obstacle", {0, 1, 0}, {8, 2, 1});
    // Gives ground from x = 95 to 105 but is left out of the geometry below, which is what makes
    // it solid ground off the mesh.
    box("Far Ground", "Map", {100, -0.5f, 0}, {10, 1, 10});
    ::stage::NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {40, 40});
    // The same centre and size as the Wall collider; if they drifted apart, units would path
    // through a solid wall or around an empty space.
    geometry.AddBox(glm::translate(::stage::Mat4(1.0f), ::stage::Vec3(0, 1, 0)), {8, 2, 1});
    stage.Get<::stage::Navigation>().Bake(geometry);
    AddUnitTemplates(stage);
}

/// The live template object a spawner copies: made from content, then put aside.
inline stage_helpers::UnitHelper& MakeTemplate(::stage::Stage& stage, const std::string& name) {
    ::stage::Object& object = stage.Instantiate("units/" + name);
    // The object wakes when it is instantiated and is put aside afterwards, so a part missing from
    // the template is logged at the call above, before any copy is made.
    object.SetActive(false);
    // The named template must have a UnitHelper on its root object. The stage owns the result.
    return *object.GetComponent<stage_helpers::UnitHelper>();
}

inline std::string ErrorsText(::stage::Stage& stage) {
    std::string text;
    for (const std::string& e : stage.Log().Errors())
        text += e + "\n";
    return text;
}

}  // namespace varnholt::kestrane::core::testing_support
