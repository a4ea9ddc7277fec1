#pragma once
/// Nearest points on simple shapes, in the shape's own frame (centred on it, capsule
/// along y). A point inside a solid shape is its own nearest point.

#include "stage/world/math.h"

namespace stage {

Vec3 ClosestPointOnBox(Vec3 point, Vec3 halfExtents);
Vec3 ClosestPointOnSphere(Vec3 point, float radius);
/// `height` tip to tip.
Vec3 ClosestPointOnCapsule(Vec3 point, float radius, float height);
/// The nearest point of the triangle (a, b, c), edges and corners included.
Vec3 ClosestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c);

}  // namespace stage
