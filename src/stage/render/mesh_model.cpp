/*
 * Turns a model name and its overrides into child objects that draw it. Awake and each setter end
 * in Build, which fetches the file from the MeshLibrary, fits out one child per level and refills
 * the LodGroup. MaterialFor picks each submesh's material from file_, so file_ must be set before
 * it is called.
 */
#include "stage/render/mesh_model.h"

#include "base/log.h"
#include "stage/render/lod_group.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

void MaterialSlot::Describe(Schema<MaterialSlot>& schema) {
    schema.Field("slot", &MaterialSlot::slot).Field("material", &MaterialSlot::material);
}

// file_ and renderers_ stay out of the schema because Build derives them from these fields.
void MeshModel::Describe(Schema<MeshModel>& schema) {
    schema.Field("model", &MeshModel::model_)
        .Field("teamColor", &MeshModel::teamColor_)
        .Field("materials", &MeshModel::materials_)
        .Field("screenHeights", &MeshModel::screenHeights)
        .Field("castShadows", &MeshModel::castShadows);
}
const bool registered = RegisterComponent<MeshModel>("MeshModel");

void MeshModel::Awake() {
    Build();
}

void MeshModel::SetModel(std::string name) {
    model_ = std::move(name);
    Build();
}

void MeshModel::SetTeamColor(std::optional<Vec4> color) {
    teamColor_ = color;
    Build();
}

void MeshModel::SetSlotMaterial(const std::string& slot, std::shared_ptr<Material> material) {
    // The old entry goes first, since MaterialFor takes the first match and would otherwise keep
    // returning it.
    std::erase_if(materials_, [&slot](const MaterialSlot& s) { return s.slot == slot; });
    if (material)
        materials_.push_back({slot, std::move(material)});
    Build();
}

MeshRenderer* MeshModel::LevelRenderer(std::size_t level) const {
    return level < renderers_.size() && renderers_[level] ? renderers_[level].Get() : nullptr;
}

// A slot override beats the team colour: with "team" replaced by an asset, teamColor_ has no
// effect on it. An index of -1 gives null. Needs file_ to be set.
std::shared_ptr<Material> MeshModel::MaterialFor(int fileMaterial) {
    if (fileMaterial < 0)
        return nullptr;
    const std::string& name = file_->materialNames[fileMaterial];
    for (const MaterialSlot& slot : materials_)
        if (slot.slot == name && slot.material)
            return slot.material;
    const std::shared_ptr<Material>& shared = file_->materials[fileMaterial];
    if (teamColor_ && name == "team")
        return GetStage().Get<MeshLibrary>().Tinted(shared, *teamColor_);
    return shared;
}

void MeshModel::Build() {
    // Cleared first, so a failed read leaves no file: levels becomes 0, old children are switched
    // off and the LodGroup ends up empty.
    file_.reset();
    renderers_.clear();
    if (!model_.empty()) {
        try {
            file_ = GetStage().Get<MeshLibrary>().GetModel(model_);
        } catch (const std::exception& e) {
            Log().Error(Owner().Path() + ": " + e.what());
        }
    }
    const std::size_t levels = file_ ? file_->levels.size() : 0;
    // Children of a copy are found again by name rather than made twice.
    for (std::size_t i = 0;; ++i) {
        const std::string name = "LOD" + std::to_string(i);
        Object* child = Owner().FindChild(name);
        // Runs past the last level until a name is missing. Going from three levels to one reuses
        // LOD0, switches off LOD1 and LOD2, and stops at LOD3.
        if (i >= levels) {
            if (!child)
                break;
            child->SetActive(false);  // left by an earlier model with more levels
            continue;
        }
        if (!child)
            child = &GetStage().CreateObject(name, Owner());
        child->SetLayer(Owner().Layer());
        child->SetActive(true);
        MeshRenderer* renderer = child->GetComponent<MeshRenderer>();
        if (!renderer)
            renderer = &child->AddComponent<MeshRenderer>();
        // A level that merges a material this object replaces draws it apart instead.
        const ModelFile::Level& chosen = file_->levels[i];
        bool replacesMerged = false;
        for (const MaterialSlot& slot : materials_)
            for (std::size_t m = 0; m < file_->materialNames.size(); ++m)
                replacesMerged =
                    replacesMerged || (file_->materialNames[m] == slot.slot && file_->mergedInto[m] >= 0);
        const ModelFile::LevelMesh& level =
            replacesMerged && chosen.apart ? *chosen.apart : static_cast<const ModelFile::LevelMesh&>(chosen);
        renderer->SetMesh(level.meshName);
        renderer->castShadows = castShadows;
        // This also drops any copy a reused renderer made through MaterialAt, so changes to such a
        // copy do not survive a rebuild.
        for (std::size_t s = 0; s < level.submeshMaterials.size(); ++s)
            renderer->SetSharedMaterial(MaterialFor(level.submeshMaterials[s]), s);
        renderers_.emplace_back(renderer);
    }
    LodGroup* group = Owner().GetComponent<LodGroup>();
    if (!group)
        group = &Owner().AddComponent<LodGroup>();
    group->levels.clear();
    // With heights {0.3, 0.1} and three levels, the thresholds are 0.3, 0.1 and 0.
    for (std::size_t i = 0; i < renderers_.size(); ++i)
        group->levels.push_back({i < screenHeights.size() ? screenHeights[i] : 0.0f, {renderers_[i]}});
}

}  // namespace stage
