/*
 * Generates simple meshes by adding transformed vertices to one growing mesh and joining them into
 * triangles by index. Each shape method notes where its own vertices begin, so shapes can be added
 * one after another to the same builder. A common triangle helper settles the winding from the
 * vertex normals, which leaves the shape loops free to list corners in either direction. Taking
 * the mesh finishes it and empties the builder. A lookup by name picks the shape and its level of
 * detail.
 */
#include "stage/render/primitives.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace stage {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Scale applies first, then rotation, then translation, so `scale` measures the part along its own
// axes before it is tilted.
Mat4 At(Vec3 position, Vec3 scale, Vec3 eulerDegrees = {0, 0, 0}) {
    Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(FromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

/// A soldier: legs, body, arms, head with helmet, pack and rifle on an oval stand.
Mesh Figure(bool low) {
    // The low version halves the segments and rings and keeps each part's place and size, so both
    // versions have nearly the same outline.
    const int n = low ? 8 : 16;
    const int rings = low ? 5 : 10;
    MeshBuilder b;
    // Centred at 0.04 and 0.08 high, so it rests on y = 0. It is the widest part and gets twice
    // the segments to keep its rim round.
    b.Cylinder(At({0, 0.04f, 0}, {0.62f, 0.08f, 0.5f}), n * 2, 0.9f);  // stand
    b.Capsule(At({-0.08f, 0.3f, 0}, {0.13f, 0.42f, 0.13f}), n);        // legs
    b.Capsule(At({0.08f, 0.3f, 0.02f}, {0.13f, 0.42f, 0.13f}, {-8, 0, 0}), n);
    // Reaches down to 0.42 while the legs reach up to 0.51: parts are pushed into each other, not
    // joined.
    b.Capsule(At({0, 0.6f, 0}, {0.3f, 0.36f, 0.22f}), n);                         // body
    b.Capsule(At({-0.18f, 0.6f, 0.05f}, {0.09f, 0.3f, 0.09f}, {-50, 0, 10}), n);  // arms
    b.Capsule(At({0.18f, 0.6f, 0.07f}, {0.09f, 0.3f, 0.09f}, {-60, 0, -10}), n);
    b.Sphere(At({0, 0.86f, 0.01f}, {0.16f, 0.17f, 0.16f}), n, rings);     // head
    b.Sphere(At({0, 0.9f, 0}, {0.21f, 0.12f, 0.22f}), n, rings);          // helmet
    b.Box(At({0, 0.66f, -0.14f}, {0.22f, 0.24f, 0.1f}));                  // pack
    b.Box(At({0.04f, 0.66f, 0.2f}, {0.04f, 0.05f, 0.46f}, {-10, 0, 0}));  // rifle
    // Must follow the last part, since it changes only vertices already added. The stand's own 0.9
    // is multiplied in, giving 0.495 at its underside.
    b.OccludeNearGround(0.45f, 0.55f);
    return b.Take(low ? "primitive/figure_low" : "primitive/figure");
}

}  // namespace

// Places one vertex and returns its index. Indices are consecutive, and the shape methods count on
// that when they work out neighbours instead of storing them.
std::uint32_t MeshBuilder::Add(const Mat4& place, Vec3 position, Vec3 normal, Vec2 uv, float occlusion) {
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling:
    // stretching x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0). It needs a matrix that can
    // be inverted, so no scale may be 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    Vertex v;
    v.position = Vec3(place * Vec4(position, 1));
    v.normal = Normalized(normalMatrix * normal);
    v.uv = uv;
    v.occlusion = occlusion;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Expects vertices already placed, with normals on the side to be seen. For a = (0, 0, 0), b = (1,
// 0, 0), c = (0, 0, 1) the cross product is (0, -1, 0); with normals up the dot product is
// negative and the order stays, while a, c, b would be swapped.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vs = mesh_.vertices;
    const Vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    const Vec3 normal = vs[a].normal + vs[b].normal + vs[c].normal;
    // Left-handed: a face wound counter-clockwise towards its viewer has its cross
    // product pointing away from the viewer.
    if (glm::dot(face, normal) > 0)
        std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Each face gets four vertices of its own, 24 in all, because shared corners could not carry three
// flat normals.
void MeshBuilder::Box(const Mat4& place, float occlusion) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = sign;
            Vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            std::uint32_t first = 0;
            for (int corner = 0; corner < 4; ++corner) {
                // The corners run round the face: (-,-), (+,-), (+,+), (-,+). That order makes the
                // two triangles sharing the diagonal from corner 0 to corner 2 cover it.
                const float cu = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
                const float cv = corner >= 2 ? 0.5f : -0.5f;
                std::uint32_t i =
                    Add(place, n * 0.5f + u * cu + v * cv, n, {cu + 0.5f, cv + 0.5f}, occlusion);
                if (corner == 0)
                    first = i;
            }
            Triangle(first, first + 1, first + 2);
            Triangle(first, first + 2, first + 3);
        }
    }
}

// Lays a grid of (cells + 1) squared vertices; `cells` is a divisor and must be at least 1.
void MeshBuilder::Plane(const Mat4& place, int cells) {
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float fx = static_cast<float>(x) / cells, fz = static_cast<float>(z) / cells;
            Add(place, {fx - 0.5f, 0, fz - 0.5f}, {0, 1, 0}, {fx, fz}, 1);
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // With 8 cells a row holds 9 vertices, so the cell at x = 2, z = 1 starts at first +
            // 11 and its opposite corner is first + 21.
            const std::uint32_t i = first + z * row + x;
            Triangle(i, i + 1, i + row + 1);
            Triangle(i, i + row + 1, i + row);
        }
}

void MeshBuilder::Sphere(const Mat4& place, int segments, int rings, float occlusion) {
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * r / rings;
        // One column more than there are segments: the last lies on the first but has u = 1, so a
        // texture closes at the seam instead of running backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * s / segments;
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Add(place, n * 0.5f, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings},
                occlusion);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i = first + r * row + s;
            // At the poles a whole row lies on one point, so one triangle of each quad has no
            // area. Leaving those out gives segments * (2 * rings - 2) triangles, 120 for 10
            // segments and 7 rings.
            if (r > 0)
                Triangle(i, i + 1, i + row + 1);
            if (r < rings - 1)
                Triangle(i, i + row + 1, i + row);
        }
}

void MeshBuilder::Cylinder(const Mat4& place, int segments, float occlusion) {
    // The caps have their own rim vertices, separate from the side's, so the edge stays sharp.
    // Each centre is followed directly by its rim, hence center + 1 + s.
    for (float y : {-0.5f, 0.5f}) {
        const std::uint32_t center = Add(place, {0, y, 0}, {0, y * 2, 0}, {0.5f, 0.5f}, occlusion);
        for (int s = 0; s <= segments; ++s) {
            const float t = 2 * kPi * s / segments;
            Add(place, {0.5f * std::cos(t), y, 0.5f * std::sin(t)}, {0, y * 2, 0},
                {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}, occlusion);
        }
        for (int s = 0; s < segments; ++s)
            Triangle(center, center + 1 + s, center + 2 + s);
    }
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * kPi * s / segments;
        const Vec3 n{std::cos(t), 0, std::sin(t)};
        const float u = static_cast<float>(s) / segments;
        Add(place, {0.5f * n.x, -0.5f, 0.5f * n.z}, n, {u, 0}, occlusion);
        Add(place, {0.5f * n.x, 0.5f, 0.5f * n.z}, n, {u, 1}, occlusion);
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in pairs, bottom then top: i and i + 1 are one edge, i + 2 and i + 3
        // the next.
        const std::uint32_t i = first + 2 * s;
        Triangle(i, i + 2, i + 3);
        Triangle(i, i + 3, i + 1);
    }
}

void MeshBuilder::Capsule(const Mat4& place, int segments, float occlusion) {
    // Two half spheres joined by a tube: radius 0.25, caps centred at y = +-0.25.
    const int rings = segments / 2 + (segments / 2) % 2;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings + 1; ++r) {
        // The equator ring is made twice, once at each cap's centre height, and the quads between
        // the copies form the tube. With 4 rings the rows use rings 0, 1, 2, 2, 3, 4. Both copies
        // have the same level normals, so shading runs smoothly over the join.
        const int ring = r <= rings / 2 ? r : r - 1;
        const float phi = kPi * ring / rings;
        const float offset = r <= rings / 2 ? 0.25f : -0.25f;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * s / segments;
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Add(place, n * 0.25f + Vec3(0, offset, 0), n,
                {static_cast<float>(s) / segments, static_cast<float>(r) / (rings + 1)}, occlusion);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i = first + r * row + s;
            if (r > 0)
                Triangle(i, i + 1, i + row + 1);
            if (r < rings)
                Triangle(i, i + row + 1, i + row);
        }
}

// Multiplies into the occlusion already there, so repeated calls add up. `height` is a divisor and
// must be above 0; vertices below the ground get `darkest`.
void MeshBuilder::OccludeNearGround(float height, float darkest) {
    for (Vertex& v : mesh_.vertices) {
        const float t = glm::clamp(v.position.y / height, 0.0f, 1.0f);
        // The curve flattens out at `height`, so no edge shows there. With 0.45 and 0.55, a vertex
        // at y = 0.225 has t = 0.5 and gets 0.55 + 0.45 * 0.75, about 0.89.
        v.occlusion *= darkest + (1 - darkest) * t * (2 - t);
    }
}

Mesh MeshBuilder::Take(std::string name) {
    Mesh mesh = std::move(mesh_);
    // A moved-from mesh is not sure to be empty, so it is reset; the builder can then start
    // another mesh at index 0.
    mesh_ = {};
    mesh.name = std::move(name);
    mesh.Finish();
    return mesh;
}

// The whole name must match, prefix included. The figures return early because they fill a builder
// of their own.
std::optional<Mesh> MakePrimitive(std::string_view name) {
    MeshBuilder b;
    const Mat4 one(1);
    if (name == "primitive/box")
        b.Box(one);
    else if (name == "primitive/plane")
        b.Plane(one, 8);
    else if (name == "primitive/sphere")
        b.Sphere(one, 24, 16);
    else if (name == "primitive/marker_sphere")
        b.Sphere(one, 12, 8);  // a sphere only ever seen small: markers over figures
    else if (name == "primitive/puff")
        b.Sphere(one, 10, 7);  // a soft particle: faceting hides in its fade
    else if (name == "primitive/cylinder")
        b.Cylinder(one, 24);
    else if (name == "primitive/capsule")
        b.Capsule(one, 24);
    else if (name == "primitive/figure")
        return Figure(false);
    else if (name == "primitive/figure_low")
        return Figure(true);
    else
        return std::nullopt;
    return b.Take(std::string(name));
}

}  // namespace stage
