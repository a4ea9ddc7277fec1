#pragma once
/// The game state on the stage: owns the engine-free `GameController`, keeps its game
/// clock running each frame, raises `OnGameStarted` and `OnGameEnded` with the game's
/// id and the configured campaign and mission, and tells the player's profile that the
/// game has ended. The game modes are components below its object; the one whose mode
/// the configuration names becomes the active mode when `Initialise` is called.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_controller.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IUserDataHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class GameModeHelper;
class TurnControllerHelper;

class GameControllerHelper : public ::stage::Component, public IGameControllerHelper {
public:
    static void Describe(::stage::Schema<GameControllerHelper>& schema);

    /// Raises "No Game Mode Controller Helpers were found in the scene." without a
    /// game-mode component below its object.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool IsRunning() const { return gameController_.GetGameIsRunning(); }
    float GameTimeSeconds() const { return gameController_.GetGameTimeSeconds(); }
    void StartGame() { gameController_.StartGame(); }
    void QuitGame() { gameController_.QuitGame(); }
    /// The active mode takes out the teams that have lost, then the end is checked;
    /// without an active mode nothing happens.
    void CheckForGameEnd();
    /// A unit has been destroyed: the same check.
    void HandleUnitDestroyed() { gameController_.HandleUnitDestroyed(); }
    const std::string& GetCurrentGameId() const { return currentGameId_; }
    GameController& GetGameController() { return gameController_; }

    void Enable() override { SetEnabled(true); }
    void Initialise() override { gameController_.Initialise(); }
    bool IsInDebugMode() override { return debugMode_; }
    bool GetGameIsRunning() override;
    float GetGameTime() override { return gameController_.GetGameTimeSeconds(); }
    /// A new game id, then OnGameStarted.
    void HandleGameStart() override;
    /// OnGameEnded, then the profile hears that the game has ended.
    void HandleGameEnded() override;
    void VerifyGameRevivalResult(bool result) override { gameController_.VerifyGameRevivalResult(result); }
    GameModeId GetGameMode() override;
    base::Ref<IGameModeHelper> GetGameModeHelper() override {
        return gameController_.GetActiveGameModeController();
    }
    GameStartedHandler& OnGameStarted() override { return gameStarted_; }
    GameEndedEventHandler& OnGameEnded() override { return gameEnded_; }

private:
    GameEventArgs MakeArgs() const;
    void FindPeers();
    /// A first run's game on campaign 0, mission 0: the onboarding funnel's first game.
    bool IsFirstMissionOfFirstRun(const GameEventArgs& args);

    GameController gameController_;
    bool debugMode_ = false;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    std::vector<base::Ref<GameModeHelper>> gameModeHelpers_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    std::string currentGameId_;
    GameStartedHandler gameStarted_;
    GameEndedEventHandler gameEnded_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
