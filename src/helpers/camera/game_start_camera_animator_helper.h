#pragma once
/// The opening camera move of a game (`GameStartCameraAnimatorController`): after
/// each build the game manager has it take the game camera's circle and fly-to
/// (`Initialise`), starts it and starts the game when it completes. The move ends in
/// the game camera's start pose. It lives with the game manager, not on the camera.

#include "base/ref.h"
#include "camera/game_start_camera_animator_controller.h"
#include "camera/i_game_start_camera_animator_helper.h"
#include "helpers/camera/camera_animator_helper.h"
#include "stage/world/schema.h"

namespace varnholt::core::stage {

class CameraHelper;

class GameStartCameraAnimatorHelper : public CameraAnimatorHelper, public IGameStartCameraAnimatorHelper {
public:
    static void Describe(::stage::Schema<GameStartCameraAnimatorHelper>& schema);

    void OnEnable() override;

    /// Finds the game camera and wires the move to its circle and fly-to.
    void Initialise();
    void StartAnimation() override;

    std::array<float, 3> GetGameStartCameraPosition() override;
    std::array<float, 4> GetGameStartCameraRotation() override;

private:
    GameStartCameraAnimatorController gameStartCameraAnimatorController_;
    base::Ref<CameraHelper> gameCamera_;
};

}  // namespace varnholt::core::stage
