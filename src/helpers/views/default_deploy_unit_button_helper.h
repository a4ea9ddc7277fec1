#pragma once
/// The deploy button of one unit kind: the kind's picture, its oil and provisions costs,
/// a "max" label when the team has all the units it may have, and the mark that shows
/// under the pointer while a drag is over a spot where nothing would deploy. Pressing
/// it and dragging onto the map drives the button's controller each frame; while it is
/// held the scrolling list of buttons stands still.
///
/// Scene fields (beside those of every deploy button): "deployUnitButton", "maxText",
/// "invalidPositionImage", "oilCostText", "provisionsCostText".

#include "helpers/views/deploy_unit_button_helper.h"

namespace stage::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class DefaultDeployUnitButtonHelper : public DeployUnitButtonHelper {
public:
    /// The opacity of a greyed-out button (a `CanvasGroup` on its object, when it has one).
    static constexpr float kDisabledAlpha = 0.45f;

    static void Describe(::stage::Schema<DefaultDeployUnitButtonHelper>& schema);

    void Awake() override;
    /// Hides the max label and writes the costs.
    void Start() override;
    void Update() override;

    void Activate() override;
    void Deactivate() override;
    void HandleUnitCountMax(bool value) override;
    void ShowInvalidDeploymentView(const Vector3& touchXYZ) override;
    void HideInvalidDeploymentView() override;
    void UpdateInvalidTouchView(const Vector3& /*xyz*/) {}

    bool IsPressed() const { return pressed_; }

    base::Ref<::stage::ui::Button> deployUnitButton;
    base::Ref<::stage::Object> maxText;
    base::Ref<::stage::ui::RectTransform> invalidPositionImage;
    base::Ref<::stage::ui::Text> oilCostText;
    base::Ref<::stage::ui::Text> provisionsCostText;

private:
    /// The pointer's screen position.
    Vector3 PointerScreenPoint() const;

    bool pressed_ = false;
    base::Ref<::stage::ui::ScrollRect> scrollRect_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
