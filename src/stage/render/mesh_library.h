#pragma once
/// The stage's meshes by name, each read once and shared: "primitive/KIND" are made in
/// code (see `primitives.h`), other names are glTF files under the content root
/// ("models/tank.gltf" or ".glb"), their meshes merged into one with a submesh for each
/// primitive. Works without a drawing context: culling and tools measure meshes headless.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "stage/render/mesh.h"
#include "stage/world/stage.h"

namespace stage {

class MeshLibrary : public Module {
public:
    explicit MeshLibrary(Stage& stage) : stage_(stage) {}

    /// The mesh of `name`; throws `RenderError` naming the file when it is missing or
    /// cannot be read (and asks again next time, so a fixed file is picked up).
    std::shared_ptr<const Mesh> Get(std::string_view name);
    /// Adds or replaces a mesh made by code under `name`.
    void Add(std::string name, Mesh mesh);
    /// Adds a mesh made by code under a new name that starts with `prefix`; returns the name.
    std::string AddGenerated(const std::string& prefix, Mesh mesh);

private:
    Stage& stage_;
    std::shared_ptr<const Mesh> Keep(std::string name, Mesh mesh);

    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::uint64_t nextSerial_ = 1;
};

/// Reads the meshes of a glTF file (converted to left-handed space) into one mesh;
/// throws `RenderError` starting with `shownName` on any fault.
Mesh ReadGltf(const std::filesystem::path& file, const std::string& shownName);

}  // namespace stage
