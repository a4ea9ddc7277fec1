#pragma once
/// Between the player's camera gestures and the orbit, zoom and pan camera: it passes
/// the gestures on, and switches the gestures on when the game starts.

#include <array>

#include "base/event.h"
#include "base/ref.h"
#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "core/game_controller/game_event_args.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/input/i_player_camera_input_helper.h"

namespace varnholt::kestrane::core {

class PlayerCameraInputController {
public:
    PlayerCameraInputController() = default;
    PlayerCameraInputController(const PlayerCameraInputController&) = delete;
    PlayerCameraInputController& operator=(const PlayerCameraInputController&) = delete;
    ~PlayerCameraInputController() { HandleDisable(); }

    void DoOrbit(float deltaX, float deltaY);
    void DoZoom(float deltaZoomDistance);
    void DoPan(const std::array<float, 3>& startTargetPosition, float deltaX, float deltaZ);

    void SetPlayerCameraInputHelper(base::Ref<IPlayerCameraInputHelper> value) {
        playerCameraInputHelper_ = std::move(value);
    }
    void SetCameraOrbitZoomPanHelper(base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper> value) {
        cameraOrbitZoomPanHelper_ = std::move(value);
    }
    /// Stores it and subscribes its OnGameStarted (in place of an earlier one).
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> value);
    /// Unsubscribes OnGameStarted.
    void HandleDisable();

private:
    void HandleGameStarted(const GameEventArgs& args);

    base::Ref<IPlayerCameraInputHelper> playerCameraInputHelper_;
    base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper> cameraOrbitZoomPanHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
    base::HandlerId gameStarted_{};
};

}  // namespace varnholt::kestrane::core
