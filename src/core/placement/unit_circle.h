#pragma once
/// Where the starting units of a placement stand: a single unit on the placement
/// itself, more on a circle of `radius` world units round it, unit 0 on the +z side
/// and the others following at equal angles about the up axis.

#include <vector>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

/// The position of unit `index` of `count` round `centre`.
Vector3 UnitCirclePosition(const Vector3& centre, float radius, int index, int count);

}  // namespace varnholt::kestrane::core
