/*
 * Finds nearest points by clamping: the box per axis, the sphere by distance from its centre, and
 * the capsule as a sphere around the nearest point of its axis segment. The triangle is solved on
 * its own, by region tests on dot products.
 */
#include "stage/physics/shape_geometry.h"

#include <algorithm>

namespace stage {

Vec3 ClosestPointOnBox(Vec3 point, Vec3 halfExtents) {
    return glm::clamp(point, -halfExtents, halfExtents);
}

Vec3 ClosestPointOnSphere(Vec3 point, float radius) {
    float length = glm::length(point);
    // Returning here also keeps a point at the centre, of length 0, out of the division below.
    if (length <= radius)
        return point;
    return point * (radius / length);
}

Vec3 ClosestPointOnCapsule(Vec3 point, float radius, float height) {
    // Radius 0.5 and height 2 give 0.5; a height under two radii gives 0, a plain sphere.
    float halfSegment = std::max(0.0f, height * 0.5f - radius);
    Vec3 axisPoint{0, std::clamp(point.y, -halfSegment, halfSegment), 0};
    return axisPoint + ClosestPointOnSphere(point - axisPoint, radius);
}

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Walks the triangle's regions: three corners, three edges, then the face.
    Vec3 ab = b - a;
    Vec3 ac = c - a;
    Vec3 ap = p - a;
    float d1 = glm::dot(ab, ap);
    float d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp);
    float d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a; one at or below 0 puts the
    // point on or beyond the opposite edge.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp);
    float d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float sum = va + vb + vc;
    if (sum == 0)  // a degenerate triangle: every region test above was on a line
        return a;
    float v = vb / sum;
    float w = vc / sum;
    return a + ab * v + ac * w;
}

}  // namespace stage
