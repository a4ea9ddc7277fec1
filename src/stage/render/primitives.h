#pragma once
/// Meshes made in code, named "primitive/KIND": box, plane, sphere, marker_sphere (a
/// lighter one for markers seen small), puff (a coarse sphere for particles), cylinder,
/// capsule, and the stand-in miniatures "figure" and
/// "figure_low" (a soldier on an oval stand, at two detail levels) until baked models
/// replace them. Unit sizes: a box and a sphere span 1, a plane is 1 by 1 facing +y, a
/// figure stands 1 tall on y = 0.

#include <optional>
#include <string_view>

#include "stage/render/mesh.h"

namespace stage {

/// The primitive of `name` ("primitive/box"), or nothing for another name.
std::optional<Mesh> MakePrimitive(std::string_view name);

/// Builds meshes from parts placed by a matrix; each triangle is wound to face the way
/// its vertices' normals point.
class MeshBuilder {
public:
    void Box(const Mat4& place, float occlusion = 1);
    void Sphere(const Mat4& place, int segments, int rings, float occlusion = 1);
    /// A closed cylinder around y from -0.5 to 0.5, radius 0.5.
    void Cylinder(const Mat4& place, int segments, float occlusion = 1);
    /// A capsule around y, 1 tall and 0.5 wide in its own space before `place`.
    void Capsule(const Mat4& place, int segments, float occlusion = 1);
    void Plane(const Mat4& place, int cells = 1);
    /// Darkens vertices near the ground (y = 0 in mesh space) as if light reached them less.
    void OccludeNearGround(float height, float darkest);
    Mesh Take(std::string name);

private:
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::uint32_t Add(const Mat4& place, Vec3 position, Vec3 normal, Vec2 uv, float occlusion);

    Mesh mesh_;
};

}  // namespace stage
