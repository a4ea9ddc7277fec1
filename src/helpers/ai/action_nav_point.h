#pragma once
/// The point on the navigation mesh that an AI action aims for. A point that already
/// lies on the mesh (within a metre) stays where it is. Any other is found as the map's
/// navigation point is, from 30 above; that search alone would climb: on a hillside it
/// prefers the higher ground and can land several metres up the slope, outside the
/// base circle an action aims for.

#include "core/maths/transformation_helper.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

Vector3 ActionNavPoint(::stage::Stage& stage, const Vector3& xyz);

}  // namespace varnholt::kestrane::core::stage_helpers
