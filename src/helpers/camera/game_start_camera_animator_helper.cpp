/*
 * Connects the controller of the opening move to the game camera. OnEnable gives the controller
 * this object, Initialise finds the camera and passes on its circle and fly-to, and StartAnimation
 * sets the move going. The two getters read the camera that Initialise found, so until then they
 * give the origin and no rotation.
 */
#include "helpers/camera/game_start_camera_animator_helper.h"

#include "helpers/camera/camera_circle_helper.h"
#include "helpers/camera/camera_fly_to_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::core::stage {

namespace {
const bool registered =
    ::stage::RegisterComponent<GameStartCameraAnimatorHelper>("GameStartCameraAnimatorHelper");
}

void GameStartCameraAnimatorHelper::Describe(::stage::Schema<GameStartCameraAnimatorHelper>& /*schema*/) {}

void GameStartCameraAnimatorHelper::OnEnable() {
    // The same object goes in twice because it fills two roles, one for each of its base classes.
    gameStartCameraAnimatorController_.SetCameraAnimatorHelper(this);
    gameStartCameraAnimatorController_.SetGameStartAnimatorHelper(this);
}

void GameStartCameraAnimatorHelper::Initialise() {
    namespace helpers = ::varnholt::kestrane::core::stage_helpers;
    const auto* reg = helpers::ReferenceRegisterHelper::Instance(GetStage());
    // The register's camera comes first; the stage is searched only when there is no register or
    // it holds no camera.
    gameCamera_ = reg ? reg->GetGameCameraHelper() : nullptr;
    if (!gameCamera_)
        gameCamera_ = GetStage().FindObjectOfType<CameraHelper>();
    // Without a game camera (a headless arena of the tests) the move ends at once.
    gameStartCameraAnimatorController_.SetCameraCircleHelper(
        gameCamera_ ? gameCamera_->GetComponent<CameraCircleHelper>() : nullptr);
    gameStartCameraAnimatorController_.SetCameraFlyToHelper(
        gameCamera_ ? gameCamera_->GetComponent<CameraFlyToHelper>() : nullptr);
}

void GameStartCameraAnimatorHelper::StartAnimation() {
    gameStartCameraAnimatorController_.StartAnimation();
}

std::array<float, 3> GameStartCameraAnimatorHelper::GetGameStartCameraPosition() {
    return gameCamera_ ? gameCamera_->GetCameraStartPosition() : std::array<float, 3>{0, 0, 0};
}

std::array<float, 4> GameStartCameraAnimatorHelper::GetGameStartCameraRotation() {
    if (!gameCamera_)
        return {0, 0, 0, 1};
    // The start angles are Euler angles and have to be converted; the result has w last, which is
    // why no rotation is {0, 0, 0, 1} above.
    const ::stage::Quat q = ::stage::FromEuler(::stage::ToVec3(gameCamera_->GetCameraStartAngles()));
    return {q.x, q.y, q.z, q.w};
}

}  // namespace varnholt::core::stage
