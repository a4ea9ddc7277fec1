/*
 * Reads a scene's JSON and turns its terrains and solid box colliders into triangles and boxes for
 * the navigation bake. AddSceneGeometry builds a temporary SceneReader, whose AddScene walks the
 * object tree: an object is first merged with its template, then placed under its parent's
 * transform, then its components become geometry and its children are visited. Transform and layer
 * travel down as arguments, so the one thing that grows is the caller's NavGeometry. Boxes or
 * triangles added before a failure stay in it.
 */
#include "nav_scene.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "source_lines.h"
#include "stage/render/terrain.h"

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

class SceneReader {
public:
    SceneReader(std::filesystem::path root, const std::optional<NavWater>& water,
                stage::NavGeometry& geometry)
        : root_(std::move(root)), water_(water), geometry_(geometry) {}

    void AddScene(const std::string& name) {
        const std::string file = "scenes/" + name + ".json";
        const Json scene = Read(file);
        // This comes before the indexing below, because operator[] on a const JSON object must not
        // be given a missing key. A root that is not an object fails here too, since contains is
        // false for it.
        if (!scene.contains("objects") || !scene["objects"].is_array())
            throw BakeError(fmt::format("{}: a scene needs a list of 'objects'", Path(file)));
        for (std::size_t i = 0; i < scene["objects"].size(); ++i)
            AddObject(file, fmt::format("/objects/{}", i), scene["objects"][i], stage::Mat4(1), "");
    }

private:
    std::string Path(const std::string& file) const { return (root_ / file).string(); }

    Json Read(const std::string& file) const {
        try {
            return Json::parse(ReadFile(Path(file)), nullptr, true, /*ignore_comments=*/true);
        } catch (const nlohmann::json::exception& e) {
            throw BakeError(fmt::format("{}: {}", Path(file), e.what()));
        }
    }

    /// The template `name` with its `extends` chain applied.
    Json Template(const std::string& name, int depth = 0) {
        // A cycle of `extends` would recurse without end, so the depth is capped: depths 0 to 32
        // are read, a chain of 33 templates, and the next one is reported.
        if (depth > 32)
            throw BakeError(
                fmt::format("{}: the template extends itself", Path("templates/" + name + ".json")));
        const Json text = Read("templates/" + name + ".json");
        Json object = text.value("object", Json::object());
        // The ancestors are resolved first and this template is laid over them. With A extending B
        // extending C, the result is Merge(Merge(C, B), A), so the nearest statement wins.
        if (text.contains("extends"))
            return Merge(Template(text["extends"].get<std::string>(), depth + 1), object);
        return object;
    }

    /// `over` stated on top of `base`, as scene data merges them.
    static Json Merge(Json base, const Json& over) {
        // A key of `over` replaces the whole value in `base`, except components and children,
        // whose entries are matched one by one when both sides have the list.
        for (const auto& [key, value] : over.items()) {
            if (key == "components" && base.contains(key)) {
                Json& mine = base[key];
                std::map<std::string, int> seen;
                for (const Json& component : value) {
                    const std::string type = component.value("type", "");
                    // The nth component of a type pairs with the nth of that type in the base. For
                    // a second BoxCollider nth is 1: the base's first one lowers it to 0 without
                    // matching, and its second matches. The type test stands before the decrement,
                    // so other types are not counted.
                    int nth = seen[type]++;
                    Json* match = nullptr;
                    for (Json& have : mine)
                        if (have.value("type", "") == type && nth-- == 0) {
                            match = &have;
                            break;
                        }
                    if (!match) {
                        mine.push_back(component);
                        continue;
                    }
                    // Fields are merged one level deep: an override that states just `size` keeps
                    // the base's `centre`.
                    for (const auto& [member, v] : component.items())
                        if (member == "fields" && match->contains("fields"))
                            (*match)["fields"].update(v);
                        else
                            (*match)[member] = v;
                }
            } else if (key == "children" && base.contains(key)) {
                Json& mine = base[key];
                for (const Json& child : value) {
                    Json* match = nullptr;
                    // A child made from a template is a new instance and is appended even if its
                    // name is taken. The contains test keeps two nameless children from matching
                    // as equal empty strings.
                    if (!child.contains("template"))
                        for (Json& have : mine)
                            if (have.value("name", "") == child.value("name", "") && child.contains("name"))
                                match = &have;
                    if (match)
                        *match = Merge(*match, child);
                    else
                        mine.push_back(child);
                }
            } else {
                base[key] = value;
            }
        }
        return base;
    }

    static stage::Vec3 Vec(const Json& value, stage::Vec3 fallback) {
        // Callers pass null for a missing key, which lands here and gives the fallback.
        if (!value.is_array() || value.size() != 3)
            return fallback;
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }

    void AddObject(const std::string& file, const std::string& place, Json object, const stage::Mat4& parent,
                   std::string layer) {
        // Each level of the recursion catches its own JSON errors, so the message carries the
        // innermost place, such as /objects/2/children/0. The BakeError then passes the outer
        // handlers untouched.
        try {
            // Merging comes before any other key is read, because the template may supply all of
            // them, `active` and `layer` included.
            if (object.contains("template"))
                object = Merge(Template(object["template"].get<std::string>()), object);
            // Returning here skips the children too, so an inactive object takes its whole subtree
            // out.
            if (!object.value("active", true))
                return;
            // Without a layer of its own an object takes its parent's, so box colliders below a
            // "Unit" object are left out as well.
            layer = object.value("layer", layer);
            const stage::Mat4 world =
                parent * glm::translate(stage::Mat4(1), Vec(object.value("position", Json()), {})) *
                glm::mat4_cast(stage::FromEuler(Vec(object.value("rotation", Json()), {}))) *
                glm::scale(stage::Mat4(1), Vec(object.value("scale", Json()), {1, 1, 1}));
            for (const Json& component : object.value("components", Json::array())) {
                if (!component.value("enabled", true))
                    continue;
                const std::string type = component.value("type", "");
                const Json fields = component.value("fields", Json::object());
                // The layer test is for boxes; a Terrain is added whatever its layer.
                if (type == "BoxCollider" && layer != "Unit" && !fields.value("trigger", false))
                    geometry_.AddBox(
                        world * glm::translate(stage::Mat4(1), Vec(fields.value("centre", Json()), {})),
                        Vec(fields.value("size", Json()), {1, 1, 1}));
                else if (type == "Terrain")
                    AddTerrain(fields, world);
            }
            const Json children = object.value("children", Json::array());
            for (std::size_t i = 0; i < children.size(); ++i)
                AddObject(file, fmt::format("{}/children/{}", place, i), children[i], world, layer);
        } catch (const nlohmann::json::exception& e) {
            throw BakeError(fmt::format("{}: {}: {}", Path(file), place, e.what()));
        }
    }

    void AddTerrain(const Json& fields, const stage::Mat4& world) {
        stage::Terrain terrain;
        if (fields.contains("size"))
            terrain.size = {fields["size"][0].get<float>(), fields["size"][1].get<float>()};
        terrain.resolution = fields.value("resolution", terrain.resolution);
        terrain.noiseHeight = fields.value("noiseHeight", terrain.noiseHeight);
        terrain.noiseScale = fields.value("noiseScale", terrain.noiseScale);
        for (const Json& f : fields.value("features", Json::array())) {
            stage::TerrainFeature feature;
            if (f.contains("center"))
                feature.center = {f["center"][0].get<float>(), f["center"][1].get<float>()};
            feature.radius = f.value("radius", feature.radius);
            feature.height = f.value("height", feature.height);
            feature.rim = f.value("rim", feature.rim);
            terrain.features.push_back(feature);
        }
        // The same cells the terrain draws, so that the mesh lies on the ground a unit sees.
        const int n = std::clamp(terrain.resolution, 2, 1024);
        // With a size of 40 and n = 2 the cells are 20 wide and the corners lie at -20, 0 and 20.
        // Neighbouring cells compute a shared corner from the same indices, so their edges meet
        // exactly.
        const float cellX = terrain.size.x / n, cellZ = terrain.size.y / n;
        auto local = [&](int i, int j) {
            const float x = -terrain.size.x / 2 + i * cellX, z = -terrain.size.y / 2 + j * cellZ;
            return stage::Vec3(x, terrain.HeightAt(x, z), z);
        };
        auto toWorld = [&](stage::Vec3 p) { return stage::Vec3(world * stage::Vec4(p, 1)); };
        auto add = [&](stage::Vec3 a, stage::Vec3 b, stage::Vec3 c) {
            int area = stage::NavAreas::kWalkable;
            // The mean local height of the corners decides, before the world transform. With level
            // -0.45 and floor -0.9, corners at -0.3, -0.6 and -0.9 average -0.6 and get the
            // water's area; an average of -1 drops the triangle; one of -0.2 stays walkable.
            if (water_) {
                const float h = (a.y + b.y + c.y) / 3;
                if (h < water_->floor)
                    return;
                if (h < water_->level)
                    area = water_->area;
            }
            geometry_.AddTriangle(toWorld(a), toWorld(b), toWorld(c), area);
        };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Wound as floors are: clockwise seen from above.
                const stage::Vec3 p00 = local(i, j), p01 = local(i, j + 1), p11 = local(i + 1, j + 1),
                                  p10 = local(i + 1, j);
                add(p00, p01, p11);
                add(p00, p11, p10);
            }
    }

    std::filesystem::path root_;
    std::optional<NavWater> water_;
    // Not owned: the caller's geometry must outlive the reader.
    stage::NavGeometry& geometry_;
};

}  // namespace

void AddSceneGeometry(const std::filesystem::path& contentRoot, const std::string& sceneName,
                      const std::optional<NavWater>& water, stage::NavGeometry& geometry) {
    SceneReader(contentRoot, water, geometry).AddScene(sceneName);
}

}  // namespace bake
