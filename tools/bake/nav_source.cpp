/*
 * Interprets a navigation source line by line, gathering shapes, agent settings and areas, and
 * bakes them once at the end. Order matters for some statements: `define` must come before a use
 * of its name, `area` affects the floors and boxes after it, and `water` affects the scenes after
 * it. Agent settings are read only by the final bake, so an `agent` line may stand anywhere.
 * Scenes are handed to AddSceneGeometry, which adds to the same geometry.
 */
#include "nav_source.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <optional>

#include "nav_scene.h"
#include "source_lines.h"
#include "stage/navigation/nav_mesh.h"

namespace bake {
namespace {

stage::Vec3 ToVec(const std::array<double, 3>& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

}  // namespace

std::string BakeNavigation(std::string_view file, std::string_view text) {
    stage::NavGeometry geometry;
    stage::NavBakeSettings settings;
    stage::NavAreas areas;
    // The current area, changed by `area` lines and used by `floor` and `box`. It is not passed on
    // to scenes, whose terrain is walkable or in the water's area.
    int area = stage::NavAreas::kWalkable;
    // Empty until a `water` line is read; a scene named before that is added without any water.
    std::optional<NavWater> water;
    for (SourceLine& line : SplitLines(file, text)) {
        const std::string& key = line.Keyword();
        if (key == "agent") {
            while (!line.AtEnd()) {
                const std::string option = line.Word("an option");
                if (option == "radius")
                    settings.agentRadius = static_cast<float>(line.Positive("radius"));
                else if (option == "height")
                    settings.agentHeight = static_cast<float>(line.Positive("height"));
                else if (option == "climb")
                    settings.agentMaxClimb = static_cast<float>(line.Positive("climb"));
                else if (option == "slope")
                    settings.agentMaxSlope = static_cast<float>(line.Positive("slope"));
                else if (option == "cell")
                    settings.cellSize = static_cast<float>(line.Positive("cell"));
                else
                    line.Fail(fmt::format("'{}' is not an option of the agent", option));
            }
        } else if (key == "define") {
            const std::string name = line.Word("an area name");
            // The cost is optional: `define Mud` alone gives a cost of 1.
            float cost = 1;
            if (!line.AtEnd()) {
                if (line.Word("'cost'") != "cost")
                    line.Fail("an area is written 'define NAME cost C'");
                cost = static_cast<float>(line.Number("a cost"));
            }
            // Define reports a bad area as invalid_argument, which knows nothing of the source;
            // Fail ties the message to this line.
            try {
                areas.Define(name, cost);
            } catch (const std::invalid_argument& e) {
                line.Fail(e.what());
            }
        } else if (key == "area") {
            const std::string name = line.Word("an area name");
            area = areas.GetAreaFromName(name);
            // A negative index means that the name is unknown; the code below relies on Fail not
            // returning.
            if (area < 0)
                line.Fail(fmt::format("there is no area '{}'; define it first", name));
        } else if (key == "water") {
            NavWater w;
            // Zero is a possible level, floor and area index, so the defaults cannot show that a
            // key was left out; these flags do.
            bool hasLevel = false, hasFloor = false, hasArea = false;
            while (!line.AtEnd()) {
                const std::string option = line.Word("a key");
                if (option == "level") {
                    w.level = static_cast<float>(line.Number("a level"));
                    hasLevel = true;
                } else if (option == "floor") {
                    w.floor = static_cast<float>(line.Number("a floor"));
                    hasFloor = true;
                } else if (option == "area") {
                    const std::string name = line.Word("an area name");
                    w.area = areas.GetAreaFromName(name);
                    if (w.area < 0)
                        line.Fail(fmt::format("there is no area '{}'; define it first", name));
                    hasArea = true;
                } else {
                    line.Fail(fmt::format("'{}' is not something water has", option));
                }
            }
            if (!hasLevel || !hasFloor || !hasArea)
                line.Fail("water is written 'water level L floor F area NAME'");
            // Equal values are allowed: with both at -0.5, triangles below are dropped and none
            // gets the water's area, since none can lie above the floor and under the level.
            if (w.floor > w.level)
                line.Fail("the water's floor lies above its level");
            // A later `water` line replaces the earlier one whole, for the scenes that follow it.
            water = w;
        } else if (key == "scene") {
            const std::string name = line.Word("a scene name");
            // The name becomes part of a path under `scenes`, so segments that climb out of that
            // folder or start from a root are refused. A name with a subfolder, such as
            // forest/arena, passes and reads scenes/forest/arena.json.
            for (const auto& segment : std::filesystem::path(name))
                if (segment == ".." || segment == "." || segment.has_root_path())
                    line.Fail(fmt::format("'{}' is not a scene name", name));
            // The source lies in the content's "navmesh" folder; scenes are its neighbours.
            const std::filesystem::path root = std::filesystem::path(file).parent_path().parent_path();
            AddSceneGeometry(root.empty() ? std::filesystem::path(".") : root, name, water, geometry);
        } else if (key == "floor" || key == "box") {
            stage::Vec3 at(0), size(0), turn(0);
            bool hasAt = false, hasSize = false;
            while (!line.AtEnd()) {
                const std::string option = line.Word("a key");
                if (option == "at") {
                    at = ToVec(line.Vector("'at'"));
                    hasAt = true;
                } else if (option == "size" && key == "floor") {
                    size = stage::Vec3(line.Positive("width"), 0, line.Positive("depth"));
                    hasSize = true;
                } else if (option == "size") {
                    size =
                        stage::Vec3(line.Positive("width"), line.Positive("height"), line.Positive("depth"));
                    hasSize = true;
                } else if (option == "turn" && key == "box") {
                    turn = ToVec(line.Vector("'turn'"));
                } else {
                    line.Fail(fmt::format("'{}' is not something a {} has", option, key));
                }
            }
            if (!hasAt || !hasSize)
                line.Fail(fmt::format("a {} needs 'at' and 'size'", key));
            if (key == "floor") {
                geometry.AddFloor(at, stage::Vec2(size.x, size.z), area);
            } else {
                // The box is turned about its own centre and then moved to `at`; the other order
                // would swing it around the origin.
                const stage::Mat4 toWorld =
                    glm::translate(stage::Mat4(1), at) * glm::mat4_cast(stage::FromEuler(turn));
                geometry.AddBox(toWorld, size, area);
            }
        } else {
            line.Fail(fmt::format("'{}' is not a statement of a navigation source", key));
        }
        line.End();
    }
    // The bake sees all the shapes together, so its failure belongs to no single line and the
    // message names just the file.
    try {
        return stage::NavMesh::Bake(geometry, settings, areas).ToBytes();
    } catch (const stage::NavMeshError& e) {
        throw BakeError(fmt::format("{}: {}", file, e.what()));
    }
}

}  // namespace bake
