/*
 * Colours a base model and its capture-circle quad by looking up one material for a team and
 * material set and applying it to the object's own renderer. Both views share `TeamMaterialEntry`;
 * when it returns null they log an error and leave the previous look in place. The base model's
 * view reads the material set from the game config itself, while the quad's view is handed it by
 * its caller.
 */
#include "helpers/bases/base_views.h"

#include "helpers/game_config/game_config_helper.h"
#include "stage/navigation/navigation.h"
#include "stage/render/material.h"
#include "stage/render/mesh_model.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

std::shared_ptr<::stage::Material> TeamMaterialEntry(
    const std::shared_ptr<::stage::Material>& neutral,
    const std::vector<std::shared_ptr<::stage::Material>>& table, int teamId, int materialSetId) {
    if (teamId == -1)
        return neutral;
    // The team is checked before the index is built: team 4 of set 0 would otherwise give index 4,
    // which is team 0 of set 1.
    if (teamId < 0 || teamId > 3 || materialSetId < 0)
        return nullptr;
    // Team 2 of set 1 is entry 2 + 1 * 4 = 6. In a table of 8 entries, set 2 would start at index
    // 8, so it yields null.
    const std::size_t index = static_cast<std::size_t>(teamId + materialSetId * 4);
    return index < table.size() ? table[index] : nullptr;
}

void BaseViewHelper::Describe(::stage::Schema<BaseViewHelper>& schema) {
    schema.Field("neutralBaseViewMaterial", &BaseViewHelper::neutralBaseViewMaterial_)
        .Field("baseViewMaterialsAll", &BaseViewHelper::baseViewMaterialsAll_);
}

void BaseViewHelper::UpdateView(int teamId) {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    const int materialSetId = config ? config->GetMaterialSetId() : 0;
    auto material = TeamMaterialEntry(neutralBaseViewMaterial_, baseViewMaterialsAll_, teamId, materialSetId);
    if (!material) {
        Log().Errorf("{}: no base material for team {} of material set {}", Owner().Path(), teamId,
                     materialSetId);
        return;
    }
    // A baked model shows the owner in its team-coloured parts; a plain mesh all over.
    if (auto* model = GetComponent<::stage::MeshModel>())
        model->SetTeamColor(material->color);
    else if (auto* renderer = GetComponent<::stage::MeshRenderer>())
        renderer->SetSharedMaterial(std::move(material));
}

void CaptureAreaViewHelper::Describe(::stage::Schema<CaptureAreaViewHelper>& schema) {
    schema.Field("neutralQuadMaterial", &CaptureAreaViewHelper::neutralQuadMaterial_)
        .Field("quadMaterials", &CaptureAreaViewHelper::quadMaterials_)
        .Field("groundOffset", &CaptureAreaViewHelper::groundOffset_);
}

void CaptureAreaViewHelper::Start() {
    auto* navigation = GetStage().TryGet<::stage::Navigation>();
    if (!navigation || !navigation->HasMesh())
        return;
    const ::stage::Vec3 here = GetTransform().Position();
    // The hit's x and z are taken along with its height, so the quad can also shift sideways.
    // Ground at y 1.0 with an offset of 0.35 puts it at y 1.35; without a hit it stays where it
    // was.
    if (auto hit = navigation->SamplePosition(here, 10.0f))
        GetTransform().SetPosition({hit->position.x, hit->position.y + groundOffset_, hit->position.z});
}

void CaptureAreaViewHelper::UppdateView(int teamId, int materialdSetId) {
    auto* renderer = GetComponent<::stage::MeshRenderer>();
    if (!renderer)
        return;
    if (auto material = TeamMaterialEntry(neutralQuadMaterial_, quadMaterials_, teamId, materialdSetId))
        renderer->SetSharedMaterial(std::move(material));
    else
        Log().Errorf("{}: no capture-area material for team {} of material set {}", Owner().Path(), teamId,
                     materialdSetId);
}

namespace {
const bool registered = ::stage::RegisterComponent<BaseViewHelper>("BaseViewHelper") &&
                        ::stage::RegisterComponent<CaptureAreaViewHelper>("CaptureAreaViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
