/*
 * Chains a circle, a flight and a completion report through event subscriptions. The circle's key
 * event leads to HandleDegreesKey, which stops the circle and starts the flight; the flight's
 * arrival leads to HandleFlyToComplete, which reports the end. Both helpers must be set before
 * StartAnimation for the full move to play.
 */
#include "camera/game_start_camera_animator_controller.h"

namespace varnholt::core {

void GameStartCameraAnimatorController::StartAnimation() {
    // The game starts when the move ends, so a missing part shortens the move rather
    // than holding the game back.
    if (cameraCircleHelper_)
        cameraCircleHelper_->StartCameraCircleAnimation(kRevolutions, kDegreesKey);
    else
        HandleDegreesKey();
}

void GameStartCameraAnimatorController::SetCameraCircleHelper(base::Ref<ICameraCircleHelper> helper) {
    // Wired again before the last move played: the earlier circle must not start a
    // second flight.
    if (cameraCircleHelper_)
        cameraCircleHelper_->OnDegreesKey().Remove(degreesKey_);
    cameraCircleHelper_ = helper;
    if (cameraCircleHelper_)
        degreesKey_ = cameraCircleHelper_->OnDegreesKey().Add(*this, [this] { HandleDegreesKey(); });
}

// Drops the subscription on the earlier helper first, so that its arrival can no longer end this
// animation.
void GameStartCameraAnimatorController::SetCameraFlyToHelper(base::Ref<ICameraFlyToHelper> helper) {
    if (cameraFlyToHelper_)
        cameraFlyToHelper_->OnFlyToComplete().Remove(flyToComplete_);
    cameraFlyToHelper_ = helper;
    if (cameraFlyToHelper_)
        flyToComplete_ = cameraFlyToHelper_->OnFlyToComplete().Add(*this, [this] { HandleFlyToComplete(); });
}

void GameStartCameraAnimatorController::HandleDegreesKey() {
    if (cameraCircleHelper_) {
        // Stopping raises no completion event, so listeners to OnCircleComplete hear nothing from
        // this circle.
        cameraCircleHelper_->StopCameraCircleAnimation();
        cameraCircleHelper_->OnDegreesKey().Remove(degreesKey_);
    }
    // With no end pose or nothing to fly with, the end is reported at once.
    if (!gameStartCameraAnimatorHelper_ || !cameraFlyToHelper_) {
        if (cameraAnimatorHelper_)
            cameraAnimatorHelper_->HandleAnimationComplete();
        return;
    }
    const std::array<float, 3> position = gameStartCameraAnimatorHelper_->GetGameStartCameraPosition();
    const std::array<float, 4> rotation = gameStartCameraAnimatorHelper_->GetGameStartCameraRotation();
    cameraFlyToHelper_->LerpToFOV(kStartFieldOfView);
    // The completion callback stays empty because arrival is taken from OnFlyToComplete.
    cameraFlyToHelper_->StartFlyTo(position, rotation, {}, false);
}

void GameStartCameraAnimatorController::HandleFlyToComplete() {
    // The same helper also flies for combat views; a subscription left in place would report the
    // opening move complete again on a later arrival.
    cameraFlyToHelper_->OnFlyToComplete().Remove(flyToComplete_);
    if (cameraAnimatorHelper_)
        cameraAnimatorHelper_->HandleAnimationComplete();
}

}  // namespace varnholt::core
