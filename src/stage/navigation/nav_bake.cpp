// The voxel bake: triangles -> heightfield -> regions -> polygons -> one Detour tile.

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "stage/navigation/nav_mesh_detail.h"

namespace stage::nav_detail {
namespace {

// Makes a Recast free function part of the pointer's type, so the bake's intermediate results are
// released on each way out, including a throw from `Check`.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast and Detour report failure by returning false; this turns it into an exception that names
// the step.
void Check(bool ok, std::string_view step) {
    if (!ok)
        throw NavMeshError(
            fmt::format("navigation bake: {} failed (out of memory or geometry too large)", step));
}

void CheckPositive(float value, std::string_view name) {
    if (!std::isfinite(value) || value <= 0)
        throw NavMeshError(fmt::format("navigation bake: {} must be a positive number, not {}", name, value));
}

}  // namespace

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks all input before the first Recast call, then runs the steps in a fixed order, each
// reading the result of the one before. Returns the tile's raw bytes.
std::string BakeTile(const NavGeometry& geometry, const NavBakeSettings& s, const NavAreas& areas) {
    if (geometry.triangles.empty())
        throw NavMeshError("navigation bake: there are no triangles");
    if (geometry.areas.size() != geometry.triangles.size())
        throw NavMeshError(fmt::format("navigation bake: {} triangles but {} area indices",
                                       geometry.triangles.size(), geometry.areas.size()));
    CheckPositive(s.agentRadius, "the agent radius");
    CheckPositive(s.agentHeight, "the agent height");
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0)
        throw NavMeshError(
            fmt::format("navigation bake: the climb must be zero or more, not {}", s.agentMaxClimb));
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        throw NavMeshError(
            fmt::format("navigation bake: the slope must be 0 to 90 degrees, not {}", s.agentMaxSlope));
    // Sizes of zero or less mean "derive it": a radius of 0.75 gives cells 0.25 wide and 0.125
    // high. An infinite size passes the `> 0` test and is caught by the checks below.
    const float cs = s.cellSize > 0 ? s.cellSize : s.agentRadius / 3.0f;
    const float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;
    CheckPositive(cs, "the cell size");
    CheckPositive(ch, "the cell height");

    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const Vec3& v = geometry.vertices[i];
        if (!IsFinite(v))
            throw NavMeshError(fmt::format("navigation bake: vertex {} is not finite", i));
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    const int nv = static_cast<int>(geometry.vertices.size());
    std::vector<int> tris;
    tris.reserve(geometry.triangles.size() * 3);
    for (std::size_t i = 0; i < geometry.triangles.size(); ++i) {
        for (int index : geometry.triangles[i]) {
            // Recast uses these indices to read `verts` without checking them, so a bad one has to
            // stop here.
            if (index < 0 || index >= nv)
                throw NavMeshError(
                    fmt::format("navigation bake: triangle {} names vertex {} of {}", i, index, nv));
            tris.push_back(index);
        }
        const int area = geometry.areas[i];
        if (area < 0 || area >= areas.Count())
            throw NavMeshError(
                fmt::format("navigation bake: triangle {} has area {}, which is not defined", i, area));
    }
    const int nt = static_cast<int>(geometry.triangles.size());

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so the mesh
    // never promises more than the agent can do. With `ch` 0.125, a height of 1.8 becomes 15 cells
    // (14.4) and a climb of 0.4 becomes 3 (3.2).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, hence the division by a cell's area: with `cs` 0.25, the
    // merge size of 20 becomes 320 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent's height.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Bounds the grid before it is allocated. With cells of 0.25, the limit is 2048 units along x
    // or z.
    if (cfg.width > 8192 || cfg.height > 8192)
        throw NavMeshError(
            fmt::format("navigation bake: the geometry spans {} by {} cells; raise the cell size", cfg.width,
                        cfg.height));

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    Check(
        solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
        "creating the heightfield");

    // Recast marks the triangles flat enough to walk; each of those then takes its own area.
    std::vector<unsigned char> triAreas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    // Only writes the entries of triangles that are flat enough, so the array has to start out as
    // `RC_NULL_AREA`. The slope comes from the triangle's normal, so the winding order matters: a
    // floor wound the wrong way faces down.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, triAreas.data());
    bool anyWalkable = false;
    for (int i = 0; i < nt; ++i) {
        auto& area = triAreas[static_cast<std::size_t>(i)];
        if (area == RC_NULL_AREA)
            continue;
        const int wanted = geometry.areas[static_cast<std::size_t>(i)];
        // Not Walkable triangles are still rasterized below, as solid matter that can block but
        // not be walked on. `DetourArea` translates the index, and `AreaOfDetour` turns it back
        // when the flags are set.
        area = wanted == NavAreas::kNotWalkable ? RC_NULL_AREA : DetourArea(wanted);
        anyWalkable = anyWalkable || area != RC_NULL_AREA;
    }
    if (!anyWalkable)
        throw NavMeshError(
            "navigation bake: no triangle is walkable (all too steep, facing down or Not Walkable)");
    Check(rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), triAreas.data(), nt, *solid,
                               cfg.walkableClimb),
          "rasterizing the triangles");
    // The order matters: this filter makes low obstacles within climbing height walkable again,
    // while the next two take away ledges and spots with too little headroom. Run last, it could
    // bring back spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    Check(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf),
          "compacting the heightfield");
    // Nothing after the compact form reads the solid one, so its memory is freed before the larger
    // steps.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that a path can
    // treat the agent as a point. It has to precede the distance field and regions, which are
    // built from what remains.
    Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "eroding by the agent radius");
    // `rcBuildRegions` grows its regions from this field and cannot run without it.
    Check(rcBuildDistanceField(&ctx, *chf), "building the distance field");
    // The 0 is the border size: a single tile has no neighbours to overlap with.
    Check(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "building regions");

    Contours cset(rcAllocContourSet());
    Check(cset && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset),
          "tracing contours");
    // Reached, for example, when each passage is narrower than twice the agent's radius and
    // erosion leaves nothing.
    if (cset->nconts == 0)
        throw NavMeshError(
            "navigation bake: nothing walkable is left once the agent's radius and height are taken");
    PolyMesh pmesh(rcAllocPolyMesh());
    Check(pmesh && rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh), "building polygons");
    Detail dmesh(rcAllocPolyMeshDetail());
    // Samples heights from `chf`, so the compact heightfield must still be alive here.
    Check(dmesh && rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                         *dmesh),
          "building the detail mesh");
    // Detour stores vertex indices in 16 bits and refuses such a count as well; testing it here
    // gives a clearer message.
    if (pmesh->nverts >= 0xffff)
        throw NavMeshError(
            fmt::format("navigation bake: {} vertices are more than one tile holds", pmesh->nverts));

    // A polygon's flag bit is its area index, so an area mask is a Detour include mask.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Area 2 gets the flag 1 << 2 = 4, which a query mask with bit 2 set admits.
        const int area = AreaOfDetour(pmesh->areas[i]);
        pmesh->flags[i] =
            static_cast<unsigned short>(area >= 0 && area < NavAreas::kMaxAreas ? 1u << area : 0u);
    }

    // The params only borrow the arrays of `pmesh` and `dmesh`, so both must outlive
    // `dtCreateNavMeshData`. The agent's sizes go in as world units here, unlike the cell counts
    // in `cfg`.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&params, &data, &size), "writing the Detour tile");
    // The explicit size matters because the tile is binary and may contain zero bytes. Detour
    // allocated the buffer with its own allocator, so it goes back through `dtFree` once copied.
    std::string tile(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    dtFree(data);
    return tile;
}

}  // namespace stage::nav_detail
