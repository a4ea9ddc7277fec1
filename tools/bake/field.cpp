/*
 * Evaluates a model's primitives as one signed distance. `PrimitiveDistance` takes a point into a
 * shape's own frame and applies that shape's formula; `Field::Distance` folds the results in
 * written order, joining solids and carving cuts. Normals are sampled from that combined distance,
 * while materials are chosen from the single shapes. A `Field` keeps a reference to its model, so
 * the model must outlive it, and the box is computed once, so later changes to the model do not
 * reach it.
 */
#include "field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/mat3x3.hpp>

namespace bake {
namespace {

// The plain minimum where the two distances differ by `k` or more; nearer together, the result
// dips below it by up to k / 4, which fills the crease. With a = b = 1 and k = 0.4, h is 1 and the
// result is 0.9.
float SmoothMin(float a, float b, float k) {
    if (k <= 0)
        return std::min(a, b);
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// Mirrors the minimum, so the blend here raises the result by up to k / 4.
float SmoothMax(float a, float b, float k) {
    return -SmoothMin(-a, -b, k);
}

float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends. A segment of no length uses t = 0, which
    // gives the distance to `a` and avoids a division by zero.
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float RoundedBox(glm::vec3 p, glm::vec3 half, float round) {
    // The box is shrunk by the rounding and grown again by the last term, so `half` stays the
    // outer size. With half = 1, round = 0.2 and p = (2, 0, 0), q.x is 1.2 and the distance 1.2 -
    // 0.2 = 1.
    const glm::vec3 q = glm::abs(p) - (half - glm::vec3(round));
    return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - round;
}

/// A cylinder along y from -halfHeight to +halfHeight with rounded rims.
float RoundedCylinder(glm::vec3 p, float radius, float halfHeight, float round) {
    // The rounding may not exceed the radius or half the height, or the core left after shrinking
    // would have a negative size.
    const float r = std::min(round, std::min(radius, halfHeight));
    const float dx = std::sqrt(p.x * p.x + p.z * p.z) - (radius - r);
    const float dy = std::fabs(p.y) - (halfHeight - r);
    return std::min(std::max(dx, dy), 0.0f) + glm::length(glm::vec2(std::max(dx, 0.0f), std::max(dy, 0.0f))) - r;
}

/// A rotation taking `axis` (unit) onto +y.
glm::mat3 AlignToY(glm::vec3 axis) {
    // The helper must not be parallel to the axis, since their cross product would be zero and
    // could not be normalized. Near +y or -y it switches to x.
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 z = glm::cross(x, axis);
    // The matrix with these columns takes +y onto the axis. Its columns are unit and
    // perpendicular, so the transpose is its inverse and turns the axis onto +y.
    return glm::transpose(glm::mat3(x, axis, z));
}

float BoundingRadius(const Primitive& p) {
    const float grow = std::max({p.scale.x, p.scale.y, p.scale.z});
    switch (p.shape) {
        case Shape::Sphere:
            return p.radius * grow;
        case Shape::Box:
            return glm::length(p.half) * grow;
        case Shape::Torus:
            return (p.ring + p.radius) * grow;
        case Shape::Capsule:
        case Shape::Cylinder:
            return (glm::length(p.b - p.a) * 0.5f + p.radius) * grow;
    }
    return 0;
}

// Capsules and cylinders are given by two ends and centred between them; the other shapes sit at
// `a`. `PrimitiveDistance` and the bounds share this centre.
glm::vec3 BoundingCentre(const Primitive& p) {
    return p.shape == Shape::Capsule || p.shape == Shape::Cylinder ? (p.a + p.b) * 0.5f : p.a;
}

}  // namespace

float PrimitiveDistance(const Primitive& prim, glm::vec3 p) {
    const glm::vec3 centre = BoundingCentre(prim);
    // Turned first and divided by the scale second, because the scale runs along the shape's own
    // axes.
    glm::vec3 local = prim.toLocal * (p - centre);
    local /= prim.scale;
    float d = 0;
    switch (prim.shape) {
        case Shape::Sphere:
            d = glm::length(local) - prim.radius;
            break;
        case Shape::Box:
            d = RoundedBox(local, prim.half, prim.round);
            break;
        case Shape::Torus:
            d = glm::length(glm::vec2(std::sqrt(local.x * local.x + local.z * local.z) - prim.ring, local.y)) -
                prim.radius;
            break;
        case Shape::Capsule: {
            // The ends go through the same turn and scale as the point. The scale therefore
            // cancels out of the length and changes just the thickness around the segment.
            const glm::vec3 half = prim.toLocal * (prim.b - prim.a) * 0.5f / prim.scale;
            d = SegmentDistance(local, -half, half) - prim.radius;
            break;
        }
        case Shape::Cylinder: {
            const glm::vec3 axis = prim.toLocal * (prim.b - prim.a) / prim.scale;
            const float length = glm::length(axis);
            d = RoundedCylinder(AlignToY(axis / length) * local, prim.radius, length * 0.5f, prim.round);
            break;
        }
    }
    // A non-uniform scale stretches distances; the smallest factor keeps them conservative.
    return d * std::min({prim.scale.x, prim.scale.y, prim.scale.z});
}

Field::Field(const ModelSource& model) : model_(model) {
    // Starts inside out so the first solid sets both corners. A model without solids keeps this
    // inverted box.
    min_ = glm::vec3(std::numeric_limits<float>::max());
    max_ = glm::vec3(std::numeric_limits<float>::lowest());
    for (const Primitive& p : model.primitives) {
        if (p.cut)
            continue;
        // A smooth union can bulge past both shapes, so the blend width is added as room. Cuts are
        // skipped above because they only take material away.
        const float r = BoundingRadius(p) + p.blend;
        min_ = glm::min(min_, BoundingCentre(p) - glm::vec3(r));
        max_ = glm::max(max_, BoundingCentre(p) + glm::vec3(r));
    }
}

// Order matters: a cut carves the solids written before it, and a solid written after it can fill
// the hole again. Cuts before the first solid do nothing, and a model without solids gives the
// largest float, far outside everywhere.
float Field::Distance(glm::vec3 p) const {
    float d = std::numeric_limits<float>::max();
    bool first = true;
    for (const Primitive& prim : model_.primitives) {
        const float di = PrimitiveDistance(prim, p);
        if (prim.cut) {
            if (!first)
                d = SmoothMax(d, -di, prim.blend);
        } else {
            d = first ? di : SmoothMin(d, di, prim.blend);
            first = false;
        }
    }
    return d;
}

// Compares signed distances without blending, so inside several solids the one that holds the
// point deepest wins. Cuts are passed over, so a carved face takes the material of a solid.
// Without solids the answer is 0.
int Field::MaterialAt(glm::vec3 p) const {
    int material = 0;
    float nearest = std::numeric_limits<float>::max();
    for (const Primitive& prim : model_.primitives) {
        if (prim.cut)
            continue;
        const float d = PrimitiveDistance(prim, p);
        // Later shapes win ties, so a detail written after a body shows on it.
        if (d <= nearest) {
            nearest = d;
            material = prim.material;
        }
    }
    return material;
}

glm::vec3 Field::Normal(glm::vec3 p) const {
    const float e = model_.cell * 0.25f;
    // The division by 2e is left out, as only the direction survives the normalization below.
    const glm::vec3 g(Distance(p + glm::vec3(e, 0, 0)) - Distance(p - glm::vec3(e, 0, 0)),
                      Distance(p + glm::vec3(0, e, 0)) - Distance(p - glm::vec3(0, e, 0)),
                      Distance(p + glm::vec3(0, 0, e)) - Distance(p - glm::vec3(0, 0, e)));
    const float length = glm::length(g);
    // Where the differences cancel out there is no direction, so straight up stands in and a
    // division by zero is avoided.
    return length > 0 ? g / length : glm::vec3(0, 1, 0);
}

}  // namespace bake
