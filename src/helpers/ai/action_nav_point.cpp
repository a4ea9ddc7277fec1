/*
 * Tries a close search of the navigation mesh first and falls back to the map's own search when
 * that finds nothing, converting between the two vector types on the way.
 */
#include "helpers/ai/action_nav_point.h"

#include "helpers/map/map_utils.h"
#include "stage/world/math.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
constexpr float kOnTheMesh = 1.0f;
}

Vector3 ActionNavPoint(::stage::Stage& stage, const Vector3& xyz) {
    if (const auto onMesh = MapUtils::TryGetPointOnNavMesh(stage, ::stage::ToVec3(xyz), kOnTheMesh))
        return ::stage::ToArray(*onMesh);
    return MapUtils::GetPointOnNavMesh(stage, xyz, 0);
}

}  // namespace varnholt::kestrane::core::stage_helpers
