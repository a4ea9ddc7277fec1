/*
 * Connects the reset button and the team colour image to the running game. `Awake` takes the turn
 * controller and subscribes to turns and clicks, while `Start` launches a routine that waits for
 * the game camera and then hands the controller its helpers. Clicks go on to the controller; turn
 * starts are handled here and only recolour the image.
 */
#include "helpers/views/camera_reset_view_helper.h"

#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/camera/camera_circle_helper.h"
#include "helpers/camera/camera_fly_to_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_peers.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void CameraResetViewHelper::Describe(::stage::Schema<CameraResetViewHelper>& schema) {
    schema.Field("resetCameraButton", &CameraResetViewHelper::resetCameraButton_)
        .Field("teamIndicatorImage", &CameraResetViewHelper::teamIndicatorImage_)
        .Field("teamColorSet", &CameraResetViewHelper::teamColorSet_);
}

void CameraResetViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameConfigHelper_ = GameConfigHelper::Instance(stage);
    turnControllerHelper_->OnTurnBegin().Add(this, &CameraResetViewHelper::HandleTurnBegin);
    if (resetCameraButton_)
        resetCameraButton_->Clicked.Add(*this, [this](::stage::ui::Button&) { HandleResetButtonClick(); });
}

void CameraResetViewHelper::Start() {
    StartRoutine(WaitForGameCamera());
}

::stage::Routine CameraResetViewHelper::WaitForGameCamera() {
    // The camera may register after this component starts, so the routine waits until the lookup
    // finds one, then looks it up again to hold it.
    co_await ::stage::Until{[this] { return static_cast<bool>(FindGameCamera(GetStage())); }};
    base::Ref<::varnholt::core::ICameraHelper> camera = FindGameCamera(GetStage());
    // The fly-to and circle helpers are looked up from the camera's own component. If the camera
    // is not a stage component the cast gives null, and the controller receives null for both.
    auto* component = dynamic_cast<::stage::Component*>(camera.Get());
    cameraResetViewController_.SetCameraResetViewHelper(this);
    cameraResetViewController_.SetCameraFlyToHelper(
        component ? component->GetComponent<::varnholt::core::ICameraFlyToHelper>() : nullptr);
    cameraResetViewController_.SetCameraCircleHelper(
        component ? component->GetComponent<::varnholt::core::ICameraCircleHelper>() : nullptr);
    cameraResetViewController_.SetCameraHelper(camera);
    // The same object serves as turn controller and as source of teams.
    cameraResetViewController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    cameraResetViewController_.SetTeamsHelper(turnControllerHelper_.Get());
    // Set last, so `IsWired` is true only after the controller has received all its helpers.
    wired_ = true;
}

void CameraResetViewHelper::OnDestroy() {
    cameraResetViewController_.Destroy();
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnBegin().Remove(this, &CameraResetViewHelper::HandleTurnBegin);
}

void CameraResetViewHelper::Enable() {
    if (resetCameraButton_)
        resetCameraButton_->SetInteractable(true);
}

void CameraResetViewHelper::Disable() {
    if (resetCameraButton_)
        resetCameraButton_->SetInteractable(false);
}

void CameraResetViewHelper::HandleResetButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    cameraResetViewController_.ResetCamera();
}

void CameraResetViewHelper::HandleTurnBegin(const TurnEventArgs& args) {
    if (args.ActiveTeamId == -1 || !teamIndicatorImage_)
        return;
    // An AI turn leaves the colour of the last human team. There is no check for the local player,
    // so another human's turn recolours the image too.
    base::Ref<ITeamHelper> team = turnControllerHelper_->GetTeam(args.ActiveTeamId);
    if (!team || team->GetPlayerType() != PlayerTypeId::Human)
        return;
    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    // Four entries per colour set: team 3 of set 1 reads 3 + 4 x 1 = 7, which needs a list of at
    // least eight. A shorter list is logged and the old colour stays.
    const std::size_t index = static_cast<std::size_t>(args.ActiveTeamId + 4 * set);
    if (index >= teamColorSet_.size()) {
        Log().Errorf("The camera reset view has no colour {} for team {} of colour set {}.", index,
                     args.ActiveTeamId, set);
        return;
    }
    teamIndicatorImage_->colour = teamColorSet_[index];
}

namespace {
const bool registered = ::stage::RegisterComponent<CameraResetViewHelper>("CameraResetViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
