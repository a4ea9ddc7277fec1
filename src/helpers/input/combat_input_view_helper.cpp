/*
 * Places, sizes and hides the quad that marks a unit's attack range. Show moves and scales the
 * quad, turns its renderer on and activates the object; Hide reverses the visible part. Both keep
 * shown_ up to date, which is how Start knows whether a Show came before it. The range methods
 * only rescale, so they neither move the quad nor reveal it.
 */
#include "helpers/input/combat_input_view_helper.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/map/map_utils.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Just clear of the ground, so the disc does not flicker through it.
constexpr float kHeightAboveGround = 0.1f;
}  // namespace

void CombatInputViewHelper::Describe(::stage::Schema<CombatInputViewHelper>& schema) {
    schema.Field("quadMeshRenderer", &CombatInputViewHelper::quadMeshRenderer_);
}
const bool registered = ::stage::RegisterComponent<CombatInputViewHelper>("CombatInputViewHelper");

void CombatInputViewHelper::Start() {
    // A Show before the first frame (a view made and shown at once) stands.
    if (!shown_) {
        Hide();
    }
}

void CombatInputViewHelper::Show(base::Ref<IUnitHelper> unit) {
    // This return and the one for a missing weapon leave the view as it was, so a disc already
    // shown stays up.
    if (!Validator::ValidateUnit(unit)) {
        return;
    }
    base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper();
    if (!combat) {
        Log().Errorf("{}: {} has no weapon, so no attack range to show", Owner().Path(), unit->GetName());
        return;
    }
    if (quadMeshRenderer_) {
        const ::stage::Vec3 ground =
            MapUtils::GetPointOnMapAndObstacle(GetStage(), ::stage::ToVec3(unit->GetPosition()), -1, -1);
        quadMeshRenderer_->GetTransform().SetPosition(ground + ::stage::Vec3{0, kHeightAboveGround, 0});
        SetRangeView(combat->GetRange());
        quadMeshRenderer_->SetEnabled(true);
    }
    Owner().SetActive(true);
    shown_ = true;
}

void CombatInputViewHelper::Hide() {
    // This moves the component's own object, whereas Show places the quad itself in world space,
    // so the next Show does not depend on this reset.
    GetTransform().SetPosition({0, 0, 0});
    if (quadMeshRenderer_) {
        quadMeshRenderer_->SetEnabled(false);
    }
    Owner().SetActive(false);
    shown_ = false;
}

void CombatInputViewHelper::ApplyRangeModifier(float range) {
    SetRangeView(range);
}

void CombatInputViewHelper::SetRangeView(float range) {
    if (quadMeshRenderer_) {
        // The range is a radius, so a range of 5 gives a scale of 10. The scale is local: a scaled
        // parent would change the size seen.
        quadMeshRenderer_->GetTransform().SetLocalScale(::stage::Vec3{2 * range});
    }
}

void CombatInputViewHelper::ResetRangeProjectorView(float range) {
    SetRangeView(range);
}

}  // namespace varnholt::kestrane::core::stage_helpers
