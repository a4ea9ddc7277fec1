#pragma once
/// Turns a signed distance field into a closed triangle mesh: the field is sampled on a
/// grid, each cell the surface crosses gets one vertex (at the mean of the crossings on
/// its edges), every grid edge that crosses joins the four cells around it, and the
/// vertices are then pulled onto the surface. Triangles wind so that
/// cross(b - a, c - a) points out of the solid.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace bake {

struct TriangleMesh {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

using DistanceFunction = std::function<float(glm::vec3)>;

/// Samples `distance` every `cell` metres over the box from `min` to `max` (grown by two
/// cells, so a surface inside the box comes out closed).
TriangleMesh MeshSurface(const DistanceFunction& distance, glm::vec3 min, glm::vec3 max, float cell);

/// The summed area of the triangles, square metres.
double SurfaceArea(const TriangleMesh& mesh);

}  // namespace bake
