#pragma once
/// The numbers behind the arena's ground and navigation queries, free of the engine:
/// where a downward ray starts and how far it reaches when the caller leaves it to the
/// query (an offset or distance of 0 or less), and the length of a path.
///
/// Distances are world units.

#include <span>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

struct MapQueryRules {
    /// A ground ray starts this far above the point unless told otherwise.
    static constexpr float kGroundOffset = 30.0f;
    /// A ground ray is this long unless told otherwise, and so is the sphere cast after it.
    static constexpr float kGroundDistance = 100.0f;
    /// The radius of the sphere cast that finds ground a thin ray slips past.
    static constexpr float kGroundSphereRadius = 0.01f;
    /// The navigation mesh is sampled this far above the point, within this radius.
    static constexpr float kNavMeshLift = 30.0f;
    static constexpr float kNavMeshSampleRadius = 60.0f;
    /// A point this close to the mesh counts as on it.
    static constexpr float kNavMeshOnPointRadius = 1.0f;
    /// The ground ray of the navigation-mesh fallback, and the strict sample radius.
    static constexpr float kNavMeshFallbackDistance = 30.0f;

    static float GroundOffset(float offset) { return offset > 0 ? offset : kGroundOffset; }
    static float GroundDistance(float distance) { return distance > 0 ? distance : kGroundDistance; }
    static float NavMeshFallbackDistance(float distance) {
        return distance > 0 ? distance : kNavMeshFallbackDistance;
    }

    /// The sum of the straight distances between consecutive corners.
    static float PathLength(std::span<const Vector3> corners);
};

}  // namespace varnholt::kestrane::core
