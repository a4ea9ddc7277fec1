/*
 * Builds a triangle mesh from a distance function in four passes that must run in this order. The
 * field is sampled into a grid, each cell with corners on both sides of the surface gets one
 * vertex, each crossing grid edge looks up its four cells to emit a quad, and the finished
 * vertices are moved closer to the surface. The passes share the sample array and a parallel array
 * that maps a cell to its vertex. Negative distance means inside throughout, and zero counts as
 * outside.
 */
#include "surface_nets.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

namespace bake {

TriangleMesh MeshSurface(const DistanceFunction& distance, glm::vec3 min, glm::vec3 max, float cell) {
    // Two cells of margin on each side make four in the extent. A box 1 wide with cell 0.25 gives
    // an extent of 2, so 8 cells and 9 samples.
    const glm::vec3 origin = min - glm::vec3(2 * cell);
    const glm::vec3 extent = max - min + glm::vec3(4 * cell);
    const int nx = static_cast<int>(std::ceil(extent.x / cell)) + 1;
    const int ny = static_cast<int>(std::ceil(extent.y / cell)) + 1;
    const int nz = static_cast<int>(std::ceil(extent.z / cell)) + 1;
    // The product is taken in double because three ints could overflow before the comparison.
    if (static_cast<double>(nx) * ny * nz > 64e6)
        throw std::length_error("the sampling grid would exceed 64 million points; raise 'cell'");

    // x runs fastest, then y, then z. The cast on k makes the whole sum std::size_t.
    const auto sampleIndex = [&](int i, int j, int k) { return (static_cast<std::size_t>(k) * ny + j) * nx + i; };
    const auto pointAt = [&](int i, int j, int k) { return origin + glm::vec3(i, j, k) * cell; };
    std::vector<float> samples(static_cast<std::size_t>(nx) * ny * nz);
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                samples[sampleIndex(i, j, k)] = distance(pointAt(i, j, k));

    // Cells are indexed like samples (cell i spans samples i and i + 1).
    TriangleMesh mesh;
    // -1 marks a cell without a vertex. The array has the samples' size so that one index function
    // serves both, though the last cell on each axis is never filled.
    std::vector<std::int32_t> cellVertex(samples.size(), -1);
    // Bit 0 of a corner's number is its x, bit 1 its y and bit 2 its z; the edges below run four
    // along x, four along y, then four along z.
    static constexpr std::array<std::array<int, 3>, 8> kCorners{
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};
    static constexpr std::array<std::array<int, 2>, 12> kEdges{
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    for (int k = 0; k + 1 < nz; ++k)
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                std::array<float, 8> d;
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    d[c] = samples[sampleIndex(i + kCorners[c][0], j + kCorners[c][1], k + kCorners[c][2])];
                    inside += d[c] < 0;
                }
                // With all corners on one side no edge crosses, and the mean below would divide by
                // zero.
                if (inside == 0 || inside == 8)
                    continue;
                glm::vec3 sum(0.0f);
                int crossings = 0;
                for (const auto& [e0, e1] : kEdges) {
                    if ((d[e0] < 0) == (d[e1] < 0))
                        continue;
                    // Linear interpolation to the zero: distances -1 and 3 give -1 / (-1 - 3) =
                    // 0.25. The ends lie on different sides, so the divisor is never zero.
                    const float t = d[e0] / (d[e0] - d[e1]);
                    const glm::vec3 c0(kCorners[e0][0], kCorners[e0][1], kCorners[e0][2]);
                    const glm::vec3 c1(kCorners[e1][0], kCorners[e1][1], kCorners[e1][2]);
                    sum += c0 + (c1 - c0) * t;
                    ++crossings;
                }
                cellVertex[sampleIndex(i, j, k)] = static_cast<std::int32_t>(mesh.positions.size());
                mesh.positions.push_back(origin + (glm::vec3(i, j, k) + sum / float(crossings)) * cell);
            }

    // Each crossing edge joins the four cells that share it into a quad.
    const auto addQuad = [&](std::array<std::int32_t, 4> q, glm::vec3 outward) {
        const glm::vec3 p0 = mesh.positions[q[0]], p1 = mesh.positions[q[1]];
        const glm::vec3 p2 = mesh.positions[q[2]], p3 = mesh.positions[q[3]];
        // The two cross products add up to twice the quad's area vector. If that points inwards,
        // swapping opposite corners 1 and 3 reverses the winding and keeps the outline; the
        // diagonal lengths below do not change.
        if (glm::dot(glm::cross(p1 - p0, p2 - p0) + glm::cross(p2 - p0, p3 - p0), outward) < 0)
            std::swap(q[1], q[3]);
        // The shorter diagonal gives the better pair of triangles.
        if (glm::length(p0 - p2) <= glm::length(p1 - p3)) {
            mesh.indices.insert(mesh.indices.end(), {std::uint32_t(q[0]), std::uint32_t(q[1]), std::uint32_t(q[2]),
                                                     std::uint32_t(q[0]), std::uint32_t(q[2]), std::uint32_t(q[3])});
        } else {
            mesh.indices.insert(mesh.indices.end(), {std::uint32_t(q[0]), std::uint32_t(q[1]), std::uint32_t(q[3]),
                                                     std::uint32_t(q[1]), std::uint32_t(q[2]), std::uint32_t(q[3])});
        }
    };
    const auto cellAt = [&](int i, int j, int k) { return cellVertex[sampleIndex(i, j, k)]; };
    // Starting at 1 keeps the lookups at i - 1, j - 1 and k - 1 inside the grid. The edges this
    // skips lie in the margin, so a surface within the box loses nothing.
    for (int k = 1; k + 1 < nz; ++k)
        for (int j = 1; j + 1 < ny; ++j)
            for (int i = 1; i + 1 < nx; ++i) {
                const float d0 = samples[sampleIndex(i, j, k)];
                // From an inside sample the way out is along the positive axis, from an outside
                // one along the negative.
                const float outwardSign = d0 < 0 ? 1.0f : -1.0f;
                // The four cells are listed in a ring around the edge, and each contains it, so
                // each already has a vertex and no -1 reaches addQuad.
                if (i + 1 < nx && (d0 < 0) != (samples[sampleIndex(i + 1, j, k)] < 0))
                    addQuad({cellAt(i, j - 1, k - 1), cellAt(i, j, k - 1), cellAt(i, j, k), cellAt(i, j - 1, k)},
                            glm::vec3(outwardSign, 0, 0));
                if (j + 1 < ny && (d0 < 0) != (samples[sampleIndex(i, j + 1, k)] < 0))
                    addQuad({cellAt(i - 1, j, k - 1), cellAt(i, j, k - 1), cellAt(i, j, k), cellAt(i - 1, j, k)},
                            glm::vec3(0, outwardSign, 0));
                if (k + 1 < nz && (d0 < 0) != (samples[sampleIndex(i, j, k + 1)] < 0))
                    addQuad({cellAt(i - 1, j - 1, k), cellAt(i, j - 1, k), cellAt(i, j, k), cellAt(i - 1, j, k)},
                            glm::vec3(0, 0, outwardSign));
            }

    // Pull each vertex onto the surface along the field's gradient, never further than a
    // cell, so thin parts do not fold.
    const float e = cell * 0.25f;
    for (glm::vec3& p : mesh.positions) {
        for (int step = 0; step < 3; ++step) {
            const float d = distance(p);
            // Central differences, left undivided because only the direction is used.
            const glm::vec3 g(distance(p + glm::vec3(e, 0, 0)) - distance(p - glm::vec3(e, 0, 0)),
                              distance(p + glm::vec3(0, e, 0)) - distance(p - glm::vec3(0, e, 0)),
                              distance(p + glm::vec3(0, 0, e)) - distance(p - glm::vec3(0, 0, e)));
            const float length = glm::length(g);
            // A flat field gives no direction, so the vertex stays where it is.
            if (length <= 0)
                break;
            // Each step moves at most half a cell. The sign of d takes outside points down the
            // gradient and inside points up it.
            const float move = std::clamp(d, -cell * 0.5f, cell * 0.5f);
            p -= g / length * move;
        }
    }
    return mesh;
}

double SurfaceArea(const TriangleMesh& mesh) {
    double area = 0;
    // Adding to t avoids the unsigned wrap that size() - 2 would give on an empty mesh.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[t]];
        const glm::dvec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::dvec3 c = mesh.positions[mesh.indices[t + 2]];
        // The cross product's length is twice the area: legs of 3 and 4 give 12, so 6.
        area += glm::length(glm::cross(b - a, c - a)) * 0.5;
    }
    return area;
}

}  // namespace bake
