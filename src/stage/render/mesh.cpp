/*
 * Computes the boxes that enclose meshes, grows and transforms them, and completes a mesh before
 * use.
 */
#include "stage/render/mesh.h"

#include <algorithm>
#include <limits>

namespace stage {

Bounds Bounds::Transformed(const Mat4& transform) const {
    const Vec3 center = Vec3(transform * Vec4(Center(), 1));
    const Vec3 extents = Extents();
    // Absolute matrix columns give the new half size whatever the signs: half size (2, 1, 1)
    // turned a quarter about y becomes (1, 1, 2).
    Vec3 world{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis)
        world += glm::abs(Vec3(transform[axis])) * extents[axis];
    return {center - world, center + world};
}

void Bounds::Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

void Mesh::Finish() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        Vec3 low(std::numeric_limits<float>::max());
        Vec3 high(std::numeric_limits<float>::lowest());
        for (const Vertex& v : vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        bounds = {low, high};
    }
    // Existing submeshes stay as they are.
    if (submeshes.empty())
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
}

}  // namespace stage
