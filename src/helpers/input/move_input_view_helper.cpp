#include "helpers/input/move_input_view_helper.h"

#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The view floats above the unit's feet; the projector below it reaches the ground.
constexpr float kHeightAboveUnit = 1.0f;
// The touch area stops short of the drawn range, so a move placed on the ring's edge
// still ends inside it.
constexpr float kTouchAreaShare = 0.85f;
}  // namespace

void MoveInputViewHelper::Describe(::stage::Schema<MoveInputViewHelper>& schema) {
    schema.Field("projector", &MoveInputViewHelper::projector_)
        .Field("playerTouchArea", &MoveInputViewHelper::playerTouchArea_);
}
const bool registered = ::stage::RegisterComponent<MoveInputViewHelper>("MoveInputViewHelper");

void MoveInputViewHelper::Awake() {
    if (playerTouchArea_) {
        startPlayerTouchAreaScale_ = playerTouchArea_->GetTransform().LocalScale();
    }
}

void MoveInputViewHelper::Start() {
    // A Show before the first frame (a view made and shown at once) stands.
    if (!shown_) {
        Hide();
    }
}

void MoveInputViewHelper::Show(base::Ref<IUnitHelper> unit) {
    if (!unit) {
        Log().Errorf("{}: no unit to show the move range of", Owner().Path());
        return;
    }
    base::Ref<IUnitMoveHelper> move = unit->GetMoveHelper();
    if (!move) {
        Log().Errorf("{}: {} has no movement, so no move range to show", Owner().Path(), unit->GetName());
        return;
    }
    GetTransform().SetPosition(::stage::ToVec3(unit->GetPosition()) + ::stage::Vec3{0, kHeightAboveUnit, 0});
    SizeTo(move->GetRange());
    SetShown(true);
}

void MoveInputViewHelper::Hide() {
    GetTransform().SetPosition({0, 0, 0});
    SetShown(false);
}

void MoveInputViewHelper::SetShown(bool shown) {
    if (projector_) {
        projector_->SetActive(shown);
    }
    Owner().SetActive(shown);
    if (playerTouchArea_) {
        playerTouchArea_->SetActive(shown);
    }
    shown_ = shown;
}

void MoveInputViewHelper::SetRangeView(float range) {
    if (projector_) {
        projector_->GetTransform().SetLocalScale(::stage::Vec3{2 * range});
    }
}

void MoveInputViewHelper::ScalePlayerTouchArea(float scale) {
    if (playerTouchArea_) {
        playerTouchArea_->GetTransform().SetLocalScale({kTouchAreaShare * scale,
                                                        kTouchAreaShare * startPlayerTouchAreaScale_.y,
                                                        kTouchAreaShare * scale});
    }
}

void MoveInputViewHelper::ApplyRangeModifier(float range) {
    SizeTo(range);
}

void MoveInputViewHelper::ResetRangeProjectorView(float range) {
    SizeTo(range);
}

void MoveInputViewHelper::SizeTo(float range) {
    SetRangeView(range);
    ScalePlayerTouchArea(2 * range);
}

}  // namespace varnholt::kestrane::core::stage_helpers
