#pragma once
/// The Move mode's view: the unit's move range drawn on the ground around it (the
/// projector, a ring of unit diameter in its own space) and the touch area whose
/// collider, on the move-area layer, marks where a move may end. Both are children of
/// this component's object, which follows the unit while shown. The move-range powerup
/// resizes them to preview the boosted range.
///
/// Ranges are world units. The projector is scaled to the range's diameter on every
/// axis; the touch area spans 0.85 of the scale it is given across and keeps 0.85 of
/// its authored height. Scene fields: "projector", "playerTouchArea" (objects).
///
/// The view hides itself at its first frame, so author it active.

#include "base/ref.h"
#include "core/input/i_move_input_view_helper.h"
#include "core/input/input_view_controllers.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class MoveInputViewHelper : public ::stage::Component, public IMoveInputViewHelper {
public:
    static void Describe(::stage::Schema<MoveInputViewHelper>& schema);

    void Awake() override;
    void Start() override;

    /// 1 above the unit, sized to its move range. A unit that is gone or cannot move
    /// is logged and shows nothing.
    void Show(base::Ref<IUnitHelper> unit) override;
    /// Back to the world origin, projector, touch area and view inactive.
    void Hide() override;
    /// The projector's local scale: 2 x range on every axis.
    void SetRangeView(float range);
    /// The touch area's local scale: 0.85 x scale across, 0.85 x its authored height.
    void ScalePlayerTouchArea(float scale);
    /// The projector and the touch area sized to the range (a boosted one, while previewed).
    void ApplyRangeModifier(float range);
    /// The same, with the range the preview ends on.
    void ResetRangeProjectorView(float range);
    /// startRange grown by the fraction rangeModifier.
    static float GetScaledProjectorSize(float startRange, float rangeModifier) {
        return startRange * rangeModifier + startRange;
    }

private:
    void SizeTo(float range);
    /// Projector, view and touch area active or not.
    void SetShown(bool shown);

    [[maybe_unused]] MoveInputViewController moveInputViewController_;
    base::Ref<::stage::Object> projector_;
    base::Ref<::stage::Object> playerTouchArea_;
    ::stage::Vec3 startPlayerTouchAreaScale_{1, 1, 1};
    bool shown_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
