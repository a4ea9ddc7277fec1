#pragma once
/// Prepare a game for one of the two tutorials when it starts, then start the tutorial.
/// In the first tutorial nobody can lose a unit and the kit panel stays away; in the
/// powerups tutorial only the AI's units (team 1) deal no damage.

#include "base/ref.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_kinds.h"

namespace varnholt::kestrane::core {

/// The part both set-ups share: follow the game start, prepare, start the tutorial.
class TutorialSetupController {
public:
    TutorialSetupController() = default;
    TutorialSetupController(const TutorialSetupController&) = delete;
    TutorialSetupController& operator=(const TutorialSetupController&) = delete;
    virtual ~TutorialSetupController();

    void SetTutorialHelper(base::Ref<ITutorialHelper> tutorial) { tutorialHelper = tutorial; }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Stores the game controller and follows its game start.
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> controller);
    void Destroy();
    virtual void Init() = 0;

    base::Ref<ITutorialHelper> tutorialHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<IGameControllerHelper> gameControllerHelper;

protected:
    void DisableUnitDamage(int teamId);

private:
    void HandleGameStarted(const GameEventArgs& args);
};

class PlayerInputTutorialController : public TutorialSetupController {
public:
    void SetPlayerInputTutorialHelper(base::Ref<IPlayerInputTutorialHelper> tutorial) {
        playerInputTutorialHelper = tutorial;
    }
    /// The kit panel off, and no unit damage for the player's team and team 1.
    void Init() override;

    base::Ref<IPlayerInputTutorialHelper> playerInputTutorialHelper;
};

class PlayerPowerupsTutorialController : public TutorialSetupController {
public:
    /// No unit damage for team 1.
    void Init() override;
};

}  // namespace varnholt::kestrane::core
