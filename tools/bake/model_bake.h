#pragma once
/// Bakes a model source into detail levels: the field is meshed, simplified to each
/// level's triangle budget, lit by occlusion baked from the field, and split by
/// material. The same source always gives the same result.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "model_source.h"
#include "surface_nets.h"

namespace bake {

/// The triangles of one detail level that share a material, with their own vertices.
struct Part {
    /// Index into `BakedModel::materials`.
    int material = 0;
    std::vector<glm::vec3> positions;
    /// Unit normals from the field's gradient, so the blends shade smoothly.
    std::vector<glm::vec3> normals;
    /// Ambient occlusion: 1 open, 0 hidden.
    std::vector<float> occlusion;
    std::vector<std::uint32_t> indices;
};

struct Level {
    std::vector<Part> parts;
    std::size_t TriangleCount() const;
};

struct BakedModel {
    std::string name;
    /// Only the materials some level uses.
    std::vector<Material> materials;
    std::vector<Level> levels;
    std::vector<Node> nodes;
};

/// The mesh of the whole field at the source's sampling step, before simplification.
TriangleMesh MeshModel(const ModelSource& source);

/// Throws `BakeError` when the field has no surface or a level cannot meet its budget.
BakedModel BakeModel(const ModelSource& source, const std::string& name);

}  // namespace bake
