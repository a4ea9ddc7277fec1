#pragma once
/// The navigation answers a squad's formation needs, from the arena's map queries:
/// path lengths, the mesh point for a point, and how far a straight walk gets. The AI
/// utilities add it to the AI team's object.

#include "core/ai/i_formation_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class VFormationHelper : public ::stage::Component, public IFormationHelper {
public:
    static void Describe(::stage::Schema<VFormationHelper>& schema);

    /// The largest finite float when there is no path.
    float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    Vector3 GetPointOnNavMesh(const Vector3& xyz) override;
    Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
