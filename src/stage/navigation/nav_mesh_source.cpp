/*
 * Turns marked scene objects into the triangles a mesh is baked from. `GatherNavGeometry` visits
 * the sources and lets each add its shape, through its object's transform, to one shared geometry.
 * Bad scene data surfaces as a `NavMeshError` with the object's path, and one such error ends the
 * whole gathering.
 */
#include "stage/navigation/nav_mesh_source.h"

#include <fmt/format.h>

#include "stage/navigation/nav_mesh.h"
#include "stage/world/stage.h"

namespace stage {

void NavMeshSource::Describe(Schema<NavMeshSource>& schema) {
    schema.Field("shape", &NavMeshSource::shape)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("indices", &NavMeshSource::indices)
        .Field("area", &NavMeshSource::area);
}
namespace {
const bool registered = RegisterComponent<NavMeshSource>("NavMeshSource");
}

// Names must match exactly, including case; "box" throws.
NavMeshSource::Shape NavMeshSource::GetShape() const {
    if (shape == "Floor")
        return Shape::Floor;
    if (shape == "Triangles")
        return Shape::Triangles;
    if (shape == "Box")
        return Shape::Box;
    throw NavMeshError(fmt::format("NavMeshSource on {}: shape \"{}\" is not Box, Floor or Triangles",
                                   Owner().Path(), shape));
}

void NavMeshSource::AddTo(NavGeometry& geometry, const NavAreas& areas) const {
    // Looked up before the shape, so a source with both a bad area and a bad shape reports the
    // area.
    const int areaIndex = areas.GetAreaFromName(area);
    if (areaIndex < 0)
        throw NavMeshError(fmt::format("NavMeshSource on {}: there is no area \"{}\"", Owner().Path(), area));
    const Mat4& toWorld = GetTransform().LocalToWorld();
    switch (GetShape()) {
        case Shape::Box:
            geometry.AddBox(toWorld, size, areaIndex);
            break;
        case Shape::Floor: {
            // Centred on the object at its own height; `size.y` plays no part. A size of 4 by 2 in
            // x and z gives corners at x = ±2 and z = ±1.
            const Vec3 corners[4] = {{-size.x / 2, 0, -size.z / 2},
                                     {-size.x / 2, 0, size.z / 2},
                                     {size.x / 2, 0, size.z / 2},
                                     {size.x / 2, 0, -size.z / 2}};
            // Two triangles sharing the diagonal from corner 0 to corner 2. Their order makes the
            // cross product of successive edges point to +y; reversing it would turn the floor
            // face down.
            static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
            geometry.AddMesh(corners, kIndices, toWorld, areaIndex);
            break;
        }
        case Shape::Triangles: {
            // The loop below reads three numbers at a time, so this test keeps it within the list:
            // 9 numbers make 3 points, 7 are refused.
            if (vertices.size() % 3 != 0)
                throw NavMeshError(fmt::format("NavMeshSource on {}: {} vertex numbers are not whole points",
                                               Owner().Path(), vertices.size()));
            std::vector<Vec3> points;
            for (std::size_t i = 0; i < vertices.size(); i += 3)
                points.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
            // `AddMesh` does not know the object, so its complaint is thrown again with the path
            // added.
            try {
                geometry.AddMesh(points, indices, toWorld, areaIndex);
            } catch (const std::invalid_argument& e) {
                throw NavMeshError(fmt::format("NavMeshSource on {}: {}", Owner().Path(), e.what()));
            }
            break;
        }
    }
}

NavGeometry GatherNavGeometry(Stage& stage, const NavAreas& areas) {
    // Local until complete, so a source that throws leaves no half-filled geometry with the
    // caller.
    NavGeometry geometry;
    for (const NavMeshSource* source : stage.FindObjectsOfType<NavMeshSource>())
        source->AddTo(geometry, areas);
    return geometry;
}

}  // namespace stage
