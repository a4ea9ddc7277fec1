/*
 * Resolves a mesh name through the MeshLibrary and keeps a material list beside it. owned_ runs
 * parallel to materials_ and marks the entries that MaterialAt has cloned; SetSharedMaterial
 * clears the mark again.
 */
#include "stage/render/mesh_renderer.h"

#include "base/log.h"
#include "stage/render/mesh_library.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Field("mesh", &MeshRenderer::meshName_)
        .Field("materials", &MeshRenderer::materials_)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("fade", &MeshRenderer::fade);
}
const bool registered = RegisterComponent<MeshRenderer>("MeshRenderer");

void MeshRenderer::Awake() {
    Load();
}

void MeshRenderer::SetMesh(std::string name) {
    meshName_ = std::move(name);
    Load();
}

void MeshRenderer::Load() {
    // The schema fills materials_ but not owned_, so the lengths are matched here and before each
    // write to owned_.
    owned_.resize(materials_.size(), false);
    // Dropped before the read, so a failure leaves no mesh rather than the previous one.
    mesh_.reset();
    if (meshName_.empty())
        return;
    try {
        mesh_ = GetStage().Get<MeshLibrary>().Get(meshName_);
    } catch (const std::exception& e) {
        Log().Error(Owner().Path() + ": " + e.what());
    }
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial(std::size_t index) const {
    // Static, so the reference returned for an index out of range stays valid.
    static const std::shared_ptr<Material> none;
    return index < materials_.size() ? materials_[index] : none;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, std::size_t index) {
    if (index >= materials_.size()) {
        // Setting index 3 on a list of one leaves entries 1 and 2 null.
        materials_.resize(index + 1);
        owned_.resize(index + 1, false);
    }
    owned_.resize(materials_.size(), false);
    materials_[index] = std::move(material);
    owned_[index] = false;
}

Material& MeshRenderer::MaterialAt(std::size_t index) {
    if (index >= materials_.size())
        materials_.resize(index + 1);
    owned_.resize(materials_.size(), false);
    // The copy takes the shared material's place in the list, so SharedMaterial returns it from
    // then on. An empty entry gets a default Material.
    if (!owned_[index]) {
        materials_[index] = materials_[index] ? materials_[index]->Clone() : std::make_shared<Material>();
        owned_[index] = true;
    }
    return *materials_[index];
}

bool MeshRenderer::OwnsMaterial(std::size_t index) const {
    return index < owned_.size() && owned_[index];
}

Bounds MeshRenderer::WorldBounds() const {
    const Mat4& world = GetTransform().LocalToWorld();
    if (!mesh_) {
        const Vec3 at(world[3]);
        return {at, at};
    }
    // The cached mesh starts as null and mesh_ is set here, so the first call always computes.
    if (boundsCache_.mesh != mesh_.get() || boundsCache_.world != world)
        boundsCache_ = {world, mesh_.get(), mesh_->bounds.Transformed(world)};
    return boundsCache_.bounds;
}

}  // namespace stage
