#pragma once
/// The triangles a navigation mesh is baked from, in world space, each with an area.
///
/// Front faces wind clockwise seen from the front (the stage is left-handed), so a
/// floor's triangles wind clockwise seen from above; a floor wound the other way counts
/// as a ceiling and is not walked on. Shapes added with a transform keep their winding
/// under mirroring transforms.

#include <array>
#include <span>
#include <vector>

#include "stage/navigation/nav_areas.h"
#include "stage/world/math.h"

namespace stage {

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::array<int, 3>> triangles;
    /// One area index per triangle.
    std::vector<int> areas;

    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, int area = NavAreas::kWalkable);
    /// A mesh given as vertices and index triples, moved into the world by `toWorld`.
    /// Throws `std::invalid_argument` for an index outside the vertices or a count that
    /// is not a multiple of three.
    void AddMesh(std::span<const Vec3> meshVertices, std::span<const int> indices, const Mat4& toWorld,
                 int area = NavAreas::kWalkable);
    /// A box of `size` centred on the origin of `toWorld`, all six faces outward.
    void AddBox(const Mat4& toWorld, Vec3 size, int area = NavAreas::kWalkable);
    /// A flat rectangle facing up, centred on `centre`, `size.x` by `size.y` along x and z.
    void AddFloor(Vec3 centre, Vec2 size, int area = NavAreas::kWalkable);
    void Append(const NavGeometry& other);

    bool Empty() const { return triangles.empty(); }
};

}  // namespace stage
