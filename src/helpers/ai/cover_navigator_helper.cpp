/*
 * Passes the cover search's navigation queries to the map utilities, using the stage this
 * component sits on.
 */
#include "helpers/ai/cover_navigator_helper.h"

#include "helpers/map/map_utils.h"

namespace varnholt::kestrane::core::stage_helpers {

// The component has no data fields to read, but registration still needs a description.
void CoverNavigatorHelper::Describe(::stage::Schema<CoverNavigatorHelper>&) {}
const bool registered = ::stage::RegisterComponent<CoverNavigatorHelper>("CoverNavigatorHelper");

float CoverNavigatorHelper::GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) {
    return MapUtils::GetPathLength(GetStage(), fromXYZ, toXYZ);
}

Vector3 CoverNavigatorHelper::GetPointOnTerrain(const Vector3& xyz) {
    return MapUtils::GetPointOnNavMesh(GetStage(), xyz, 0);
}

}  // namespace varnholt::kestrane::core::stage_helpers
