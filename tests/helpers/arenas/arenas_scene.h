#pragma once
/// Map scenes with arenas for the arena tests, written into the stage's content: an
/// arena scene holds two arenas (each with a camera circle, a boundary and a hidden
/// border below it) and a terrain mask; the small game room below holds the anchor,
/// the room component with water and a board of background pieces at set distances,
/// and the room camera. A set-up screen that counts its progress image being hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arenas/i_vr_arena_helper.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "stage/world/content.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace arenas_scene {

namespace core = varnholt::kestrane::core;

/// The headset's arena tiles, reduced to being initialised.
class TestVRArena : public stage::Component, public core::IVRArenaHelper {
public:
    static void Describe(stage::Schema<TestVRArena>&) {}
    void Initialise() override { ++initialised; }
    int initialised = 0;
};

inline const bool registered = stage::RegisterComponent<TestVRArena>("ArenasTestVRArena");

class SetupScreen : public base::Trackable, public core::IArenaSetupGUIHelper {
public:
    std::vector<base::Ref<core::IArenaHelper>> GetArenaCollection() override { return {}; }
    base::Ref<core::IGameConfigHelper> GetGameConfig() override { return nullptr; }
    void ActivateMissionLock() override {}
    void DeactivateMissionLock() override {}
    void UpdateGameOptionContainers(int) override {}
    int GetGameOptionContainerCount() override { return 0; }
    void ShowNextButton() override {}
    void HideNextButton() override {}
    void ShowPlayButton() override {}
    void HidePlayButton() override {}
    void ShowBackButton() override {}
    void HideBackButton() override {}
    void DisablepPreviousArenaButton() override {}
    void EnablePreviousArenaButton() override {}
    void DisablepNextArenaButton() override {}
    void EnableNextArenaButton() override {}
    void BuildGame() override {}
    void HandleArenaLoaded() override {}
    void UpdateArenaView(base::Ref<core::IArenaHelper>) override {}
    void DisableArenaPreview(base::Ref<core::IArenaHelper>) override {}
    void EnableArenaPreview(base::Ref<core::IArenaHelper>) override {}
    void EnablePreview() override {}
    void EnableLoadProgressImage() override {}
    void DisableLoadProgressImage() override { ++progressHidden; }
    void HideMapInfo() override {}
    void ShowMapInfo() override {}
    void SetArenaIndex(int) override {}
    base::Ref<core::IArenaHelper> GetCurrentArena() override { return nullptr; }
    int progressHidden = 0;
};

/// An arena object of a scene: at `position`, with its room centre and scale.
inline std::string ArenaJson(const std::string& name, int index, const std::string& position,
                             const std::string& roomCenter, const std::string& roomScale, bool active,
                             const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "position": )" +
           position + R"(, "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": )" +
           std::to_string(index) + R"(, "arenaName": ")" + name + R"(", "gameRoomCenter": )" + roomCenter +
           R"(, "gameRoomScale": )" + roomScale + R"(, "waterCenter": [7, 8]}})" + extra + R"(],
      "children": [
        {"name": "Root", "active": false},
        {"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
        {"name": "Boundary", "scale": [180, 1, 220], "components": [{"type": "ArenaBoundary"}]},
        {"name": "Border", "active": false, "components": [{"type": "GameRoomArenaBorder"}]}]})";
}

/// Two arenas ("Forest" at the origin, "Desert" at x = 500), both inactive, and the
/// terrain mask of radius 100.
inline void AddArenaScene(stage::Stage& stage, const std::string& sceneName = "arenas") {
    stage.GetContent().AddText("assets/materials/test_mask.json",
                               R"({"type": "Material", "fields": {"arenaMask": true, "parameters": [
                                   {"name": "_Arena_Radius", "value": [100, 0, 0, 0]}]}})");
    stage.GetContent().AddText(
        "scenes/" + sceneName + ".json",
        R"({"objects": [)" + ArenaJson("Forest", 0, "[0, 0, 0]", "[1, 2, 3]", "[2, 2, 2]", false) + ", " +
            ArenaJson("Desert", 1, "[500, 0, 0]", "[500, -1, 4]", "[3, 1, 3]", false,
                      R"(, {"type": "ArenasTestVRArena"})") +
            R"(, {"name": "Mask", "components": [{"type": "TerrainMaskHelper", "fields": {"maskMaterial": "materials/test_mask"}}]},
              {"name": "Game Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"depth": 0, "clear": "sky"}}]}
            ]})");
}

/// The room: pieces of the board at the given distances along x from the room's
/// centre ("Near" 0.9 r, "Far" 0.96 r of radius 100, "Marked" 0.9 r hidden without
/// distance, "Kept" 0.9 r marked with distance), each a renderer.
inline void AddRoomScene(stage::Stage& stage) {
    stage.GetContent().AddText("assets/materials/test_water.json",
                               R"({"type": "Material", "fields": {"water": true}})");
    stage.GetContent().AddText("assets/materials/test_bed.json", R"({"type": "Material", "fields": {}})");
    auto piece = [](const std::string& name, float x, const std::string& extra) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 40, 0], "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive/box"}})" +
               extra + "]}";
    };
    stage.GetContent().AddText(
        "scenes/gaming_room_mobile.json",
        R"({"objects": [
      {"name": "Game Room", "components": [{"type": "GameRoomAnchor"},
        {"type": "GameRoomHelper", "fields": {"terrain": "Game Room/Bed", "terrainHolesMaterial": "materials/test_bed",
          "splatTextures": {"sand": [0.9, 0.1, 0.1]},
          "waterMaterial": "materials/test_water", "adjustWater": true, "waterRenderer": "Game Room/Water",
          "backgroundObjects": ["Game Room/Board", null]}}],
       "children": [
        {"name": "Bed", "components": [{"type": "Terrain", "fields": {"size": [10, 10], "resolution": 4}}]},
        {"name": "Water", "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive/plane"}}]},
        {"name": "Board", "children": [)" +
            piece("Near", 90, "") + ", " + piece("Far", 96, "") + ", " +
            piece("Marked", 90, R"(, {"type": "VRHideObject", "fields": {"useDistance": false}})") + ", " +
            piece("Kept", 90, R"(, {"type": "VRHideObject"})") + R"(]},
        {"name": "Room Camera", "position": [0, 50, -50], "components": [{"type": "Camera"}, {"type": "GameRoomCameraHelper"}]},
        {"name": "Layout Marker", "components": [{"type": "GameRoomHideHelper"}]}]}]})");
}

inline void Tick(stage::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(1.0f / 60);
}

inline std::string ErrorsText(stage::Stage& stage) {
    std::string text;
    for (const std::string& e : stage.Log().Errors())
        text += e + "\n";
    return text;
}

}  // namespace arenas_scene
