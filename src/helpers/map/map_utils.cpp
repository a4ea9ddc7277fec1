/*
 * Answers ground and navigation questions by casting rays and sampling the mesh of the stage
 * passed in. Ground points go through `GetPointOn`, which tries a thin ray, then a sphere, then
 * gives the origin back with a logged error. Mesh points try the mesh first and fall back to that
 * same ground query, so `GetPointOnNavMesh` can return a point that is off the mesh. Path and walk
 * queries take float arrays and convert at the edges.
 */
#include "helpers/map/map_utils.h"

#include <fmt/format.h>

#include <limits>

#include "core/map/map_query_rules.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/physics.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
using ::stage::Vec3;
constexpr Vec3 kDown{0, -1, 0};

std::string Text(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

std::string LayerText(::stage::Stage& stage, std::uint32_t mask) {
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // One bit stands for one layer, so a mask of 0x500 names layers 8 and 10, in that order.
        if (!(mask & (1u << i)))
            continue;
        if (!text.empty())
            text += ", ";
        text += stage.LayerName(i);
    }
    return text.empty() ? "no layer" : text;
}
}  // namespace

std::uint32_t KnownLayers(::stage::Stage& stage, std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int index = stage.LayerIndex(name);
        // A negative index means that the stage has no such layer. Shifting by it would be
        // undefined, so the name is dropped; if no name is known the mask is 0.
        if (index >= 0)
            mask |= 1u << index;
    }
    return mask;
}

Vec3 MapUtils::GetPointOn(::stage::Stage& stage, std::uint32_t layerMask, Vec3 origin, float offset,
                          float distance) {
    auto& physics = stage.Get<::stage::Physics>();
    // The cast starts above the origin, so ground slightly higher than the point is still found
    // below the start.
    const Vec3 start = origin + Vec3(0, MapQueryRules::GroundOffset(offset), 0);
    // With an empty mask there is nothing to hit, so both casts are skipped and the error below
    // reports "no layer".
    if (layerMask != 0) {
        if (auto hit = physics.Raycast(start, kDown, MapQueryRules::GroundDistance(distance), layerMask))
            return hit->point;
        // The sphere has a width, so it can touch ground that the thin ray slips past, such as a
        // gap between two pieces. It uses the default distance; the caller's `distance` limits the
        // ray alone.
        if (auto hit = physics.SphereCast(start, MapQueryRules::kGroundSphereRadius, kDown,
                                          MapQueryRules::kGroundDistance, layerMask))
            return hit->point;
    }
    stage.Log().Error("Point on " + LayerText(stage, layerMask) + " not found at: " + Text(origin));
    return origin;
}

Vec3 MapUtils::GetPointOnMap(::stage::Stage& stage, Vec3 origin, float offset, float distance) {
    return GetPointOn(stage, KnownLayers(stage, {"Map"}), origin, offset, distance);
}

Vec3 MapUtils::GetPointOnMapAndObstacle(::stage::Stage& stage, Vec3 origin, float offset, float distance) {
    return GetPointOn(stage, KnownLayers(stage, {"Map", "Platform", "Obstacle"}), origin, offset, distance);
}

Vec3 MapUtils::GetNormalOnMap(::stage::Stage& stage, Vec3 origin) {
    auto& physics = stage.Get<::stage::Physics>();
    const std::uint32_t mask = KnownLayers(stage, {"Map", "Platform"});
    const Vec3 start = origin + Vec3(0, MapQueryRules::kGroundOffset, 0);
    // The same two-step search as in `GetPointOn`, but with default offset and distance, and
    // without "Obstacle", so the normal of an obstacle is not returned.
    if (mask != 0) {
        if (auto hit = physics.Raycast(start, kDown, MapQueryRules::kGroundDistance, mask))
            return hit->normal;
        if (auto hit = physics.SphereCast(start, MapQueryRules::kGroundSphereRadius, kDown,
                                          MapQueryRules::kGroundDistance, mask))
            return hit->normal;
    }
    stage.Log().Error("Point on map not found at: " + Text(origin));
    // World up is a valid unit normal, so callers can go on as if the ground were flat.
    return Vec3(0, 1, 0);
}

Vec3 MapUtils::GetPointOnNavMesh(::stage::Stage& stage, Vec3 origin, float offset, float distance) {
    auto& navigation = stage.Get<::stage::Navigation>();
    // A point that already lies on the mesh keeps its place: sampled from high above
    // it, the nearest part of the mesh can be a hillside metres away.
    if (auto hit = navigation.SamplePosition(origin, MapQueryRules::kNavMeshOnPointRadius))
        return hit->position;
    // With a lift of 30 and a radius of 60, a point at height 5 is sampled around height 35, which
    // reaches straight down to height -25.
    if (auto hit = navigation.SamplePosition(origin + Vec3(0, MapQueryRules::kNavMeshLift, 0),
                                             MapQueryRules::kNavMeshSampleRadius))
        return hit->position;
    // `distance` has had no effect until here: it sets the length of the fallback ray and not the
    // reach of the mesh samples above.
    return GetPointOnMapAndObstacle(stage, origin, offset, MapQueryRules::NavMeshFallbackDistance(distance));
}

Vector3 MapUtils::GetPointOnNavMesh(::stage::Stage& stage, const Vector3& xyz, float distance) {
    // The offset of -1 is not a real height: 0 or less asks for the default.
    return ::stage::ToArray(GetPointOnNavMesh(stage, ::stage::ToVec3(xyz), -1, distance));
}

std::optional<Vec3> MapUtils::TryGetPointOnNavMesh(::stage::Stage& stage, Vec3 origin, float distance) {
    // There is no lift and no ground fallback here, so a returned point does lie on the mesh.
    auto hit = stage.Get<::stage::Navigation>().SamplePosition(
        origin, MapQueryRules::NavMeshFallbackDistance(distance));
    if (!hit)
        return std::nullopt;
    return hit->position;
}

std::optional<::stage::NavPath> MapUtils::GetPath(::stage::Stage& stage, const Vector3& from,
                                                  const Vector3& to) {
    ::stage::NavPath path =
        stage.Get<::stage::Navigation>().CalculatePath(::stage::ToVec3(from), ::stage::ToVec3(to));
    // A partial path passes this test, so a result does not prove that `to` can be reached;
    // callers who need that must look at `status`.
    if (path.status == ::stage::NavPathStatus::Invalid)
        return std::nullopt;
    return path;
}

float MapUtils::GetPathLength(::stage::Stage& stage, const Vector3& from, const Vector3& to) {
    auto path = GetPath(stage, from, to);
    // The largest float makes an unreachable target lose each comparison for the shortest path.
    // Adding to it or averaging it gives no useful distance.
    if (!path)
        return std::numeric_limits<float>::max();
    std::vector<Vector3> corners;
    corners.reserve(path->corners.size());
    for (Vec3 corner : path->corners)
        corners.push_back(::stage::ToArray(corner));
    return MapQueryRules::PathLength(corners);
}

Vector3 MapUtils::GetFurthestWalkablePoint(::stage::Stage& stage, const Vector3& from, const Vector3& to) {
    // The mesh ray needs both ends on the mesh, so they are moved there first. The start may
    // therefore differ from `from`.
    const Vec3 start = ::stage::ToVec3(GetPointOnNavMesh(stage, from, -1));
    const Vec3 end = ::stage::ToVec3(GetPointOnNavMesh(stage, to, -1));
    const ::stage::NavRaycastHit hit = stage.Get<::stage::Navigation>().Raycast(start, end);
    if (!hit.hit)
        return to;
    return ::stage::ToArray(hit.position);
}

}  // namespace varnholt::kestrane::core::stage_helpers
