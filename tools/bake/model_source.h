#pragma once
/// A model source: a figure or prop described as smoothly blended primitives.
///
///     cell 0.02                      # sampling step, metres
///     blend 0.04                     # default blend radius, metres
///     lods 3000 800 250              # triangle budget of each detail level
///     material team 0.2 0.4 0.9 rough 0.3
///     capsule team from 0 0.9 0 to 0 1.3 0 radius 0.2
///     box metal at 0 1 0 size 0.1 0.2 0.6 round 0.02 turn 0 30 0 mirror
///     node muzzle at 0.2 1.3 0.8
///
/// Shapes: sphere (at, radius), capsule (from, to, radius), box (at, size, round),
/// cylinder (from, to, radius, round), torus (at, ring, radius; its axis is y). Every
/// shape takes `turn X Y Z` (degrees, applied z, then x, then y), `scale X Y Z`,
/// `blend B` (how softly it joins what comes before it), `mirror` (a copy with x
/// negated) and `cut` (carves it out of what comes before instead of adding it; its
/// material is then `-`).
///
/// Axes are the stage's: x right, y up, z forward; a figure faces +z and stands on y = 0.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace bake {

enum class Shape { Sphere, Capsule, Box, Cylinder, Torus };

struct Material {
    std::string name;
    /// sRGB colour, 0 to 1.
    glm::vec3 colour{0.8f};
    float roughness = 0.6f;
    float metallic = 0.0f;
    /// Glows by itself (a window's light), as a fraction of its colour.
    float emission = 0.0f;
};

struct Primitive {
    Shape shape = Shape::Sphere;
    /// Index into `ModelSource::materials`; -1 for a cut.
    int material = -1;
    /// Centre (sphere, box, torus) or first end (capsule, cylinder).
    glm::vec3 a{0.0f};
    /// Second end (capsule, cylinder).
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    /// Torus: distance from its centre to the middle of its tube.
    float ring = 0.0f;
    /// Box: half its size.
    glm::vec3 half{0.0f};
    float round = 0.0f;
    /// World to the shape's own axes (rotation only), and its scale in those axes.
    glm::mat3 toLocal{1.0f};
    glm::vec3 scale{1.0f};
    float blend = 0.0f;
    bool cut = false;
    int line = 0;
};

struct Node {
    std::string name;
    glm::vec3 position{0.0f};
};

struct ModelSource {
    std::string file;
    float cell = 0.02f;
    std::vector<int> budgets{3000, 800, 250};
    /// Darkens what is near the ground plane y = 0 when baking occlusion.
    bool ground = true;
    std::vector<Material> materials;
    std::vector<Primitive> primitives;
    std::vector<Node> nodes;
};

/// The slots every model may use without defining them.
std::vector<Material> DefaultMaterials();

/// Throws `BakeError` naming the file and line of the first fault.
ModelSource ParseModel(std::string_view file, std::string_view text);

}  // namespace bake
