#pragma once
/// A baked navigation mesh and the questions asked of it: nearest point, path, ray,
/// distance to the nearest edge. Positions are world metres; y is up.
///
/// A mesh is baked from triangles (`NavMesh::Bake`) or read from the bytes a bake wrote
/// (`NavMesh::FromBytes`). Queries never see a NaN or an infinity: a query given one
/// answers as if the point were off the mesh. A mesh is single-threaded, as is the stage.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stage/navigation/nav_areas.h"
#include "stage/navigation/nav_geometry.h"
#include "stage/world/math.h"

namespace stage {

/// A bake that failed, or bytes that are no mesh.
class NavMeshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The agent the mesh is baked for, and how finely.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step an agent walks up.
    float agentMaxClimb = 0.4f;
    /// Degrees; steeper ground is not walkable.
    float agentMaxSlope = 45.0f;
    /// Horizontal size of the voxels the bake works in; 0 picks a third of the radius.
    float cellSize = 0.0f;
    /// Vertical size of the voxels; 0 picks half the cell size.
    float cellHeight = 0.0f;
    /// Islands smaller than this many square metres are dropped.
    float minRegionArea = 0.5f;
    float maxEdgeLength = 12.0f;
};

enum class NavPathStatus {
    /// Reaches the destination (or the mesh point nearest to it).
    Complete,
    /// Ends at the reachable point nearest to a destination it cannot reach.
    Partial,
    /// No path: the start is off the mesh, or an input was not finite.
    Invalid,
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// The points where the path turns, from the start to its end; empty when invalid.
    std::vector<Vec3> corners;
    /// The sum of the straight distances between consecutive corners.
    float Length() const;
};

/// A point on the mesh.
struct NavHit {
    Vec3 position{0, 0, 0};
    float distance = 0;
    /// The area index of the polygon the point lies on.
    int area = 0;
};

struct NavRaycastHit {
    /// True when an edge of the mesh stopped the ray before its end.
    bool hit = false;
    /// Where the ray stopped, or its end when nothing stopped it.
    Vec3 position{0, 0, 0};
    /// The horizontal normal of the edge that was hit; zero when nothing was hit.
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

class NavMesh {
public:
    /// Throws `NavMeshError` naming what went wrong: no triangles, an area index out of
    /// range, settings that are not positive, or nothing walkable at all.
    static NavMesh Bake(const NavGeometry& geometry, const NavBakeSettings& settings = {},
                        const NavAreas& areas = {});
    /// Reads what `ToBytes` wrote; throws `NavMeshError` saying why the bytes are no mesh.
    static NavMesh FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    const NavAreas& Areas() const { return areas_; }
    const NavBakeSettings& Settings() const { return settings_; }
    /// Throws `std::invalid_argument` as `NavAreas::SetCost` does.
    void SetAreaCost(int area, float cost);

    /// The mesh point nearest to `point` within `maxDistance` on the areas of the mask.
    std::optional<NavHit> SamplePosition(Vec3 point, float maxDistance,
                                         std::uint32_t areaMask = NavAreas::kAllAreas) const;
    /// The cheapest path over the areas of the mask. The start must lie within the agent's
    /// height and radius of the mesh; a destination off the mesh is moved to the nearest
    /// mesh point within `kDestinationSearch` metres, and beyond that the path is partial.
    NavPath CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask = NavAreas::kAllAreas) const;
    /// Traces a straight line along the mesh surface from `from` towards `to`. A start
    /// off the mesh counts as hit where it stands.
    NavRaycastHit Raycast(Vec3 from, Vec3 to, std::uint32_t areaMask = NavAreas::kAllAreas) const;
    /// The nearest edge of the mesh (a wall, a drop) within `maxDistance` of `point`.
    std::optional<NavRaycastHit> FindClosestEdge(Vec3 point, float maxDistance = 100.0f,
                                                 std::uint32_t areaMask = NavAreas::kAllAreas) const;

    static constexpr float kDestinationSearch = 5.0f;

    /// The Detour objects behind the mesh, for the navigation folder's own .cpp files.
    struct Detail;
    Detail& GetDetail() const { return *detail_; }

private:
    NavMesh(std::string tile, NavBakeSettings settings, NavAreas areas);

    std::unique_ptr<Detail> detail_;
    NavBakeSettings settings_;
    NavAreas areas_;
};

}  // namespace stage
