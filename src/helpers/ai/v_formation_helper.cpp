/*
 * Answers a formation's navigation queries by handing each one, with the component's own stage, to
 * the map utilities. It keeps no state between calls, and a constant initialised at program start
 * registers the type under its name.
 */
#include "helpers/ai/v_formation_helper.h"

#include "helpers/map/map_utils.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<VFormationHelper>("VFormationHelper");
}

void VFormationHelper::Describe(::stage::Schema<VFormationHelper>&) {}

float VFormationHelper::GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) {
    return MapUtils::GetPathLength(GetStage(), fromXYZ, toXYZ);
}

Vector3 VFormationHelper::GetPointOnNavMesh(const Vector3& xyz) {
    return MapUtils::GetPointOnNavMesh(GetStage(), xyz, 0.0f);
}

Vector3 VFormationHelper::GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) {
    return MapUtils::GetFurthestWalkablePoint(GetStage(), fromXYZ, toXYZ);
}

}  // namespace varnholt::kestrane::core::stage_helpers
