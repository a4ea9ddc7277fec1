#pragma once
/// A small arena for the bases, resources, deployment and builder tests: two played
/// teams and an empty slot below a match builder, each with one placement, a neutral
/// placement, the real base template (its model left out, so that no baked file is
/// needed) and a rifleman that the "Unit" layer finds.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../battle/battle_scene.h"
#include "../unit/unit_arena.h"
#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace bases_scene {

inline std::string SourceContent(const std::string& file) {
    std::ifstream in(std::string(KESTRANE_SOURCE_DIR) + "/content/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A stage that reads the project's own materials.
inline ::stage::StageOptions Options() {
    return {.contentRoot = std::filesystem::path(KESTRANE_SOURCE_DIR) / "content"};
}

inline std::string WithoutModels(std::string text) {
    for (const char* model : {"models/base.glb"})
        for (auto at = text.find(model); at != std::string::npos; at = text.find(model))
            text.replace(at, std::string(model).size(), "");
    return text;
}

inline std::string Team(int id, float x, float z, bool networked) {
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n + R"(, "humanTeamTypeTemplate": "Human Team Type",
                                          "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": "TestSpawner"}, {"type": "TestTurnAction"},
        {"type": "OilResourceHelper"}, {"type": "ProvisionsResourceHelper"})" +
           std::string(networked ? R"(, {"type": "NetworkView"})" : "") + R"(],
      "children": [{"name": "Placement", "position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "PlacementHelper", "fields": {
            "baseRadius": 2, "startUnitCount": 1, "unitTemplate": "Templates/Rifleman",
            "baseTemplate": "Templates/Base"}}]}]})";
}

/// `gameType` 1 is a match, 2 a multiplayer game; `extra` is more objects, each
/// followed by a comma; `builderComponent` replaces the game type's builder.
inline std::string SceneText(int gameType, int gameMode, int startUnits, const std::string& extra = "",
                             const std::string& builderComponent = "") {
    std::string text = R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {
        "gameType": )" +
                       std::to_string(gameType) + R"(, "defaultGameMode": )" + std::to_string(gameMode) +
                       R"(, "defaultPlayerTypes": [1, 2, 0, 0], "playerTeamId": 0, "startUnitCount": )" +
                       std::to_string(startUnits) + R"(}}]},
      {"name": "Arena Center", "tag": "Arena Center", "position": [0, 0, 0]},
      {"name": "Templates", "active": false, "children": [
        {"name": "Rifleman", "template": "units/Test Rifleman"},
        {"name": "Base", "template": "bases/Base"}]},)" +
                       extra;
    if (gameType != 2)
        text += R"({"template": "Turn Order"},)";
    const std::string builder = !builderComponent.empty() ? builderComponent
                                : gameType == 2           ? R"({"type": "MultiplayerBuilderHelper"})"
                                                          : R"({"type": "MatchBuilderHelper"})";
    text += R"({"name": "Arena", "components": [)" + builder + R"(], "children": [)" +
            Team(0, -8, 0, gameType == 2) + "," + Team(1, 8, 0, gameType == 2) + "," +
            Team(2, 0, 8, gameType == 2) +
            R"(, {"name": "Neutral", "position": [0, 0, -8], "components": [{"type": "NeutralPlacementHelper",
               "fields": {"unitTemplate": "Templates/Rifleman", "baseTemplate": "Templates/Base"}}]}]}]})";
    return text;
}

/// The unit and base templates, the turn order and the team types; the arena's
/// ground and navigation mesh.
inline void AddContent(::stage::Stage& stage) {
    battle_scene::AddContent(stage);
    varnholt::kestrane::core::testing_support::BuildArena(stage);
    stage.DefineLayer("Unit");
    auto& content = stage.GetContent();
    content.AddText("templates/units/Test Rifleman.json", R"({"extends": "units/Rifleman", "object": {
        "name": "Test Rifleman", "layer": "Unit",
        "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8}}]}})");
    content.AddText("templates/units/Network Test Rifleman.json",
                    R"({"extends": "units/Test Rifleman", "object": {"name": "Network Test Rifleman",
                        "components": [{"type": "NetworkView"}]}})");
    content.AddText("templates/bases/Base.json", WithoutModels(SourceContent("templates/bases/Base.json")));
    content.AddText("templates/bases/Network Base.json", SourceContent("templates/bases/Network Base.json"));
    content.AddText("templates/bases/Deployment Manager.json",
                    SourceContent("templates/bases/Deployment Manager.json"));
}

}  // namespace bases_scene
