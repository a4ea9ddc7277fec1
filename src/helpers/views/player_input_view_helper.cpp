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
        .Method("EnableConfirm", &PlayerInputViewHelper::EnableConfirm)
        .Method("EnableCancel", &PlayerInputViewHelper::EnableCancel);
}

namespace {
const bool registered = ::stage::RegisterComponent<PlayerInputViewHelper>("PlayerInputViewHelper");
}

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

void PlayerInputViewHelper::OnEnable() {
    playerInputViewController_.SetPlayerInputViewHelper(this);
    playerInputViewController_.SetPlayerInputHelper(playerTeamHelper_);
    playerInputViewController_.SetTurnControllerHelper(turnControllerHelper_);
    playerInputViewController_.SetTeamsHelper(turnControllerHelper_);
}

void PlayerInputViewHelper::Start() {
    HideTimer();
}

void PlayerInputViewHelper::Update() {
    playerInputViewController_.Update(GetStage().GetClock().DeltaTime());
}

void PlayerInputViewHelper::OnDestroy() {
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
    if (confirmButton_)
        confirmButton_->Clicked.Remove(confirmClick_);
}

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

void PlayerInputViewHelper::FreezeInput() {
    cancelButton_->SetInteractable(false);
    confirmButton_->SetInteractable(false);
}

void PlayerInputViewHelper::UnfreezeInput() {
    cancelButton_->SetInteractable(true);
    confirmButton_->SetInteractable(true);
}

void PlayerInputViewHelper::Show(base::Ref<IUnitHelper> activeUnit) {
    playerInputViewController_.Init(std::move(activeUnit));
    playerInputViewRoot_->SetActive(true);
    RefreshInputModeButtons();
}

void PlayerInputViewHelper::Hide() {
    playerInputViewController_.Reset();
    playerInputViewRoot_->SetActive(false);
}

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
    if (auto* rect = playerInputViewRoot_->GetComponent<::stage::ui::RectTransform>())
        rect->position = point;
    playerInputViewRoot_->GetTransform().SetRotation(::stage::Quat{1, 0, 0, 0});
    // The widgets stand beside the unit, on its right, leaving the ground ahead of it
    // free to tap; near the right edge of the screen they go to its left.
    float reach = 0;
    for (const SideWidget& widget : sideWidgets_)
        reach = std::max(reach, widget.x + widget.rect->size.x * 0.5f);
    const float width =
        gui && gui->GetCanvas()
            ? gui->GetCanvas()->AreaFor(GetStage().Get<::stage::ui::Ui>().ScreenSize()).Width()
            : 0.0f;
    const float side = width > 0 && point.x + reach > width ? -1.0f : 1.0f;
    for (const SideWidget& widget : sideWidgets_)
        if (widget.rect)
            widget.rect->position.x = side * widget.x;
}

void PlayerInputViewHelper::SetPosition(const Vector3& activeUnitXYZ) {
    UpdatePosition(activeUnitXYZ);
}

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
