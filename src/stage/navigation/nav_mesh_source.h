#pragma once
/// Marks scene geometry that the navigation mesh is baked from: a box, a flat floor or
/// a list of triangles, placed by its object's transform, with the area it belongs to.
///
/// Scene fields: "shape" ("Box", "Floor" or "Triangles"), "size" (metres: the box's
/// extent, or the floor's x and z extent in x and z), "vertices" (x, y, z, x, y, z...
/// in the object's space) and "indices" (three a triangle, clockwise seen from the
/// front) for "Triangles", and "area" (an area name; "Walkable" by default).

#include <string>
#include <vector>

#include "stage/navigation/nav_areas.h"
#include "stage/navigation/nav_geometry.h"
#include "stage/world/schema.h"

namespace stage {

class NavMeshSource final : public Component {
public:
    static void Describe(Schema<NavMeshSource>& schema);

    enum class Shape { Box, Floor, Triangles };
    Shape GetShape() const;
    /// Adds this source's triangles in world space. Throws `NavMeshError` naming the
    /// object for an unknown shape or area, or triangles that do not fit their vertices.
    void AddTo(NavGeometry& geometry, const NavAreas& areas) const;

    std::string shape = "Box";
    Vec3 size{1, 1, 1};
    std::vector<float> vertices;
    std::vector<int> indices;
    std::string area = "Walkable";
};

/// The geometry of every active source in the loaded scenes, in hierarchy order.
NavGeometry GatherNavGeometry(Stage& stage, const NavAreas& areas);

}  // namespace stage
