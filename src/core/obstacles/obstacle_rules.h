#pragma once
/// The arithmetic of obstacles and blasts, free of the engine.

#include "core/maths/transformation_helper.h"
#include "core/obstacles/bounding_box.h"

namespace varnholt::kestrane::core {

/// The box of an obstacle authored as a centre and full edge lengths (its own space):
/// top and bottom half the height along y, left and right half the width along x. The
/// depth (z) is not kept: the cover search only looks across and up.
BoundingBox BoundingBoxFromSize(const Vector3& center, const Vector3& size);

/// Damage a blast of `baseDamage` deals at `distance` from its centre: baseDamage² /
/// distance² up to and including `radius`, none beyond. A distance below `minDistance`
/// counts as `minDistance`, so whatever stands at the very centre takes a finite,
/// largest damage (baseDamage² / minDistance²) rather than infinity.
float BlastDamage(float baseDamage, float distance, float radius, float minDistance);

}  // namespace varnholt::kestrane::core
