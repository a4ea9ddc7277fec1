#pragma once
/// The navigation queries of the AI's cover search, answered on the stage's map: the
/// length of a navigation path and the navigation-mesh point for a point. It sits on
/// each AI team's object, which hands it out (`IAITeamHelper::GetCoverNavigator`).

#include "core/ai/i_cover_navigator_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class CoverNavigatorHelper : public ::stage::Component, public ICoverNavigatorHelper {
public:
    static void Describe(::stage::Schema<CoverNavigatorHelper>& schema);

    float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    Vector3 GetPointOnTerrain(const Vector3& xyz) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
