/*
 * Turns events of the turn controller, the camera, the flight and the circle into Enable and
 * Disable calls on the button's view. No count of running moves is kept, so the last event decides
 * how the button looks. Each setter unsubscribes from its old peer before storing the new one,
 * which keeps a replaced peer from still switching the button. HandleTurnBegin remembers the human
 * team's helper that ResetCamera later cancels.
 */
#include "core/views/camera_reset_view_controller.h"

#include "core/game_config/player_type_id.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

CameraResetViewController::~CameraResetViewController() {
    Destroy();
}

void CameraResetViewController::ResetCamera() {
    // The helper outlives its own turn, so a click during a computer team's turn still cancels on
    // the last human team. Before the first human turn there is nothing to cancel.
    if (activeHumanTeamTypeHelper)
        activeHumanTeamTypeHelper->SendCancel();
    // Greying comes before the reset: should the camera report completion within Reset(), a later
    // Disable() would leave the button grey.
    Disable();
    if (cameraHelper)
        cameraHelper->Reset();
}

void CameraResetViewController::SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> camera) {
    if (cameraHelper)
        cameraHelper->OnResetComplete().Remove(this, &CameraResetViewController::Enable);
    cameraHelper = camera;
    if (cameraHelper)
        cameraHelper->OnResetComplete().Add(this, &CameraResetViewController::Enable);
}

void CameraResetViewController::SetCameraFlyToHelper(base::Ref<::varnholt::core::ICameraFlyToHelper> flyTo) {
    if (cameraFlyToHelper) {
        cameraFlyToHelper->OnFlyToStart().Remove(this, &CameraResetViewController::Disable);
        cameraFlyToHelper->OnFlyBackComplete().Remove(this, &CameraResetViewController::Enable);
    }
    cameraFlyToHelper = flyTo;
    if (cameraFlyToHelper) {
        cameraFlyToHelper->OnFlyToStart().Add(this, &CameraResetViewController::Disable);
        cameraFlyToHelper->OnFlyBackComplete().Add(this, &CameraResetViewController::Enable);
    }
}

void CameraResetViewController::SetCameraCircleHelper(
    base::Ref<::varnholt::core::ICameraCircleHelper> circle) {
    if (cameraCircleHelper) {
        cameraCircleHelper->OnCircleStart().Remove(this, &CameraResetViewController::Disable);
        cameraCircleHelper->OnCircleComplete().Remove(this, &CameraResetViewController::Enable);
    }
    cameraCircleHelper = circle;
    if (cameraCircleHelper) {
        cameraCircleHelper->OnCircleStart().Add(this, &CameraResetViewController::Disable);
        cameraCircleHelper->OnCircleComplete().Add(this, &CameraResetViewController::Enable);
    }
}

void CameraResetViewController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) {
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Remove(this, &CameraResetViewController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Remove(this, &CameraResetViewController::HandleTurnComplete);
    }
    turnControllerHelper = turns;
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Add(this, &CameraResetViewController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Add(this, &CameraResetViewController::HandleTurnComplete);
    }
}

// Given null, each setter only unsubscribes and clears its peer, so the destructor may call this
// again after an explicit call.
void CameraResetViewController::Destroy() {
    // The controller goes with its component, so nothing of it may stay subscribed:
    // the flights' handlers are taken off too.
    SetTurnControllerHelper(nullptr);
    SetCameraCircleHelper(nullptr);
    SetCameraHelper(nullptr);
    SetCameraFlyToHelper(nullptr);
}

void CameraResetViewController::HandleTurnBegin(const TurnEventArgs& args) {
    base::Ref<ITeamHelper> team = teamsHelper ? teamsHelper->GetTeam(args.ActiveTeamId) : nullptr;
    if (team && team->GetPlayerType() == PlayerTypeId::Human) {
        activeHumanTeamTypeHelper = team->GetHumanTeamHelper();
        // The throw also skips Enable(), so the button stays as it was.
        if (!activeHumanTeamTypeHelper)
            throw KestraneException("The Human Team Helper does not have a Player Team Mode Helper.");
    }
    // Reached for computer teams and for an unknown team as well: every turn begin makes the
    // button live, while only a human team replaces the remembered helper.
    Enable();
}

void CameraResetViewController::HandleTurnComplete(const TurnEventArgs&) {
    Disable();
}

void CameraResetViewController::Enable() {
    if (cameraResetViewHelper)
        cameraResetViewHelper->Enable();
}

void CameraResetViewController::Disable() {
    if (cameraResetViewHelper)
        cameraResetViewHelper->Disable();
}

}  // namespace varnholt::kestrane::core
