#pragma once
/// The stage's meshes and models by name, each read once and shared.
///
/// Mesh names: "primitive/KIND" are made in code (see `primitives.h`); a glTF file under
/// the content root ("models/tank.glb" or ".gltf") gives its most detailed level, and
/// "models/tank.glb#lod1" its level 1 ("#lod1-apart" without merged materials, below). A model's levels are
/// its meshes named "LOD0", "LOD1", ... or ending in "_lod0", "_lod1", ... (as the bake tool writes them); a
/// file without such names is one level holding all its meshes. Each level has a submesh for each glTF
/// material its primitives use, in the order of the file's materials.
///
/// Past the first level, which is seen only from afar, a model's plain materials (all
/// but "team", the glowing and the see-through) are drawn as two: "*paint" and "*metal",
/// white, with the mean finish of their members and each member's colour in its
/// vertices. A far figure then costs three draw calls instead of one per material.
///
/// Works without a drawing context: culling and tools measure meshes headless.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/render/material.h"
#include "stage/render/mesh.h"
#include "stage/world/stage.h"

namespace stage {

/// A glTF file read into the stage: its detail levels and its materials, shared by
/// every renderer that draws it.
struct ModelFile {
    struct LevelMesh {
        std::shared_ptr<const Mesh> mesh;
        /// The library's name for the mesh ("models/tank.glb#lod1").
        std::string meshName;
        /// For each submesh, its index into `materials`; -1 for a primitive without one.
        std::vector<int> submeshMaterials;
    };
    struct Level : LevelMesh {
        /// The level with every material apart ("models/tank.glb#lod1-apart"), for a
        /// renderer that replaces a merged material; none where nothing is merged.
        std::optional<LevelMesh> apart;
    };
    std::string name;
    /// Most detailed first.
    std::vector<Level> levels;
    /// The file's materials in its order, read into ours.
    std::vector<std::shared_ptr<Material>> materials;
    /// Their names in the file ("team", "skin"), then "*paint" and "*metal" for the far
    /// levels' merged ones: a scene overrides a material by name.
    std::vector<std::string> materialNames;
    /// For each material, the merged one that stands for it past the first level, or -1.
    std::vector<int> mergedInto;
};

class MeshLibrary : public Module {
public:
    explicit MeshLibrary(Stage& stage) : stage_(stage) {}

    /// The mesh of `name`; throws `RenderError` naming the file when it is missing or
    /// cannot be read, or when the level asked for is not in it (and asks again next
    /// time, so a fixed file is picked up).
    std::shared_ptr<const Mesh> Get(std::string_view name);
    /// The model file `name` ("models/tank.glb"); throws as `Get` does.
    std::shared_ptr<const ModelFile> GetModel(std::string_view name);
    /// Adds or replaces a mesh made by code under `name`.
    void Add(std::string name, Mesh mesh);
    /// Adds a mesh made by code under a new name that starts with `prefix`; returns the name.
    std::string AddGenerated(const std::string& prefix, Mesh mesh);
    /// Lets go of a mesh made by code, when what made it is gone; renderers that hold it
    /// keep drawing it until they change.
    void Remove(std::string_view name);

    /// A copy of `material` in `color` (sRGB), one per material and colour, so that every
    /// renderer of one team shares it and draws in one batch with the others.
    std::shared_ptr<Material> Tinted(const std::shared_ptr<Material>& material, Vec4 color);

private:
    Stage& stage_;
    std::shared_ptr<const Mesh> Keep(std::string name, Mesh mesh);

    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<const ModelFile>, std::less<>> models_;
    struct Tint {
        std::shared_ptr<Material> source;  // held so that its address is not reused
        std::shared_ptr<Material> tinted;
    };
    std::map<std::pair<const Material*, std::array<float, 4>>, Tint> tinted_;
    std::uint64_t nextSerial_ = 1;
};

/// Reads a glTF file into the stage's space: glTF is right-handed with a model's front
/// along +z, ours is left-handed with the front along +z too, so x is negated (which
/// keeps each face's winding as seen). COLOR_0 is the baked occlusion (its grey level).
/// Throws `RenderError` starting with `shownName` on any fault. The levels' meshes are
/// named `shownName`, then `shownName#lod1`, ...; they have no serial yet.
ModelFile ReadGltf(const std::filesystem::path& file, const std::string& shownName);

}  // namespace stage
