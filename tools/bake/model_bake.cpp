/*
 * Turns a parsed model source into detail levels of triangles that carry normals, baked occlusion
 * and materials. BakeModel drives the work: MeshModel samples the field into a full mesh, normals
 * and occlusion are computed for that mesh's vertices, and Simplify then picks fewer triangles for
 * each budget. The levels are first kept as index lists into the full mesh, so one set of vertex
 * data serves them all until the last step copies what each part needs. Each level is simplified
 * from the full mesh and not from the level before it.
 */
#include "model_bake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <meshoptimizer.h>

#include "field.h"
#include "source_lines.h"

namespace bake {
namespace {

/// Directions over a hemisphere around +y, spread evenly (a spiral), fixed so bakes
/// repeat exactly.
std::vector<glm::vec3> HemisphereDirections(int count) {
    // Equal steps in height give each direction an equal share of the sphere's area. With a count
    // of 14, y runs from about 0.97 down to 0.13, so no direction lies flat along the surface. The
    // count must be above zero, because Occlusion divides by the number of directions.
    std::vector<glm::vec3> directions;
    const float golden = 2.39996323f;
    for (int i = 0; i < count; ++i) {
        const float y = 1.0f - (i + 0.5f) / count * 0.9f;
        const float r = std::sqrt(1.0f - y * y);
        directions.emplace_back(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
    }
    return directions;
}

/// Occlusion at a surface point: how much solid (the model, and the ground when asked)
/// lies near it, marched outward along directions around the normal.
float Occlusion(const Field& field, bool ground, glm::vec3 p, glm::vec3 n, float reach,
                const std::vector<glm::vec3>& directions) {
    // The helper must not be parallel to the normal, or the cross product shrinks to zero and
    // cannot be normalised; a normal pointing straight up therefore uses the x axis. `n` has to be
    // a unit vector for tx, n and tz to form a proper frame.
    const glm::vec3 helper = std::fabs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 tx = glm::normalize(glm::cross(helper, n));
    const glm::vec3 tz = glm::cross(n, tx);
    const auto solid = [&](glm::vec3 q) {
        float d = field.Distance(q);
        // The ground is everything below y = 0, so its distance is simply q.y, and taking the
        // smaller distance joins it to the model.
        if (ground)
            d = std::min(d, q.y);
        return d;
    };
    float occluded = 0;
    for (const glm::vec3& local : directions) {
        const glm::vec3 dir = tx * local.x + n * local.y + tz * local.z;
        float blocked = 0;
        float weight = 1;
        float total = 0;
        // Takes five steps, each twice as far as the last: a reach of 0.48 is probed at 0.03,
        // 0.06, 0.12, 0.24 and 0.48. The slack in the bound keeps the last step in, and the
        // falling weight makes near solid count most.
        for (float t = reach / 16; t <= reach * 1.001f; t *= 2) {
            const float d = solid(p + dir * t);
            // Straight above a flat, open surface d is about t, and nothing is blocked. At t = 0.4
            // with solid 0.1 away the share is 0.75; inside the solid d is negative and the share
            // is clamped to 1.
            blocked += weight * std::clamp((t - d) / t, 0.0f, 1.0f);
            total += weight;
            weight *= 0.7f;
        }
        occluded += blocked / total;
    }
    const float open = 1.0f - occluded / static_cast<float>(directions.size());
    // Squaring darkens half-hidden points: an `open` of 0.5 gives about 0.39. From about 0.93
    // upward the sum passes 1 and is clamped, and a fully enclosed point still keeps 0.15.
    return std::clamp(0.15f + 0.85f * open * open * 1.15f, 0.15f, 1.0f);
}

/// Indices of at most `budget` triangles; with `lockBorders` the open edges stay put, and
/// the result may then miss the budget.
std::vector<std::uint32_t> Simplify(const TriangleMesh& mesh, std::size_t budget, bool lockBorders) {
    // The budget counts triangles while meshoptimizer counts indices, hence `budget * 3` below.
    // This early return also covers an empty mesh, which has no positions[0] to point at.
    if (mesh.TriangleCount() <= budget)
        return mesh.indices;
    // meshopt_simplify needs room for as many indices as it is given, even when it returns far
    // fewer.
    std::vector<std::uint32_t> out(mesh.indices.size());
    float error = 0;
    // An error limit of 1.0 allows a deviation as large as the mesh itself, so the budget decides
    // when to stop. The returned indices still point into mesh.positions.
    std::size_t count = meshopt_simplify(out.data(), mesh.indices.data(), mesh.indices.size(),
                                         &mesh.positions[0].x, mesh.positions.size(), sizeof(glm::vec3),
                                         budget * 3, 1.0f, lockBorders ? meshopt_SimplifyLockBorder : 0, &error);
    if (count > budget * 3 && !lockBorders) {
        // The careful simplifier keeps the topology and may stop above the budget; the
        // sloppy one always meets it.
        std::vector<std::uint32_t> coarse(count);
        std::size_t target = budget * 3;
        // Each try asks for a tenth less: a budget of 100 starts at 300 indices, then 270, then
        // 243. An empty result counts as a fit, and BakeModel refuses it.
        do {
            const std::size_t sloppy = meshopt_simplifySloppy(coarse.data(), out.data(), count, &mesh.positions[0].x,
                                                              mesh.positions.size(), sizeof(glm::vec3), target,
                                                              1.0f, &error);
            if (sloppy <= budget * 3) {
                out.assign(coarse.begin(), coarse.begin() + static_cast<std::ptrdiff_t>(sloppy));
                count = sloppy;
                break;
            }
            target = target * 9 / 10;
        } while (target >= 3);
    }
    out.resize(count);
    return out;
}

}  // namespace

std::size_t Level::TriangleCount() const {
    std::size_t count = 0;
    for (const Part& part : parts)
        count += part.indices.size() / 3;
    return count;
}

TriangleMesh MeshModel(const ModelSource& source) {
    const Field field(source);
    // Meshing reports trouble as std::length_error; it is rethrown as a BakeError with the
    // source's name, the one type main's handler catches.
    try {
        return MeshSurface([&](glm::vec3 p) { return field.Distance(p); }, field.Min(), field.Max(), source.cell);
    } catch (const std::length_error& e) {
        throw BakeError(fmt::format("{}: {}", source.file, e.what()));
    }
}

BakedModel BakeModel(const ModelSource& source, const std::string& name) {
    const Field field(source);
    const TriangleMesh mesh = MeshModel(source);
    if (mesh.TriangleCount() == 0)
        throw BakeError(fmt::format("{}: the shapes leave no surface (is everything cut away?)", source.file));

    // Normals and occlusion per vertex of the full mesh; the simplified levels keep a
    // subset of its vertices, so they share them.
    const glm::vec3 size = field.Max() - field.Min();
    // With a cell of 0.02, a model 2 long gets a reach of 0.24, and one 10 long is held to 0.6.
    const float reach = std::clamp(std::max({size.x, size.y, size.z}) * 0.12f, source.cell * 3, 0.6f);
    const std::vector<glm::vec3> directions = HemisphereDirections(14);
    std::vector<glm::vec3> normals(mesh.positions.size());
    std::vector<float> occlusion(mesh.positions.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        normals[v] = field.Normal(mesh.positions[v]);
        // Starts half a cell off the surface, because a mesh vertex lies only near the field's
        // surface and could otherwise begin inside the solid.
        occlusion[v] = Occlusion(field, source.ground, mesh.positions[v] + normals[v] * (source.cell * 0.5f),
                                 normals[v], reach, directions);
    }

    // Each triangle of the full mesh takes the material nearest its centre.
    std::vector<int> fullMaterials;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 centre = (mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                                  mesh.positions[mesh.indices[t + 2]]) /
                                 3.0f;
        fullMaterials.push_back(field.MaterialAt(centre));
    }
    // The same mesh with its vertices split where materials meet: simplifying it with
    // those borders locked keeps every colour edge where the field put it, with no crack.
    TriangleMesh split;
    std::vector<std::uint32_t> splitOriginal;
    std::vector<int> splitMaterial;
    {
        // Keyed by vertex and material: if vertex 7 is used by triangles of materials 0 and 2, it
        // gets two split vertices at the same position, and splitOriginal leads both back to 7.
        std::map<std::pair<std::uint32_t, int>, std::uint32_t> seen;
        for (std::size_t t = 0; t < mesh.indices.size(); ++t) {
            const std::uint32_t v = mesh.indices[t];
            const int material = fullMaterials[t / 3];
            auto [it, added] = seen.emplace(std::pair(v, material), static_cast<std::uint32_t>(split.positions.size()));
            if (added) {
                split.positions.push_back(mesh.positions[v]);
                splitOriginal.push_back(v);
                splitMaterial.push_back(material);
            }
            split.indices.push_back(it->second);
        }
    }

    struct LevelMesh {
        std::vector<std::uint32_t> indices;   // into the full mesh's vertices
        std::vector<int> materials;           // one a triangle
    };
    std::vector<LevelMesh> levelMeshes;
    for (int budget : source.budgets) {
        const std::size_t target = static_cast<std::size_t>(budget);
        LevelMesh level;
        std::vector<std::uint32_t> locked = Simplify(split, target, true);
        if (!locked.empty() && locked.size() <= target * 3) {
            for (std::size_t t = 0; t < locked.size(); t += 3) {
                for (int c = 0; c < 3; ++c)
                    level.indices.push_back(splitOriginal[locked[t + c]]);
                // A split vertex belongs to one material, so the first corner speaks for the whole
                // triangle.
                level.materials.push_back(splitMaterial[locked[t]]);
            }
        } else {
            // Too many colour edges for the budget: simplify freely and colour each
            // triangle by its centre.
            level.indices = Simplify(mesh, target, false);
            for (std::size_t t = 0; t < level.indices.size(); t += 3) {
                const glm::vec3 centre = (mesh.positions[level.indices[t]] + mesh.positions[level.indices[t + 1]] +
                                          mesh.positions[level.indices[t + 2]]) /
                                         3.0f;
                level.materials.push_back(field.MaterialAt(centre));
            }
        }
        if (level.indices.empty())
            throw BakeError(fmt::format("{}: a detail level of {} triangles leaves nothing", source.file, budget));
        levelMeshes.push_back(std::move(level));
    }

    BakedModel baked;
    baked.name = name;
    baked.nodes = source.nodes;
    std::map<int, int> usedMaterials;  // source index to baked index, in source order
    for (const LevelMesh& level : levelMeshes)
        for (int material : level.materials)
            usedMaterials.emplace(material, 0);
    // The map runs in ascending source index, so used materials 0, 2 and 5 become 0, 1 and 2. The
    // reference writes the new index back for the parts below.
    for (auto& [sourceIndex, bakedIndex] : usedMaterials) {
        bakedIndex = static_cast<int>(baked.materials.size());
        baked.materials.push_back(source.materials[sourceIndex]);
    }

    for (const LevelMesh& levelMesh : levelMeshes) {
        Level& level = baked.levels.emplace_back();
        for (const auto& [sourceIndex, bakedIndex] : usedMaterials) {
            Part part;
            part.material = bakedIndex;
            // A fresh map for each part numbers its vertices from 0 in order of first use. A
            // vertex on a colour edge is copied into both parts with the same normal and
            // occlusion, so the shading shows no seam.
            std::map<std::uint32_t, std::uint32_t> remap;
            for (std::size_t t = 0; t < levelMesh.indices.size(); t += 3) {
                if (levelMesh.materials[t / 3] != sourceIndex)
                    continue;
                for (int corner = 0; corner < 3; ++corner) {
                    const std::uint32_t v = levelMesh.indices[t + corner];
                    auto [it, added] = remap.emplace(v, static_cast<std::uint32_t>(part.positions.size()));
                    if (added) {
                        part.positions.push_back(mesh.positions[v]);
                        part.normals.push_back(normals[v]);
                        part.occlusion.push_back(occlusion[v]);
                    }
                    part.indices.push_back(it->second);
                }
            }
            // A material used by another level may be absent from this one, and it then gets no
            // part here.
            if (part.indices.empty())
                continue;
            meshopt_optimizeVertexCache(part.indices.data(), part.indices.data(), part.indices.size(),
                                        part.positions.size());
            level.parts.push_back(std::move(part));
        }
    }
    return baked;
}

}  // namespace bake
