#pragma once
/// The geometry of a fly-over, free of the engine: an aircraft keeps the height it
/// appeared at, so the point it heads for lies above the ground point at that height,
/// and it turns to face where it flies. World units; directions have length 1 or 0.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

/// `groundXYZ`'s x and z at `spawnXYZ`'s height.
Vector3 FlyOverPoint(const Vector3& groundXYZ, const Vector3& spawnXYZ);

/// The direction from `fromXYZ` to `toXYZ`; zero when they are 1e-5 or less apart.
Vector3 FacingDirection(const Vector3& fromXYZ, const Vector3& toXYZ);

/// The speed that covers the straight way from `fromXYZ` to `toXYZ` in `seconds`;
/// 0 for no time or no way.
float SpeedToCover(const Vector3& fromXYZ, const Vector3& toXYZ, float seconds);

}  // namespace varnholt::kestrane::core
