#pragma once
/// The state of the running game as every other part sees it: running or not, game
/// time, the game mode, start, end and the outcome of a revival offer.

#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

class IGameModeHelper;

class IGameControllerHelper {
public:
    virtual ~IGameControllerHelper() = default;
    virtual void Enable() = 0;
    /// Chooses the game mode.
    virtual void Initialise() = 0;
    virtual bool IsInDebugMode() = 0;
    /// Always true in the scenario editor.
    virtual bool GetGameIsRunning() = 0;
    /// Game seconds since the start.
    virtual float GetGameTime() = 0;
    virtual void HandleGameStart() = 0;
    virtual void HandleGameEnded() = 0;
    /// False ends the game; true changes nothing.
    virtual void VerifyGameRevivalResult(bool result) = 0;
    /// The configured game mode.
    virtual GameModeId GetGameMode() = 0;
    /// The mode of the running game; empty until one is chosen.
    virtual base::Ref<IGameModeHelper> GetGameModeHelper() = 0;
    virtual GameStartedHandler& OnGameStarted() = 0;
    virtual GameEndedEventHandler& OnGameEnded() = 0;
};

}  // namespace varnholt::kestrane::core
