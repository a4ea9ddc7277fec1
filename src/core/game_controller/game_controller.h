#pragma once
/// The state of one game: whether it runs, its game time, and the game mode whose
/// rules decide which teams are out. After every turn it lets the mode take out the
/// teams that have lost and ends the game when one team or none is left, or as soon
/// as the local player's team is out; an open revival offer for the player's team
/// holds the end back. The game events themselves are raised by the component
/// (`IGameControllerHelper`).

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class IGameModeHelper;
class ITeamsHelper;
class ITurnControllerHelper;

class GameController : public base::Trackable {
public:
    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    ~GameController() override;

    void SetGameControllerHelper(base::Ref<IGameControllerHelper> helper) { gameControllerHelper_ = helper; }
    /// Every mode found under the component, in hierarchy order.
    void SetGameModeControllerHelpers(std::vector<base::Ref<IGameModeHelper>> modes) {
        allGameModeHelpers_ = std::move(modes);
    }
    /// Also subscribes the end-of-turn check to the turn order's OnTurnEnd.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> helper);
    void SetTeamsControllerHelper(base::Ref<ITeamsHelper> helper) { teamsController_ = helper; }

    bool GetGameIsRunning() const { return gameIsRunning_; }
    float GetGameTimeSeconds() const { return gameTimeSeconds_; }

    /// Adds the frame's seconds to the game time while the game runs.
    void Update(float deltaTimeSeconds);
    /// Chooses the game mode.
    void Initialise() { InitGameMode(); }
    /// The first mode whose id is the configured game mode becomes the active one and is
    /// enabled; when none matches nothing changes.
    void InitGameMode();
    /// Starts the clock from 0 and raises the start; nothing while already running.
    void StartGame();
    /// Running again, after a revival.
    void ReviveGame() { gameIsRunning_ = true; }
    /// The mode's end, the game-ended event, then no longer running.
    void EndGame();
    /// Stops without any event.
    void QuitGame() { gameIsRunning_ = false; }
    /// A unit has been destroyed: the mode takes out the teams that have lost, then the
    /// end is checked.
    void HandleUnitDestroyed();
    void CheckForEndGame();
    /// A refused or expired revival offer ends the game; a watched one changes nothing.
    void VerifyGameRevivalResult(bool result);
    base::Ref<IGameModeHelper> GetActiveGameModeController() const { return activeGameModeHelper_; }

private:
    void HandleTurnEnd(const TurnEventArgs& args);
    void ValidateActiveMode();

    base::Ref<IGameControllerHelper> gameControllerHelper_;
    std::vector<base::Ref<IGameModeHelper>> allGameModeHelpers_;
    base::Ref<IGameModeHelper> activeGameModeHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsController_;
    float gameTimeSeconds_ = 0;
    bool gameIsRunning_ = false;
    base::HandlerId turnEndSubscription_;
};

}  // namespace varnholt::kestrane::core
