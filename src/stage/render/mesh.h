#pragma once
/// A triangle mesh in memory: what the renderer uploads and what culling measures.
/// Positions in the mesh's own space (left-handed, y up, z forward, metres); a front
/// face winds counter-clockwise as seen from in front of it, and back faces are culled.
///
/// Each submesh takes the material of the same index on its renderer.

#include <cstdint>
#include <string>
#include <vector>

#include "stage/world/math.h"

namespace stage {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    /// Baked ambient occlusion: 1 open, 0 fully hidden.
    float occlusion = 1;
    /// Multiplies the material's colour; linear. Terrain paints its surfaces with it.
    Vec3 color{1, 1, 1};
};

struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    /// The box around this one after `transform` (world bounds of a local box).
    Bounds Transformed(const Mat4& transform) const;
    void Encapsulate(const Bounds& other);
};

struct Mesh {
    /// The name it was asked for by ("primitive/box", "models/tank.gltf").
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;
    Bounds bounds;
    /// Told apart from every other mesh of its library (drawing caches key on it); 0
    /// for a mesh that no library handed out.
    std::uint64_t serial = 0;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    std::size_t TriangleCount(std::size_t submesh) const { return submeshes[submesh].indexCount / 3; }
    /// Recomputes `bounds` from the vertices; one submesh over all indices when there is none.
    void Finish();
};

}  // namespace stage
