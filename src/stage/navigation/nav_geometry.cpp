/*
 * Gathers triangle soup in three arrays that grow together. Single triangles and meshes append
 * directly, a box is built as a mesh, and a floor as two triangles. Vertices are shared by the
 * whole geometry, so each addition offsets its indices by the vertex count from before it. Every
 * addition also keeps `areas` as long as `triangles`, matched by position.
 */
#include "stage/navigation/nav_geometry.h"

#include <stdexcept>

#include <fmt/format.h>

namespace stage {

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, int area) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.push_back({first, first + 1, first + 2});
    areas.push_back(area);
}

void NavGeometry::AddMesh(std::span<const Vec3> meshVertices, std::span<const int> indices,
                          const Mat4& toWorld, int area) {
    // Both checks run before anything is appended, so a throw leaves the geometry as it was.
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("navigation geometry: {} indices do not make whole triangles", indices.size()));
    for (int index : indices)
        if (index < 0 || static_cast<std::size_t>(index) >= meshVertices.size())
            throw std::invalid_argument(fmt::format(
                "navigation geometry: index {} is outside the {} vertices", index, meshVertices.size()));
    // A mirroring transform turns clockwise into counter-clockwise; swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    // Taken before the vertices go in: with 10 already stored, mesh index 2 becomes 12.
    const int first = static_cast<int>(vertices.size());
    for (const Vec3& v : meshVertices)
        vertices.push_back(Vec3(toWorld * Vec4(v, 1.0f)));
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        std::array<int, 3> tri{first + indices[i], first + indices[i + 1], first + indices[i + 2]};
        if (mirrored)
            std::swap(tri[1], tri[2]);
        triangles.push_back(tri);
        areas.push_back(area);
    }
}

void NavGeometry::AddBox(const Mat4& toWorld, Vec3 size, int area) {
    const Vec3 h = size * 0.5f;
    // Corners 0 to 3 are the bottom and 4 to 7 the top, with n + 4 above n; `kIndices` relies on
    // this order.
    const Vec3 corners[8] = {
        {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
        {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z},
    };
    // Each face clockwise seen from outside.
    static constexpr int kIndices[] = {
        4, 7, 6, 4, 6, 5,  // top
        0, 1, 2, 0, 2, 3,  // bottom
        0, 4, 5, 0, 5, 1,  // -z
        3, 2, 6, 3, 6, 7,  // +z
        0, 3, 7, 0, 7, 4,  // -x
        1, 5, 6, 1, 6, 2,  // +x
    };
    AddMesh(corners, kIndices, toWorld, area);
}

void NavGeometry::AddFloor(Vec3 centre, Vec2 size, int area) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // Seen from above, with x right and z up, a is bottom left, then b, c and d follow clockwise.
    const Vec3 a = centre + Vec3(-hx, 0, -hz), b = centre + Vec3(-hx, 0, hz);
    const Vec3 c = centre + Vec3(hx, 0, hz), d = centre + Vec3(hx, 0, -hz);
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavGeometry::Append(const NavGeometry& other) {
    // Read before the insert, or the copied triangles would point past their own vertices.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& tri : other.triangles)
        triangles.push_back({tri[0] + first, tri[1] + first, tri[2] + first});
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

}  // namespace stage
