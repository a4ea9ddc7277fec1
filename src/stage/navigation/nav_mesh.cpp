/*
 * Turns one Detour tile into a mesh that can be queried, saved and loaded. Baking and reading
 * bytes both end in the private constructor, which validates the tile, keeps an untouched copy for
 * `ToBytes` and hands a second copy to Detour. Queries share a pattern: refuse input that is not
 * finite, build a filter from the area mask and the current costs, snap the start to a polygon,
 * then ask Detour. They all run on the one query object in `Detail`, whose search state is reused
 * from call to call.
 */
#include "stage/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "stage/navigation/nav_mesh_detail.h"

namespace stage {
namespace {

// Caps the polygons a path or ray may cross and the corners a path may have. The arrays sit on the
// stack: in `PlanPath` 2048 entries take 8 KB for polygon references and 24 KB for corner floats.
constexpr int kMaxPolys = 2048;
// The node pool of the path search. A search that uses it up ends with the best partial path found
// so far.
constexpr int kMaxNodes = 8192;

// ---- the byte form: magic, version, settings, areas, the Detour tile, a checksum.
// Numbers are written in the machine's byte order, as the Detour tile itself is.

constexpr char kMagic[8] = {'K', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Has to change whenever a field written by `ToBytes` changes its order or type, because
// `FromBytes` reads fields by position and accepts just this number.
constexpr std::uint32_t kFormatVersion = 1;

// Each byte is mixed in by xor and then a multiply that wraps at 64 bits. Bytes are taken as
// unsigned, since a negative char would be sign-extended and change the hash.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

class Writer {
public:
    // The argument's type alone decides how many bytes are written, so the matching `Reader::Get`
    // must name the same type. `T` has to be trivially copyable.
    template <class T>
    void Put(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        out.append(raw, sizeof(T));
    }
    // Writes a 32-bit length and then the bytes, so a three-letter name takes 7 bytes.
    void PutBytes(std::string_view bytes) {
        Put(static_cast<std::uint32_t>(bytes.size()));
        out.append(bytes);
    }
    std::string out;
};

// Consumes a view from the front, the mirror of `Writer`. Every read checks what is left first,
// and `what` names the field in the error when the bytes run out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    template <class T>
    T Get(std::string_view what) {
        if (in_.size() < sizeof(T))
            Fail(fmt::format("it ends inside {}", what));
        T value;
        std::memcpy(&value, in_.data(), sizeof(T));
        in_.remove_prefix(sizeof(T));
        return value;
    }
    // The result points into the caller's buffer and copies nothing, so it must be copied to
    // outlive that buffer.
    std::string_view GetBytes(std::string_view what) {
        const auto size = Get<std::uint32_t>(what);
        if (in_.size() < size)
            Fail(fmt::format("it ends inside {}", what));
        std::string_view bytes = in_.substr(0, size);
        in_.remove_prefix(size);
        return bytes;
    }
    bool AtEnd() const { return in_.empty(); }
    [[noreturn]] static void Fail(const std::string& why) {
        throw NavMeshError("these bytes are no navigation mesh: " + why);
    }

private:
    std::string_view in_;
};

// Rounds up to a multiple of four, as Detour pads each array in a tile: 5 becomes 8, and 8 stays
// 8.
int Align4(int n) {
    return (n + 3) & ~3;
}

// Detour trusts its tile completely; a damaged one would read out of bounds.
void ValidateTile(std::string_view tile) {
    auto fail = [](const std::string& why) { Reader::Fail("the Detour tile " + why); };
    if (tile.size() < sizeof(dtMeshHeader))
        fail("is shorter than its header");
    // Copied out rather than cast, because the bytes of a string view need not be aligned for the
    // struct. The records below are read the same way.
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        fail("has the wrong magic number or version");
    // The cap of 4194304 per count keeps the int products in the size sum below from overflowing;
    // negative counts would spoil that sum too.
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 22))
            fail("has an impossible count");
    if (h.detailMeshCount != h.polyCount || h.offMeshConCount != 0)
        fail("does not match the bake's layout");
    // Adds up the tile's arrays in the order Detour lays them out. An exact match with the real
    // size means the offsets stepped through below stay inside the tile.
    const long long expected = static_cast<long long>(Align4(sizeof(dtMeshHeader))) +
                               Align4(static_cast<int>(sizeof(float)) * 3 * h.vertCount) +
                               Align4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
                               Align4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount) +
                               Align4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                               Align4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount) +
                               Align4(4 * h.detailTriCount) +
                               Align4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount);
    if (expected != static_cast<long long>(tile.size()))
        fail(fmt::format("is {} bytes where its header asks for {}", tile.size(), expected));

    // Skips the header and the vertices to reach the polygons.
    const char* p = tile.data() + Align4(sizeof(dtMeshHeader)) +
                    Align4(static_cast<int>(sizeof(float)) * 3 * h.vertCount);
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, p + i * sizeof(dtPoly), sizeof poly);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            fail(fmt::format("has polygon {} with {} corners", i, poly.vertCount));
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount)
                fail(fmt::format("has polygon {} naming vertex {}", i, poly.verts[v]));
            // Neighbours are numbered from 1, with 0 for none, so a tile of 4 polygons allows 1 to
            // 4 and the test is `>` rather than `>=`. Values with `DT_EXT_LINK` set mark a tile
            // border and name no polygon.
            const unsigned short nei = poly.neis[v];
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount)
                fail(fmt::format("has polygon {} naming neighbour {}", i, nei));
        }
    }
    // Past the polygons and the links to the detail meshes.
    p += Align4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
         Align4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount);
    for (int i = 0; i < h.detailMeshCount; ++i) {
        dtPolyDetail d;
        std::memcpy(&d, p + i * sizeof(dtPolyDetail), sizeof d);
        // Widened before adding, so that a huge base cannot wrap round to a small sum and pass.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
            fail(fmt::format("has detail mesh {} outside its arrays", i));
    }
    p += Align4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
         Align4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount) + Align4(4 * h.detailTriCount);
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, p + i * sizeof(dtBVNode), sizeof node);
        // A leaf holds a polygon index. An inner node holds a negative skip count: node 2 with -3
        // jumps to 5, which is allowed in a tree of 5 nodes because it is just the end.
        if (node.i >= 0 ? node.i >= h.polyCount : i - node.i > h.bvNodeCount)
            fail(fmt::format("has bounding-volume node {} pointing outside", i));
    }
}

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Detour's objects come from its own allocator, so they go back through its free functions and not
// through `delete`.
void NavMesh::Detail::FreeMesh::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::Detail::FreeQuery::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

namespace nav_detail {
// Detour lets a polygon through when its flags share a bit with the include flags. Those flags are
// 16 bits wide, so higher bits of the mask are dropped. Costs are copied in for each query, which
// is how a changed cost reaches the next one.
void ConfigureFilter(dtQueryFilter& filter, std::uint32_t areaMask, const NavAreas& areas) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
    filter.setExcludeFlags(0);
    for (int i = 0; i < areas.Count(); ++i)
        filter.setAreaCost(DetourArea(i), areas.Cost(i));
}
}  // namespace nav_detail

// Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7. Starting at 1 makes a path with no corners
// or a single one measure 0.
float NavPath::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// Validation comes first because Detour reads through the tile's counts and indices as soon as it
// is initialised. A throw from any later step releases `detail_`, which is already built.
NavMesh::NavMesh(std::string tile, NavBakeSettings settings, NavAreas areas)
    : detail_(std::make_unique<Detail>()), settings_(settings), areas_(std::move(areas)) {
    ValidateTile(tile);
    detail_->tile = std::move(tile);
    const int size = static_cast<int>(detail_->tile.size());
    // Has to come from `dtAlloc`: with `DT_TILE_FREE_DATA` the mesh owns the buffer once `init`
    // succeeds and frees it with Detour's allocator. Detour also writes links into this buffer, so
    // `detail_->tile` stays apart as the bytes to save.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!data)
        throw NavMeshError("navigation mesh: out of memory");
    std::memcpy(data, detail_->tile.data(), detail_->tile.size());
    detail_->mesh.reset(dtAllocNavMesh());
    if (!detail_->mesh || dtStatusFailed(detail_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw NavMeshError("navigation mesh: Detour refused the tile");
    }
    detail_->query.reset(dtAllocNavMeshQuery());
    if (!detail_->query || dtStatusFailed(detail_->query->init(detail_->mesh.get(), kMaxNodes)))
        throw NavMeshError("navigation mesh: cannot set up queries");
}

// Defaulted here and not in the header, where `Detail` is incomplete and `unique_ptr` could not
// destroy it.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

// The settings are kept as passed, so a `cellSize` of 0 still reads 0 from `Settings()`.
NavMesh NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& settings, const NavAreas& areas) {
    return NavMesh(nav_detail::BakeTile(geometry, settings, areas), settings, areas);
}

std::string NavMesh::ToBytes() const {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.Put(kFormatVersion);
    // `FromBytes` reads these floats back in exactly this order, so both lists must change
    // together.
    for (float f :
         {settings_.agentRadius, settings_.agentHeight, settings_.agentMaxClimb, settings_.agentMaxSlope,
          settings_.cellSize, settings_.cellHeight, settings_.minRegionArea, settings_.maxEdgeLength})
        w.Put(f);
    w.Put(static_cast<std::uint32_t>(areas_.Count()));
    // Saves the current costs, including those set after the bake.
    for (int i = 0; i < areas_.Count(); ++i) {
        w.PutBytes(areas_.Name(i));
        w.Put(areas_.Cost(i));
    }
    w.PutBytes(detail_->tile);
    // The hash is worked out before `Put` appends it, so it covers everything except itself.
    w.Put(Checksum(w.out));
    // `w.out` is a member and not a local variable, so without the move it would be copied.
    return std::move(w.out);
}

NavMesh NavMesh::FromBytes(std::string_view bytes) {
    // Needs at least 8 bytes of magic and 8 of checksum, which also keeps the subtractions below
    // from wrapping.
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        Reader::Fail("they do not start as a baked mesh does");
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + bytes.size() - sizeof stored, sizeof stored);
    // Checked before any field is parsed, so damaged bytes are reported as such and not as an odd
    // version or count.
    if (Checksum(bytes.substr(0, bytes.size() - sizeof stored)) != stored)
        Reader::Fail("the checksum does not match (damaged or cut short)");
    Reader r(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - sizeof stored));
    if (const auto version = r.Get<std::uint32_t>("the version"); version != kFormatVersion)
        Reader::Fail(fmt::format("format version {} is not {}", version, kFormatVersion));
    NavBakeSettings s;
    for (float* f : {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope, &s.cellSize,
                     &s.cellHeight, &s.minRegionArea, &s.maxEdgeLength})
        *f = r.Get<float>("the settings");
    const auto count = r.Get<std::uint32_t>("the area count");
    if (count < 3 || count > NavAreas::kMaxAreas)
        Reader::Fail(fmt::format("{} areas is not 3 to {}", count, NavAreas::kMaxAreas));
    NavAreas areas;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name(r.GetBytes("an area name"));
        const float cost = r.Get<float>("an area cost");
        try {
            // Areas are referred to by index, so each must land in the slot it was saved from. The
            // `NavMeshError` thrown here is no `invalid_argument` and passes the handler below,
            // which rewords errors from `Define`.
            if (areas.Define(name, cost) != static_cast<int>(i))
                Reader::Fail(fmt::format("area \"{}\" is out of place", name));
        } catch (const std::invalid_argument& e) {
            Reader::Fail(e.what());
        }
    }
    std::string tile(r.GetBytes("the tile"));
    if (!r.AtEnd())
        Reader::Fail("there are bytes after the tile");
    return NavMesh(std::move(tile), s, std::move(areas));
}

// Touches just the cost table; the baked polygons stay as they are.
void NavMesh::SetAreaCost(int area, float cost) {
    areas_.SetCost(area, cost);
}

std::optional<NavHit> NavMesh::SamplePosition(Vec3 point, float maxDistance, std::uint32_t areaMask) const {
    if (!nav_detail::IsFinite(point) || !std::isfinite(maxDistance) || maxDistance < 0)
        return std::nullopt;
    dtQueryFilter filter;
    nav_detail::ConfigureFilter(filter, areaMask, areas_);
    // Keeps the search box from being empty when `maxDistance` is 0.
    const float reach = std::max(maxDistance, 1e-3f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding nothing is still a success to Detour, so the reference has to be tested as well as
    // the status.
    if (dtStatusFailed(detail_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    NavHit hit;
    hit.position = ToVec(nearest);
    hit.distance = glm::distance(point, hit.position);
    // The search covers a cube, but the limit is a radius: with a limit of 1, a point 0.9 away
    // along both x and z lies about 1.27 away and is refused.
    if (hit.distance > maxDistance)
        return std::nullopt;
    unsigned char area = 0;
    detail_->mesh->getPolyArea(ref, &area);
    hit.area = nav_detail::AreaOfDetour(area);
    return hit;
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask) const {
    return nav_detail::PlanPath(*this, from, to, areaMask, nullptr);
}

namespace nav_detail {
// `PlanPath` copies Detour's references into a `std::uint32_t` vector; a Detour built with 64-bit
// references would lose their upper half there.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "polygon references are 32 bits wide");

// Finds a corridor of polygons and then pulls a straight line through it to get the corners. Every
// early return leaves the path `Invalid` and empty and does not touch `polyPath`, so a caller must
// look at the status before using that vector.
NavPath PlanPath(const NavMesh& mesh, Vec3 from, Vec3 to, std::uint32_t areaMask,
                 std::vector<std::uint32_t>* polyPath) {
    NavPath path;
    if (!nav_detail::IsFinite(from) || !nav_detail::IsFinite(to))
        return path;
    dtNavMeshQuery& q = *mesh.GetDetail().query;
    dtQueryFilter filter;
    nav_detail::ConfigureFilter(filter, areaMask, mesh.Areas());
    const NavBakeSettings& settings = mesh.Settings();
    // These are half sizes: with the default agent the box reaches 1 m sideways and 2 m up and
    // down.
    const float startExtents[3] = {settings.agentRadius * 2, settings.agentHeight, settings.agentRadius * 2};
    dtPolyRef startRef = 0;
    float startPos[3];
    if (dtStatusFailed(q.findNearestPoly(&from.x, startExtents, &filter, &startRef, startPos)) || !startRef)
        return path;

    bool farDestination = false;
    dtPolyRef endRef = 0;
    float endPos[3];
    const float d = NavMesh::kDestinationSearch;
    const float near[3] = {d, d, d};
    q.findNearestPoly(&to.x, near, &filter, &endRef, endPos);
    if (!endRef) {
        // Head for the mesh nearest to a far destination; the path can only be partial.
        farDestination = true;
        const float far[3] = {1000.0f, 1000.0f, 1000.0f};
        q.findNearestPoly(&to.x, far, &filter, &endRef, endPos);
        if (!endRef)
            return path;
    }

    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    const dtStatus status =
        q.findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount, kMaxPolys);
    if (dtStatusFailed(status) || polyCount == 0)
        return path;
    // A corridor that stops short, because the goal is cut off or `kMaxPolys` ran out, ends on
    // another polygon. The end point is then moved onto that last polygon, so the corners finish
    // inside the corridor.
    const bool reachedEnd = polys[polyCount - 1] == endRef;
    if (!reachedEnd)
        q.closestPointOnPoly(polys[polyCount - 1], endPos, endPos, nullptr);

    float straight[kMaxPolys * 3];
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(startPos, endPos, polys, polyCount, straight, nullptr, nullptr,
                                          &cornerCount, kMaxPolys, 0)) ||
        cornerCount == 0)
        return path;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(straight + 3 * i));
    // Complete needs all three: the corridor ends on the goal's polygon, the goal was found by the
    // near search, and Detour did not flag a partial result.
    path.status = reachedEnd && !farDestination && !dtStatusDetail(status, DT_PARTIAL_RESULT)
                      ? NavPathStatus::Complete
                      : NavPathStatus::Partial;
    if (polyPath)
        polyPath->assign(polys, polys + polyCount);
    return path;
}
}  // namespace nav_detail

NavRaycastHit NavMesh::Raycast(Vec3 from, Vec3 to, std::uint32_t areaMask) const {
    NavRaycastHit result;
    // Set up front so that every early return reports a ray blocked where it began, with distance
    // 0.
    result.hit = true;
    result.position = nav_detail::IsFinite(from) ? from : Vec3(0);
    if (!nav_detail::IsFinite(from) || !nav_detail::IsFinite(to))
        return result;
    dtNavMeshQuery& q = *detail_->query;
    dtQueryFilter filter;
    nav_detail::ConfigureFilter(filter, areaMask, areas_);
    const float extents[3] = {settings_.agentRadius * 2, settings_.agentHeight, settings_.agentRadius * 2};
    dtPolyRef startRef = 0;
    float startPos[3];
    if (dtStatusFailed(q.findNearestPoly(&from.x, extents, &filter, &startRef, startPos)) || !startRef)
        return result;
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPolys];
    int visitedCount = 0;
    if (dtStatusFailed(
            q.raycast(startRef, startPos, &to.x, &filter, &t, normal, visited, &visitedCount, kMaxPolys)))
        return result;
    const Vec3 start = ToVec(startPos);
    // Detour reports `FLT_MAX` when the ray reaches its end. Distances here and below run from the
    // snapped start, not from `from`.
    if (t == FLT_MAX) {
        result.hit = false;
        result.position = to;
        result.distance = glm::distance(start, to);
        return result;
    }
    // `t` is the fraction covered: a 10 m ray with t = 0.25 stops after 2.5 m. Detour traces in x
    // and z alone, so the height comes from the last polygon crossed, and the interpolated one
    // stays if that lookup fails.
    Vec3 stop = start + (to - start) * t;
    if (visitedCount > 0) {
        float height = stop.y;
        if (dtStatusSucceed(q.getPolyHeight(visited[visitedCount - 1], &stop.x, &height)))
            stop.y = height;
    }
    result.position = stop;
    result.normal = ToVec(normal);
    result.distance = glm::distance(start, stop);
    return result;
}

std::optional<NavRaycastHit> NavMesh::FindClosestEdge(Vec3 point, float maxDistance,
                                                      std::uint32_t areaMask) const {
    // Zero is refused here, unlike in `SamplePosition`, since no edge can be nearer than 0.
    if (!nav_detail::IsFinite(point) || !std::isfinite(maxDistance) || maxDistance <= 0)
        return std::nullopt;
    dtNavMeshQuery& q = *detail_->query;
    dtQueryFilter filter;
    nav_detail::ConfigureFilter(filter, areaMask, areas_);
    const float extents[3] = {settings_.agentRadius * 2, settings_.agentHeight, settings_.agentRadius * 2};
    dtPolyRef startRef = 0;
    float startPos[3];
    if (dtStatusFailed(q.findNearestPoly(&point.x, extents, &filter, &startRef, startPos)) || !startRef)
        return std::nullopt;
    float distance = 0;
    float position[3];
    float normal[3];
    // With no edge in range Detour hands back the search radius itself as the distance, so
    // reaching `maxDistance` means nothing was found.
    if (dtStatusFailed(
            q.findDistanceToWall(startRef, startPos, maxDistance, &filter, &distance, position, normal)) ||
        distance >= maxDistance)
        return std::nullopt;
    NavRaycastHit edge;
    edge.hit = true;
    edge.position = ToVec(position);
    edge.normal = ToVec(normal);
    // Measured horizontally from the snapped start, so it leaves out any gap between `point` and
    // the mesh.
    edge.distance = distance;
    return edge;
}

}  // namespace stage
