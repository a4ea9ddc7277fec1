#include "nav_source.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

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
    int area = stage::NavAreas::kWalkable;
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
            float cost = 1;
            if (!line.AtEnd()) {
                if (line.Word("'cost'") != "cost")
                    line.Fail("an area is written 'define NAME cost C'");
                cost = static_cast<float>(line.Number("a cost"));
            }
            try {
                areas.Define(name, cost);
            } catch (const std::invalid_argument& e) {
                line.Fail(e.what());
            }
        } else if (key == "area") {
            const std::string name = line.Word("an area name");
            area = areas.GetAreaFromName(name);
            if (area < 0)
                line.Fail(fmt::format("there is no area '{}'; define it first", name));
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
                    size = stage::Vec3(line.Positive("width"), line.Positive("height"), line.Positive("depth"));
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
                const stage::Mat4 toWorld = glm::translate(stage::Mat4(1), at) * glm::mat4_cast(stage::FromEuler(turn));
                geometry.AddBox(toWorld, size, area);
            }
        } else {
            line.Fail(fmt::format("'{}' is not a statement of a navigation source", key));
        }
        line.End();
    }
    try {
        return stage::NavMesh::Bake(geometry, settings, areas).ToBytes();
    } catch (const stage::NavMeshError& e) {
        throw BakeError(fmt::format("{}: {}", file, e.what()));
    }
}

}  // namespace bake
