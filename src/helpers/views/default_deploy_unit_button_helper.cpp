/*
 * Turns the state of a deploy button into input for its controller and shows the results: prices,
 * the maximum mark, the fading and the invalid position image. `Start` sets the opening look, and
 * `Update` then tracks the press and passes it on with the pointer and the camera each time it
 * runs. The scroll list around the button is blocked while a press lasts.
 */
#include "helpers/views/default_deploy_unit_button_helper.h"

#include <string>

#include "camera/i_camera_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/views/screen_point.h"
#include "stage/input/input.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/scroll_rect.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void DefaultDeployUnitButtonHelper::Describe(::stage::Schema<DefaultDeployUnitButtonHelper>& schema) {
    DescribeButton(schema);
    schema.Field("deployUnitButton", &DefaultDeployUnitButtonHelper::deployUnitButton)
        .Field("maxText", &DefaultDeployUnitButtonHelper::maxText)
        .Field("invalidPositionImage", &DefaultDeployUnitButtonHelper::invalidPositionImage)
        .Field("oilCostText", &DefaultDeployUnitButtonHelper::oilCostText)
        .Field("provisionsCostText", &DefaultDeployUnitButtonHelper::provisionsCostText);
}

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultDeployUnitButtonHelper>("DefaultDeployUnitButtonHelper");
}

void DefaultDeployUnitButtonHelper::Awake() {
    // An override replaces the base version, so the base set-up has to be called by hand.
    DeployUnitButtonHelper::Awake();
    scrollRect_ = GetComponentInParent<::stage::ui::ScrollRect>(true);
}

void DefaultDeployUnitButtonHelper::Start() {
    HandleUnitCountMax(false);
    HideInvalidDeploymentView();
    if (std::optional<std::vector<base::Ref<IResourceCostHelper>>> costs = GetUnitResourceCosts())
        for (const base::Ref<IResourceCostHelper>& cost : *costs) {
            // Resources other than the two named ones get no label and are skipped, as is a price
            // whose text field is not set. If a resource is listed twice, the later value stays.
            if (!cost)
                continue;
            const std::string name = cost->GetResourceName();
            ::stage::ui::Text* label = name == DeployUnitButtonController::kOilResource ? oilCostText.Get()
                                       : name == DeployUnitButtonController::kProvisionsResource
                                           ? provisionsCostText.Get()
                                           : nullptr;
            if (label)
                label->SetText(std::to_string(cost->GetValue()));
        }
}

void DefaultDeployUnitButtonHelper::Update() {
    const bool held = deployUnitButton && deployUnitButton->IsPressed();
    // `pressed_` makes each branch run once per press, not on each update. Being interactable
    // matters only for starting: a press under way lasts until release, even if the button is
    // disabled meanwhile.
    if (held && !pressed_ && deployUnitButton->IsInteractable()) {
        pressed_ = true;
        if (scrollRect_)
            scrollRect_->interactable = false;
    } else if (!held && pressed_) {
        pressed_ = false;
        if (scrollRect_)
            scrollRect_->interactable = true;
    }
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    // Called whether or not the button is pressed, and after the latch is updated, so the
    // controller learns of a press or release in the same update. Without a manager the camera is
    // null.
    deployUnitButtonController_.Update(pressed_, PointerScreenPoint(),
                                       manager ? manager->GetCameraHelper() : nullptr);
}

Vector3 DefaultDeployUnitButtonHelper::PointerScreenPoint() const {
    const std::array<float, 2> screen = GetStage().Get<::stage::Input>().GetPointer().Position();
    return {screen[0], screen[1], 0};
}

void DefaultDeployUnitButtonHelper::Activate() {
    if (deployUnitButton)
        deployUnitButton->SetInteractable(true);
    if (auto* group = GetComponent<::stage::ui::CanvasGroup>())
        group->alpha = 1;
    // `Deactivate` leaves the maximum mark alone, so a mark set before it stays visible until this
    // call clears it.
    HandleUnitCountMax(false);
}

void DefaultDeployUnitButtonHelper::Deactivate() {
    if (deployUnitButton)
        deployUnitButton->SetInteractable(false);
    // The figure and the prices fade with the button, so a kind out of reach reads as such.
    if (auto* group = GetComponent<::stage::ui::CanvasGroup>())
        group->alpha = kDisabledAlpha;
}

void DefaultDeployUnitButtonHelper::HandleUnitCountMax(bool value) {
    if (maxText)
        maxText->SetActive(value);
}

// The image goes to where the pointer is now, not to the position passed in. It is placed once per
// call and does not follow the pointer by itself.
void DefaultDeployUnitButtonHelper::ShowInvalidDeploymentView(const Vector3& /*touchXYZ*/) {
    if (!invalidPositionImage)
        return;
    PlaceAtScreenPoint(*invalidPositionImage, PointerScreenPoint());
    invalidPositionImage->Owner().SetActive(true);
}

void DefaultDeployUnitButtonHelper::HideInvalidDeploymentView() {
    if (invalidPositionImage)
        invalidPositionImage->Owner().SetActive(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
