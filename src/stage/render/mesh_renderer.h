#pragma once
/// Draws a mesh on its object with one material per submesh, on the object's layer.
///
/// Materials are shared assets: `SharedMaterial` gives and `SetSharedMaterial` puts the
/// asset itself, so changing it changes every renderer that shares it. `MaterialAt`
/// gives this renderer's own copy, made on first use, for changes meant for it alone
/// (a team colour, a fade).
///
/// `fade` from 1 (solid) to 0 (gone) hides the renderer by screen-door dithering, which
/// keeps depth sorting right without blending.

#include <memory>
#include <string>
#include <vector>

#include <cstdint>
#include <optional>

#include "stage/render/material.h"
#include "stage/render/mesh.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

struct DrawList;
struct SceneRenderers;
struct ShadowSetup;
struct View;
DrawList PlanView(const View& view, const SceneRenderers& scene, const std::optional<ShadowSetup>& shadow);

class MeshRenderer : public Component {
public:
    static void Describe(Schema<MeshRenderer>& schema);

    void Awake() override;

    /// The mesh name ("primitive/box", "models/tank.gltf"); the mesh is read at wake or
    /// here, and a missing one is logged with the file's name.
    const std::string& MeshName() const { return meshName_; }
    void SetMesh(std::string name);
    /// The mesh; null when none is set or it could not be read.
    const Mesh* GetMesh() const { return mesh_.get(); }

    std::size_t MaterialCount() const { return materials_.size(); }
    const std::shared_ptr<Material>& SharedMaterial(std::size_t index = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, std::size_t index = 0);
    /// This renderer's own copy of material `index` (made from the shared one on first use).
    Material& MaterialAt(std::size_t index = 0);
    /// Whether material `index` is this renderer's own copy.
    bool OwnsMaterial(std::size_t index = 0) const;

    bool castShadows = true;
    float fade = 1;

    /// The mesh's bounds in world space (empty at the object's position without a mesh);
    /// worked out again only when the object has moved or the mesh changed.
    Bounds WorldBounds() const;

private:
    friend DrawList PlanView(const View&, const SceneRenderers&, const std::optional<ShadowSetup>&);

    void Load();

    struct BoundsCache {
        Mat4 world{0};
        const Mesh* mesh = nullptr;
        Bounds bounds;
    };
    mutable BoundsCache boundsCache_;
    /// The plan that hid this renderer for another detail level, and the one that drew
    /// it at its group's coarsest level, without a shadow (see `PlanView`).
    mutable std::uint64_t hiddenInPlan_ = 0;
    mutable std::uint64_t shadowlessInPlan_ = 0;

    std::string meshName_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace stage
