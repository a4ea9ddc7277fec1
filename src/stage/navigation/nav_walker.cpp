/*
 * Wraps a Detour path corridor, which holds a place on the mesh, a target and the polygons between
 * them. `Place` must succeed before a path can be planned or the walker moved; planning fills the
 * corridor, and each move shifts its start along the surface. The filter set by the last placement
 * or plan also governs later moves and corner searches.
 */
#include "stage/navigation/nav_walker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "stage/navigation/nav_mesh_detail.h"

namespace stage {
namespace {
// The number of polygons the corridor has room for; a planned path must fit within it.
constexpr int kMaxPath = 2048;
}

// Kept out of the header so that users of the walker need not include Detour.
struct NavWalker::Impl {
    std::shared_ptr<const NavMesh> mesh;
    dtPathCorridor corridor;
    dtQueryFilter filter;
    bool placed = false;
    bool hasPath = false;
    NavPathStatus status = NavPathStatus::Invalid;

    // The query belongs to the mesh and is shared by the walkers on it. Detour's searches write to
    // its working memory, so two walkers of one mesh must not search at the same time.
    dtNavMeshQuery& Query() const { return *mesh->GetDetail().query; }
    void UseMask(std::uint32_t mask) { nav_detail::ConfigureFilter(filter, mask, mesh->Areas()); }
};

NavWalker::NavWalker(std::shared_ptr<const NavMesh> mesh) : impl_(std::make_unique<Impl>()) {
    impl_->mesh = std::move(mesh);
    impl_->corridor.init(kMaxPath);
}
// Defaulted here because `Impl` is incomplete in the header. A walker that was moved from has no
// `Impl`, so it may only be destroyed or assigned to.
NavWalker::NavWalker(NavWalker&&) noexcept = default;
NavWalker& NavWalker::operator=(NavWalker&&) noexcept = default;
NavWalker::~NavWalker() = default;

const std::shared_ptr<const NavMesh>& NavWalker::Mesh() const {
    return impl_->mesh;
}

bool NavWalker::Place(Vec3 position, Vec3 halfExtents, std::uint32_t areaMask) {
    Impl& m = *impl_;
    // Cleared before any test, so each way of failing leaves the walker off the mesh and without a
    // path.
    m.placed = false;
    m.hasPath = false;
    m.status = NavPathStatus::Invalid;
    if (!nav_detail::IsFinite(position) || !nav_detail::IsFinite(halfExtents))
        return false;
    m.UseMask(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when no polygon lies in the box, and then leaves the reference
    // 0, so both are tested.
    if (dtStatusFailed(m.Query().findNearestPoly(&position.x, &halfExtents.x, &m.filter, &ref, nearest)) ||
        !ref)
        return false;
    m.corridor.reset(ref, nearest);
    m.placed = true;
    return true;
}

bool NavWalker::OnMesh() const {
    return impl_->placed;
}

Vec3 NavWalker::Position() const {
    const float* p = impl_->corridor.getPos();
    return {p[0], p[1], p[2]};
}

NavPathStatus NavWalker::SetDestination(Vec3 destination, std::uint32_t areaMask) {
    Impl& m = *impl_;
    if (!m.placed)
        return NavPathStatus::Invalid;
    const Vec3 here = Position();
    m.UseMask(areaMask);
    std::vector<dtPolyRef> polys;
    NavPath path = nav_detail::PlanPath(*m.mesh, here, destination, areaMask, &polys);
    m.status = path.status;
    if (path.status == NavPathStatus::Invalid) {
        ClearPath();
        return m.status;
    }
    // The last corner rather than the requested destination, since a partial path ends short of
    // it.
    const Vec3 target = path.corners.back();
    // `setCorridor` sets the target and polygons but not the position, so the reset puts the start
    // in place first.
    m.corridor.reset(polys.front(), &path.corners.front().x);
    m.corridor.setCorridor(&target.x, polys.data(), static_cast<int>(polys.size()));
    m.hasPath = true;
    return m.status;
}

// Shrinks the corridor to the polygon underfoot with the target at the place itself; the walker
// remains on the mesh.
void NavWalker::ClearPath() {
    Impl& m = *impl_;
    m.hasPath = false;
    if (m.placed) {
        const Vec3 here = Position();
        m.corridor.reset(m.corridor.getFirstPoly(), &here.x);
    }
}

bool NavWalker::HasPath() const {
    return impl_->hasPath;
}

NavPathStatus NavWalker::Status() const {
    return impl_->status;
}

Vec3 NavWalker::Target() const {
    const float* t = impl_->corridor.getTarget();
    return {t[0], t[1], t[2]};
}

std::vector<Vec3> NavWalker::Corners(int maxCorners) const {
    Impl& m = *impl_;
    std::vector<Vec3> corners;
    if (!m.hasPath || maxCorners <= 0)
        return corners;
    std::vector<float> verts(static_cast<std::size_t>(maxCorners) * 3);
    std::vector<unsigned char> flags(static_cast<std::size_t>(maxCorners));
    std::vector<dtPolyRef> refs(static_cast<std::size_t>(maxCorners));
    // Detour fills all three arrays, though only the positions are used here.
    const int n =
        m.corridor.findCorners(verts.data(), flags.data(), refs.data(), maxCorners, &m.Query(), &m.filter);
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        corners.push_back({verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]});
    // Detour drops a target closer than a centimetre; an agent still walks that last bit.
    if (corners.empty() && Target() != Position())
        corners.push_back(Target());
    return corners;
}

// Adds the legs up corner by corner: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7.
float NavWalker::RemainingDistance() const {
    if (!impl_->hasPath)
        return 0;
    Vec3 at = Position();
    float distance = 0;
    for (const Vec3& corner : Corners()) {
        distance += glm::distance(at, corner);
        at = corner;
    }
    return distance;
}

// The result can differ from `desired` when an edge is in the way, so callers must use the
// returned place. An unplaced walker or a point that is not finite leaves the place as it was.
Vec3 NavWalker::MoveTo(Vec3 desired) {
    Impl& m = *impl_;
    if (m.placed && nav_detail::IsFinite(desired))
        m.corridor.movePosition(&desired.x, &m.Query(), &m.filter);
    return Position();
}

}  // namespace stage
