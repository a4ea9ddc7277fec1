#pragma once
/// Draws a model file ("models/rifleman.glb") with its detail levels: one line of scene
/// data gives an object a moulded figure or a prop.
///
/// At wake it makes (or, on a copy, finds again) one child "LOD0", "LOD1", ... per
/// level of the file, each with a `MeshRenderer` of that level, and a `LodGroup` on its
/// own object that switches between them. Each level starts from the file's materials,
/// shared by every object that draws the file; `materials` puts an asset in place of the
/// file's material of a name, and `teamColor` repaints the file's "team" material (one
/// shared copy per colour, so a team's figures still draw together). Replacing one of the
/// materials that far levels merge makes this object draw those levels with every
/// material apart, at a draw call per material.
///
/// `screenHeights` are the levels' thresholds, as `LodGroup` reads them (the share of the
/// view's height, most detailed level first); a level past the end of the list takes 0,
/// drawn however small.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/render/material.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

/// In place of the model's material named `slot`, the asset `material`.
struct MaterialSlot {
    static void Describe(Schema<MaterialSlot>& schema);
    std::string slot;
    std::shared_ptr<Material> material;
};

class MeshModel : public Component {
public:
    static void Describe(Schema<MeshModel>& schema);

    void Awake() override;

    const std::string& ModelName() const { return model_; }
    /// Reads the file and rebuilds the levels; a missing or broken file is logged with
    /// the object's path and the file's name, and draws nothing.
    void SetModel(std::string name);
    const std::optional<Vec4>& TeamColor() const { return teamColor_; }
    /// The "team" material's colour (sRGB), or none for the file's own.
    void SetTeamColor(std::optional<Vec4> color);
    /// In place of the file's material named `slot`, `material` (shared, not copied);
    /// null gives the slot back to the file.
    void SetSlotMaterial(const std::string& slot, std::shared_ptr<Material> material);

    /// The file, or null when none is set or it could not be read.
    const ModelFile* GetModelFile() const { return file_.get(); }
    /// The renderer of `level`, or null when the model has no such level.
    MeshRenderer* LevelRenderer(std::size_t level) const;

    std::vector<float> screenHeights{0.3f, 0.1f};
    bool castShadows = true;

private:
    void Build();
    std::shared_ptr<Material> MaterialFor(int fileMaterial);

    std::string model_;
    std::optional<Vec4> teamColor_;
    std::vector<MaterialSlot> materials_;
    std::shared_ptr<const ModelFile> file_;
    std::vector<base::Ref<MeshRenderer>> renderers_;
};

}  // namespace stage
