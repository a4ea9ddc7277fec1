#pragma once
/// Checks on triangle soups shared by the baker's tests.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "model_bake.h"
#include "surface_nets.h"

namespace bake::testing {

/// The parts of a level welded into one mesh by exact position, so seams between
/// materials count as joined only when their vertices coincide.
inline TriangleMesh Weld(const Level& level) {
    TriangleMesh mesh;
    std::map<std::array<float, 3>, std::uint32_t> index;
    for (const Part& part : level.parts)
        for (std::uint32_t i : part.indices) {
            const glm::vec3 p = part.positions[i];
            auto [it, added] =
                index.emplace(std::array{p.x, p.y, p.z}, static_cast<std::uint32_t>(mesh.positions.size()));
            if (added)
                mesh.positions.push_back(p);
            mesh.indices.push_back(it->second);
        }
    return mesh;
}

/// Directed edges used other than exactly once, each paired with its reverse: zero for a
/// closed, consistently wound surface.
inline int OpenEdges(const TriangleMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            ++edges[{mesh.indices[t + e], mesh.indices[t + (e + 1) % 3]}];
    int open = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            ++open;
    }
    return open;
}

/// The enclosed volume; positive when the triangles face outward.
inline double SignedVolume(const TriangleMesh& mesh) {
    double volume = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[t]];
        const glm::dvec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::dvec3 c = mesh.positions[mesh.indices[t + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

}  // namespace bake::testing
