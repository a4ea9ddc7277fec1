/*
 * Links the panel's widgets to the input controller in both directions. Clicks go from the buttons
 * to the controller, while the controller is handed this component as its view, to show, place and
 * enable widgets. Awake must find the scene objects before OnEnable passes them on, since the
 * later methods use the root and the two main buttons without checking them. Showing a unit or
 * tapping a mode button ends by choosing again which mode button is visible. Placement works in
 * canvas units and starts afresh from the unit's point on each call.
 */
#include "helpers/views/player_input_view_helper.h"

#include <algorithm>
#include <cmath>

#include "helpers/audio/game_audio_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_gui_helper.h"
#include "helpers/views/player_input_mode_button_helper.h"
#include "helpers/views/wait_progress_view.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void PlayerInputViewHelper::Describe(::stage::Schema<PlayerInputViewHelper>& schema) {
    schema.Field("inputModeButtons", &PlayerInputViewHelper::inputModeButtons_)
        .Field("waitProgressView", &PlayerInputViewHelper::waitProgressView_)
        .Field("cancelButton", &PlayerInputViewHelper::cancelButton_)
        .Field("confirmButton", &PlayerInputViewHelper::confirmButton_)
        .Field("keepClearOf", &PlayerInputViewHelper::keepClearOf_)
        .Method("EnableConfirm", &PlayerInputViewHelper::EnableConfirm)
        .Method("EnableCancel", &PlayerInputViewHelper::EnableCancel);
}

namespace {
const bool registered = ::stage::RegisterComponent<PlayerInputViewHelper>("PlayerInputViewHelper");
}

// Every required object is checked before the first handler is added, so a wake that throws leaves
// no subscription behind.
void PlayerInputViewHelper::Awake() {
    playerTeamHelper_ = GetComponent<PlayerInputHelper>();
    if (!playerTeamHelper_)
        throw KestraneException("The Player Input View Helper needs a Player Input Helper component.");
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    playerInputViewRoot_ = Owner().FindChild("Root");
    if (!playerInputViewRoot_)
        throw KestraneException("The Root was not found in the Player Input View.");
    // Only the distance from the root's point is kept: widgets authored at x 120 and -120 both
    // store 120. It must be read here, because UpdatePosition later overwrites position.x with a
    // signed value.
    for (::stage::Object* child : playerInputViewRoot_->Children())
        if (auto* rect = child->GetComponent<::stage::ui::RectTransform>())
            sideWidgets_.push_back({rect, std::abs(rect->position.x)});
    if (!cancelButton_)
        throw KestraneException("The Cancel Button has not been assigned.");
    if (!confirmButton_)
        throw KestraneException("The Confirm Button has not been assigned.");
    for (const base::Ref<PlayerInputModeButtonHelper>& button : inputModeButtons_)
        if (button)
            button->OnPlayerInputModeButtonClick.Add(
                *this, [this](PlayerInputModeId mode) { HandleInputModeButtonClick(mode); });
    gameCamera_ = GetStage().FindObjectOfType<::varnholt::core::stage::CameraHelper>(true);
    cancelClick_ = cancelButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCancelButtonClick(); });
    confirmClick_ = confirmButton_->Clicked.Add([this](::stage::ui::Button&) { HandleConfirmButtonClick(); });
    Hide();
}

// The turn controller is handed over twice, once in its own role and once as the source of the
// teams.
void PlayerInputViewHelper::OnEnable() {
    playerInputViewController_.SetPlayerInputViewHelper(this);
    playerInputViewController_.SetPlayerInputHelper(playerTeamHelper_);
    playerInputViewController_.SetTurnControllerHelper(turnControllerHelper_);
    playerInputViewController_.SetTeamsHelper(turnControllerHelper_);
}

void PlayerInputViewHelper::Start() {
    HideTimer();
}

// Hiding deactivates only the root, so the controller goes on receiving the frame time while the
// panel is hidden.
void PlayerInputViewHelper::Update() {
    playerInputViewController_.Update(GetStage().GetClock().DeltaTime());
}

void PlayerInputViewHelper::OnDestroy() {
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
    if (confirmButton_)
        confirmButton_->Clicked.Remove(confirmClick_);
}

// Searches by the mode each button carries, not by its place in the list. The first match wins,
// and null means no button has the mode, which both callers treat as nothing to do.
PlayerInputModeButtonHelper* PlayerInputViewHelper::ButtonOf(PlayerInputModeId mode) const {
    for (const base::Ref<PlayerInputModeButtonHelper>& button : inputModeButtons_)
        if (button && button->GetPlayerInputMode() == mode)
            return button.Get();
    return nullptr;
}

void PlayerInputViewHelper::EnableInputMode(PlayerInputModeId playerInputModeId) {
    if (PlayerInputModeButtonHelper* button = ButtonOf(playerInputModeId))
        button->Enable();
}

void PlayerInputViewHelper::DisableInputMode(PlayerInputModeId playerInputModeId) {
    if (PlayerInputModeButtonHelper* button = ButtonOf(playerInputModeId))
        button->Disable();
}

// Only cancel and confirm are blocked; the mode buttons keep their state.
void PlayerInputViewHelper::FreezeInput() {
    cancelButton_->SetInteractable(false);
    confirmButton_->SetInteractable(false);
}

// Both buttons become interactable whatever their state before the freeze, so an earlier
// Invalidate does not outlast it.
void PlayerInputViewHelper::UnfreezeInput() {
    cancelButton_->SetInteractable(true);
    confirmButton_->SetInteractable(true);
}

// The buttons are refreshed last, since the choice depends on the input mode active once the
// controller has taken the unit.
void PlayerInputViewHelper::Show(base::Ref<IUnitHelper> activeUnit) {
    playerInputViewController_.Init(std::move(activeUnit));
    playerInputViewRoot_->SetActive(true);
    RefreshInputModeButtons();
}

void PlayerInputViewHelper::Hide() {
    playerInputViewController_.Reset();
    playerInputViewRoot_->SetActive(false);
}

// The spinner is moved before it is shown, so it does not appear at its previous place.
void PlayerInputViewHelper::ShowTimer(const Vector3& xyz) {
    if (!waitProgressView_)
        return;
    waitProgressView_->SetPosition(xyz);
    waitProgressView_->Show();
}

void PlayerInputViewHelper::HideTimer() {
    if (waitProgressView_)
        waitProgressView_->Hide();
}

void PlayerInputViewHelper::Validate() {
    confirmButton_->SetInteractable(true);
}

void PlayerInputViewHelper::Invalidate() {
    confirmButton_->SetInteractable(false);
}

void PlayerInputViewHelper::EnableConfirm() {
    confirmButton_->SetInteractable(true);
}

void PlayerInputViewHelper::EnableCancel() {
    cancelButton_->SetInteractable(true);
}

// Projects the unit's point, converts it to canvas units, puts the root there, then limits its
// height and picks a side for the widgets. Without a camera nothing moves; without a usable canvas
// area the root still follows the unit, but the limits and the choice of side are skipped.
void PlayerInputViewHelper::UpdatePosition(const Vector3& activeUnitXYZ) {
    // The game camera registers once the game is built, after this woke.
    if (!gameCamera_)
        gameCamera_ = GetStage().FindObjectOfType<::varnholt::core::stage::CameraHelper>(true);
    const ::stage::Camera* camera = gameCamera_ ? gameCamera_->GetCamera() : nullptr;
    if (!camera)
        return;
    const ::stage::Vec3 screen =
        camera->WorldToScreenPoint({activeUnitXYZ[0], activeUnitXYZ[1], activeUnitXYZ[2]});
    // "Root" is anchored at the canvas's bottom left corner: its position is the point.
    const auto* gui = GetComponentInParent<GameGUIHelper>(true);
    const ::stage::Vec2 point =
        gui ? gui->ScreenToCanvas({screen.x, screen.y}) : ::stage::Vec2{screen.x, screen.y};
    auto* rect = playerInputViewRoot_->GetComponent<::stage::ui::RectTransform>();
    if (!rect)
        return;
    rect->position = point;
    playerInputViewRoot_->GetTransform().SetRotation(::stage::Quat{1, 0, 0, 0});
    // The widgets stand beside the unit, on its right, leaving the ground ahead of it
    // free to tap. They go to its left when that side covers less of the views named
    // in "keepClearOf" (which draw over them) and of the space off screen; and they are
    // kept within the screen's height.
    const ::stage::ui::Rect area =
        gui && gui->GetCanvas() ? gui->GetCanvas()->AreaFor(GetStage().Get<::stage::ui::Ui>().ScreenSize())
                                : ::stage::ui::Rect{};
    if (area.Empty())
        return;
    // How far the widgets reach above and below the root's point. A widget at y 40, 60 high with
    // pivot 0.5, reaches 40 + 30 = 70 above, and -40 + 30 = -10 below, which leaves below at 0.
    // Inactive widgets count too, so the limits do not shift when another mode button appears.
    float above = 0, below = 0;
    for (const SideWidget& widget : sideWidgets_)
        if (widget.rect) {
            const float height = widget.rect->size.y;
            above = std::max(above, widget.rect->position.y + height * (1 - widget.rect->pivot.y));
            below = std::max(below, -widget.rect->position.y + height * widget.rect->pivot.y);
        }
    constexpr float kMargin = 8;  // canvas units between the widgets and the screen's edge
    const float lowest = below + kMargin;
    const float highest = area.Height() - above - kMargin;
    // With 70 above, 30 below and an area 600 high, the root stays between 38 and 522, so a unit
    // at y 580 gives 522. A panel too tall for the area would reverse the bounds, for which
    // std::clamp is undefined, so the root then keeps the unit's height.
    if (lowest <= highest)
        rect->position.y = std::clamp(point.y, lowest, highest);
    // Names that match no child, and views that are inactive or have no rectangle, take no part in
    // the choice.
    std::vector<::stage::ui::Rect> clear;
    if (const ::stage::Object* views = gui ? &gui->Owner() : nullptr)
        for (const std::string& name : keepClearOf_)
            if (const ::stage::Object* view = views->FindChild(name); view && view->ActiveInHierarchy())
                if (const auto* viewRect = view->GetComponent<::stage::ui::RectTransform>())
                    clear.push_back(viewRect->CanvasRect());
    // The root's position counts from the area's lower left corner; adding that corner allows
    // comparison with the area and the views' rectangles.
    const ::stage::Vec2 origin = area.min + rect->position;
    // Sums the widget area lost on one side, 1 for right and -1 for left. A 100 by 60 widget
    // reaching 20 units past the edge adds 20 * 60 = 1200, and a view covering a 30 unit strip of
    // it adds 1800, giving 3000. Ground under two views is counted twice.
    const auto covered = [&](float side) {
        float sum = 0;
        for (const SideWidget& widget : sideWidgets_) {
            // Mode buttons not currently offered must not sway the choice. The widget's own flag
            // is tested, so a hidden root does not make them all drop out.
            if (!widget.rect || !widget.rect->Owner().ActiveSelf())
                continue;
            const ::stage::Vec2 size = widget.rect->size;
            const ::stage::Vec2 centre = origin + ::stage::Vec2{side * widget.x, widget.rect->position.y};
            // The point called centre is where the pivot lies: at x 300, with width 100 and pivot
            // 0.5, the rectangle starts at 250.
            const ::stage::Vec2 min = centre - size * widget.rect->pivot;
            const ::stage::ui::Rect placed{min, min + size};
            const ::stage::ui::Rect shown = placed.Intersect(area);
            const float full = placed.Width() * placed.Height();
            sum += full - (shown.Empty() ? 0.0f : shown.Width() * shown.Height());
            for (const ::stage::ui::Rect& view : clear)
                if (const ::stage::ui::Rect both = placed.Intersect(view); !both.Empty())
                    sum += both.Width() * both.Height();
        }
        return sum;
    };
    // The comparison is strict, so equal sums, such as 0 on both sides, keep the widgets on the
    // right.
    const float side = covered(-1.0f) < covered(1.0f) ? -1.0f : 1.0f;
    for (const SideWidget& widget : sideWidgets_)
        if (widget.rect)
            widget.rect->position.x = side * widget.x;
}

void PlayerInputViewHelper::SetPosition(const Vector3& activeUnitXYZ) {
    UpdatePosition(activeUnitXYZ);
}

// Clears all mode buttons, then offers the one that follows the current mode, wrapping at the end:
// with three buttons, mode 2 leads to (2 + 1) % 3 = 0. A negative mode leaves them all hidden.
void PlayerInputViewHelper::RefreshInputModeButtons() {
    for (const base::Ref<PlayerInputModeButtonHelper>& button : inputModeButtons_)
        if (button) {
            button->Owner().SetActive(false);
            button->Disable();
        }
    const int current = static_cast<int>(playerTeamHelper_->GetActiveInputModeId());
    if (current < 0)
        return;
    const int count = static_cast<int>(inputModeButtons_.size());
    // This also catches an empty list, where the remainder below would divide by zero.
    if (current >= count) {
        Log().Errorf("{}: no mode button for the input mode {}", Owner().Path(), current);
        return;
    }
    const base::Ref<PlayerInputModeButtonHelper>& next = inputModeButtons_[(current + 1) % count];
    if (next) {
        next->Owner().SetActive(true);
        next->Enable();
    }
}

// The controller goes first because the refresh reads the active mode it may have changed. No
// sound is played here, as the mode button has already played its own.
void PlayerInputViewHelper::HandleInputModeButtonClick(PlayerInputModeId inputMode) {
    playerInputViewController_.HandleInputModeButtonClick(inputMode);
    RefreshInputModeButtons();
}

void PlayerInputViewHelper::HandleConfirmButtonClick() {
    playerInputViewController_.HandleConfirmButtonClick();
    GameAudioHelper::PlayButtonTap(GetStage());
}

void PlayerInputViewHelper::HandleCancelButtonClick() {
    playerInputViewController_.HandleCancelButtonClick();
    GameAudioHelper::PlayButtonTap(GetStage());
}

}  // namespace varnholt::kestrane::core::stage_helpers
