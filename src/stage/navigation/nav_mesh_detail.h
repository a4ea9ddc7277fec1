#pragma once
/// What the navigation folder's .cpp files share about a mesh. The Detour types are only
/// named here; the files that use them include the library themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/navigation/nav_mesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace stage {

struct NavMesh::Detail {
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const;
    };
    /// The Detour tile, as baked; the mesh reads a copy of it.
    std::string tile;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
};

namespace nav_detail {
/// Detour's area id of an area index; 0 is Detour's "no area".
inline unsigned char DetourArea(int area) {
    return static_cast<unsigned char>(area + 1);
}
inline int AreaOfDetour(unsigned char detourArea) {
    return static_cast<int>(detourArea) - 1;
}
/// Admits the mask's areas, each at its cost.
void ConfigureFilter(dtQueryFilter& filter, std::uint32_t areaMask, const NavAreas& areas);
/// Runs the voxel bake; returns a Detour tile. Throws `NavMeshError`.
std::string BakeTile(const NavGeometry& geometry, const NavBakeSettings& settings, const NavAreas& areas);
bool IsFinite(Vec3 v);
/// `NavMesh::CalculatePath`, also giving the polygons the path crosses.
NavPath PlanPath(const NavMesh& mesh, Vec3 from, Vec3 to, std::uint32_t areaMask,
                 std::vector<std::uint32_t>* polys);
}  // namespace nav_detail

}  // namespace stage
