#pragma once
/// The geometric questions that units, spawn effects and the AI ask of the arena: the
/// ground under a point, the surface normal there, the nearest point of the navigation
/// mesh, a navigation path and its length, and how far a straight walk gets.
///
/// Ground queries cast straight down against the physics layers "Map" (terrain),
/// "Platform" (walkable structures) and "Obstacle" (arena obstacles); a layer the stage
/// has not named is left out. Navigation queries use every area of the stage's mesh.
/// Points are world positions. An offset or distance of 0 or less picks the query's
/// default (see `core::MapQueryRules`). Nothing is kept between calls.

#include <optional>

#include "core/maths/transformation_helper.h"
#include "stage/navigation/nav_mesh.h"
#include "stage/world/math.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class MapUtils {
public:
    /// The ground point on "Map" below `origin` raised by `offset`; the origin itself,
    /// with a logged error, when nothing lies below.
    static ::stage::Vec3 GetPointOnMap(::stage::Stage& stage, ::stage::Vec3 origin, float offset,
                                       float distance);
    /// The same on "Map", "Platform" and "Obstacle".
    static ::stage::Vec3 GetPointOnMapAndObstacle(::stage::Stage& stage, ::stage::Vec3 origin, float offset,
                                                  float distance);
    /// The surface normal on "Map" and "Platform" below the point; world up, with a
    /// logged error, when nothing lies below.
    static ::stage::Vec3 GetNormalOnMap(::stage::Stage& stage, ::stage::Vec3 origin);
    /// The mesh point nearest to the point lifted by 30, within 60; else the ground
    /// point on "Map", "Platform" and "Obstacle" with the offset and with `distance` as
    /// the ray's length.
    static ::stage::Vec3 GetPointOnNavMesh(::stage::Stage& stage, ::stage::Vec3 origin, float offset,
                                           float distance);
    /// The same for a float array, with the default offset.
    static Vector3 GetPointOnNavMesh(::stage::Stage& stage, const Vector3& xyz, float distance);
    /// The mesh point within `distance` of the point itself (not lifted); none when
    /// there is none.
    static std::optional<::stage::Vec3> TryGetPointOnNavMesh(::stage::Stage& stage, ::stage::Vec3 origin,
                                                             float distance);
    /// A complete or partial path; none when there is no path.
    static std::optional<::stage::NavPath> GetPath(::stage::Stage& stage, const Vector3& from,
                                                   const Vector3& to);
    /// The path's length; the largest finite float when there is no path.
    static float GetPathLength(::stage::Stage& stage, const Vector3& from, const Vector3& to);
    /// Both points are put on the mesh and a ray traced along it from the one towards
    /// the other: `to` itself (not put on the mesh) when nothing stops it, else the
    /// point where it was stopped.
    static Vector3 GetFurthestWalkablePoint(::stage::Stage& stage, const Vector3& from, const Vector3& to);

private:
    static ::stage::Vec3 GetPointOn(::stage::Stage& stage, std::uint32_t layerMask, ::stage::Vec3 origin,
                                    float offset, float distance);
};

/// A mask of the named layers that the stage knows; unknown names are left out.
std::uint32_t KnownLayers(::stage::Stage& stage, std::initializer_list<std::string_view> names);

}  // namespace varnholt::kestrane::core::stage_helpers
