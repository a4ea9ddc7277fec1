#pragma once
/// Whether a shot from a point would reach a target: a sphere swept from the point
/// towards the target's aim point. The first thing it meets blocks the shot when it is
/// an obstacle that shots do not pass, a unit other than the target, or the ground
/// (layer "Map"); the target itself, a penetrable obstacle or anything else leaves the
/// way clear, and so does meeting nothing. Layers the AI never shoots through or at
/// (ghosts, the move and deploy areas) are looked past.

#include <optional>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core {
class IUnitHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

/// `maxDistance` limits the sweep; none sweeps on without a limit. A target that is gone
/// counts as blocked.
bool LineOfFireIsBlocked(::stage::Stage& stage, const Vector3& fromXYZ, const base::Ref<IUnitHelper>& target,
                         float radius, std::optional<float> maxDistance);

}  // namespace varnholt::kestrane::core::stage_helpers
