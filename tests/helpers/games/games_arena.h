#pragma once
/// A playing field for whole games, as the shipped arenas are put together: a start-up
/// scene with the register and the configuration, the project's own "game_managers"
/// scene, and an arena scene (its name a parameter) with ground on layer "Map", three
/// walls on layer "Obstacle" round a neutral base in the middle, the real base template and deployment
/// table, and a match or multiplayer builder over two or three teams with the real
/// spawner, turn actions and resources. The navigation mesh is baked from the same
/// shapes. Units fight for real (health, weapon, rank); only their shots stand in
/// (`TestProjectile`, a fixed flight, then the attacker's damage). "Game Gunner"
/// arrives by drop, "Game Paratrooper" by parachute. Online the scenes serve as they
/// are: the teams are the arena's own objects with their network views, and the turn
/// order is the shipped "game_managers" scene's.

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "../battle/battle_scene.h"
#include "../combat/combat_arena.h"
#include "stage/navigation/nav_geometry.h"
#include "stage/navigation/navigation.h"
#include "stage/world/schema.h"

namespace games_arena {

/// A stage that reads the game's built content folder, baked models included (the
/// game room draws its own).
inline ::stage::StageOptions Options() {
    return {.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)};
}

struct Spot {
    float x, z;
};
/// Where each team's placement stands; a wall stands between each and the neutral
/// base in the middle.
inline constexpr Spot kPlacements[] = {{-13, 0}, {13, 0}, {0, 13}};
inline constexpr Spot kNeutral = {0, 0};
struct Wall {
    const char* name;
    float x, z, sizeX, sizeZ;
};
inline constexpr Wall kWalls[] = {
    {"West Wall", -6, 0, 1, 8}, {"East Wall", 6, 0, 1, 8}, {"North Wall", 0, 6, 8, 1}};

/// A team's start placement, under its team.
inline std::string Placement(int id) {
    const Spot at = kPlacements[id];
    return R"({"name": "Placement )" + std::to_string(id) + R"(", "position": [)" + std::to_string(at.x) +
           ", 0, " + std::to_string(at.z) +
           R"(], "components": [{"type": "PlacementHelper", "fields": {"baseRadius": 2,
            "unitTemplate": "Arena/Templates/Game Gunner", "baseTemplate": "Arena/Templates/Base"}}]})";
}

/// A team with the real spawner, turn actions and resources, holding its placement;
/// online it carries its network view.
inline std::string Team(int id, bool networked) {
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n + R"(, "humanTeamTypeTemplate": "Human Team Type", "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": "UnitSpawnHelper"}, {"type": "TeamTurnActionHelper"}, {"type": "MoveTurnActionHelper"},
        {"type": "SpawnTurnActionHelper"}, {"type": "CombatTurnActionHelper"},
        {"type": "OilResourceHelper"}, {"type": "ProvisionsResourceHelper"})" +
           (networked ? R"(, {"type": "NetworkView"})" : "") + "], \"children\": [" + Placement(id) + "]}";
}

inline std::string Box(const char* name, const char* layer, float x, float y, float z, float sx, float sy,
                       float sz) {
    auto f = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + std::string(name) + R"(", "layer": ")" + layer + R"(", "position": [)" + f(x) +
           ", " + f(y) + ", " + f(z) + R"(], "components": [{"type": "BoxCollider", "fields": {"size": [)" +
           f(sx) + ", " + f(sy) + ", " + f(sz) + "]}}]}";
}

/// The arena scene; `teams` 2 or 3, `networked` for a multiplayer game.
inline std::string ArenaScene(int teams, bool networked) {
    std::string text = std::string(R"({"objects": [)") +
                       R"(
      {"name": "Arena Center", "tag": "Arena Center", "position": [0, 0, 0]},
      {"name": "Arena", "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": 0, "arenaName": "Yard",
          "gameRoomScale": [1, 1, 1], "gameRoomCenter": [0, 0, 0]}}],
       "children": [
        {"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
        {"name": "Templates", "active": false, "children": [
          {"template": "units/Game Gunner"}, {"template": "units/Game Paratrooper"},
          {"name": "Base", "template": "bases/Base"}]},
        {"template": "bases/Deployment Manager"},
        )" + Box("Ground", "Map", 0, -0.5f, 0, 40, 1, 40) +
                       ",";
    for (const Wall& wall : kWalls)
        text += Box(wall.name, "Obstacle", wall.x, 1, wall.z, wall.sizeX, 2, wall.sizeZ) + ",";
    text += std::string(R"(
        {"name": "Builder", "components": [{"type": ")") +
            (networked ? "MultiplayerBuilderHelper" : "MatchBuilderHelper") + R"("}], "children": [)";
    for (int id = 0; id < teams; ++id)
        text += Team(id, networked) + ",";
    text += R"({"name": "Neutral", "position": [)" + std::to_string(kNeutral.x) + ", 0, " +
            std::to_string(kNeutral.z) + R"(], "components": [{"type": "NeutralPlacementHelper",
               "fields": {"unitTemplate": "Arena/Templates/Game Gunner", "baseTemplate": "Arena/Templates/Base"}}]}]}]}]})";
    return text;
}

/// The mesh of the ground and walls of `ArenaScene`.
inline void BakeNavigation(::stage::Stage& stage) {
    ::stage::NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {40, 40});
    for (const Wall& wall : kWalls)
        geometry.AddBox(glm::translate(::stage::Mat4(1.0f), ::stage::Vec3(wall.x, 1, wall.z)),
                        {wall.sizeX, 2, wall.sizeZ});
    stage.Get<::stage::Navigation>().Bake(geometry);
}

/// A fighting unit that walks; `effect` is its spawn effect's component.
inline std::string UnitTemplate(const std::string& name, const std::string& kind, int type,
                                const std::string& effect, const std::string& extraChildren) {
    return R"({"object": {"name": ")" + name + R"(", "layer": "Unit", "components": [
        {"type": "UnitHelper", "fields": {"unitName": ")" +
           kind + R"(", "unitType": )" + std::to_string(type) +
           R"(, "attackPoint": "Attack Point", "projectileOrigin": "View/Muzzle"}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8}},
        {"type": "UnitDestructHelper", "fields": {"resistivity": 0.2}},
        {"type": "UnitCombatHelper", "fields": {"projectileTemplate": "projectiles/Pooled", "rounds": 2,
            "shotsPerRoound": 2, "shotDelay": 0.15, "roundsDelay": 0.5, "attackRange": 9, "baseDamage": 14}},
        {"type": "UnitCommandHelper"},
        {"type": "NavMeshAgent", "enabled": false, "fields": {"speed": 6, "stoppingDistance": 0.1}},
        {"type": "UnitMoveHelper", "fields": {"moveRange": 10}},
        {"type": ")" +
           effect + R"(", "enabled": false}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}], "children": [
                      {"name": "Muzzle", "position": [0, 1, 0.5], "components": [{"type": "ProjectileOrigin"}]}]},
                   {"name": "Health", "position": [0, 2, 0], "components": [{"type": "HealthViewHelper"}]},
                   {"name": "Attack Point", "position": [0, 1.2, 0], "components": [{"type": "ProjectileTarget"}]})" +
           extraChildren + "]}}";
}

/// Scenes and templates; `arenaScene` names the arena scene.
inline void AddContent(::stage::Stage& stage, const std::string& arenaScene, int teams, bool networked) {
    battle_scene::AddContent(stage);
    for (const char* layer : {"Map", "Obstacle", "Unit"})
        stage.DefineLayer(layer);
    auto& content = stage.GetContent();
    content.AddText("scenes/preload.json", R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {"startUnitCount": 2}}]}]})");
    content.AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
    content.AddText("scenes/" + arenaScene + ".json", ArenaScene(teams, networked));
    content.AddText("templates/projectiles/Pooled.json", R"({"object": {"name": "Pooled", "components": [
        {"type": "TestProjectile", "fields": {"keepAlive": true}}]}})");
    content.AddText("templates/projectiles/Network Pooled.json", R"({"extends": "projectiles/Pooled",
        "object": {"name": "Network Pooled", "components": [{"type": "NetworkView"}]}})");
    content.AddText("templates/units/Game Gunner.json",
                    UnitTemplate("Game Gunner", "Gunner", 1, "DefaultSpawnEffectHelper", ""));
    content.AddText("templates/units/Game Paratrooper.json",
                    UnitTemplate("Game Paratrooper", "Rifleman", 0, "ParachuteSpawnEffectHelper",
                                 R"(, {"name": "Parachute", "position": [0, 2.5, 0]})"));
    for (const char* name : {"Game Gunner", "Game Paratrooper"})
        content.AddText(std::string("templates/units/Network ") + name + ".json",
                        std::string(R"({"extends": "units/)") + name + R"(", "object": {"name": "Network )" +
                            name + R"(", "components": [{"type": "NetworkView"}]}})");
}

}  // namespace games_arena
