#pragma once
/// The looks of a base in its owner's colour: the base model (`BaseViewHelper`, on an
/// object with a baked model, whose team-coloured parts take the material's colour, or
/// with a plain mesh renderer) and the flat marking of the
/// capture circle on the ground (`CaptureAreaViewHelper`, on a quad). Each holds its
/// materials as scene fields: one neutral material and four per material set, in
/// team order.

#include <memory>
#include <vector>

#include "core/bases/i_capture_area_view_helper.h"
#include "core/bases/i_team_base_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Material;
}

namespace varnholt::kestrane::core::stage_helpers {

class BaseViewHelper : public ::stage::Component, public ITeamBaseViewHelper {
public:
    static void Describe(::stage::Schema<BaseViewHelper>& schema);
    /// teamId -1 shows the neutral look; the set is the configured material set.
    void UpdateView(int teamId) override;

private:
    std::shared_ptr<::stage::Material> neutralBaseViewMaterial_;
    std::vector<std::shared_ptr<::stage::Material>> baseViewMaterialsAll_;
};

class CaptureAreaViewHelper : public ::stage::Component, public ICaptureAreaViewHelper {
public:
    static void Describe(::stage::Schema<CaptureAreaViewHelper>& schema);
    /// The marking rests on the walkable ground, a little above it, once placed.
    void Start() override;
    void UppdateView(int teamId, int materialdSetId) override;

private:
    std::shared_ptr<::stage::Material> neutralQuadMaterial_;
    std::vector<std::shared_ptr<::stage::Material>> quadMaterials_;
    float groundOffset_ = 0.35f;
};

/// The material of `teamId` (-1 neutral) of `materialSetId` from a table of four per
/// set, or null for a team or set the table does not hold.
std::shared_ptr<::stage::Material> TeamMaterialEntry(
    const std::shared_ptr<::stage::Material>& neutral,
    const std::vector<std::shared_ptr<::stage::Material>>& table, int teamId, int materialSetId);

}  // namespace varnholt::kestrane::core::stage_helpers
