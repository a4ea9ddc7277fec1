#pragma once
/// The state every tutorial step shares: its complete flag, the player's and the AI's
/// teams, and the locks on the player input and on single input modes. The tutorials
/// always put the AI on team 1.

#include "base/ref.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/player_input_mode_id.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

class TutorialStepController {
public:
    TutorialStepController() = default;
    TutorialStepController(const TutorialStepController&) = delete;
    TutorialStepController& operator=(const TutorialStepController&) = delete;
    ~TutorialStepController();

    void Reset() { isComplete = false; }
    void SetComplete() { isComplete = true; }
    bool IsComplete() const { return isComplete; }

    /// Throws when the game has no player team.
    base::Ref<ITeamHelper> GetHumanTeam();
    /// Team 1; throws when there is none.
    base::Ref<ITeamHelper> GetAITeam();

    void FreezePlayerInput();
    void UnfreezePlayerInput();
    /// Any mode, despite the name: its button is disabled and its confirm refused.
    void FreezeMoveInputMode(PlayerInputModeId mode);
    void UnfreezeMoveInputMode(PlayerInputModeId mode);
    void DisableCancelPlayerInput() {}

    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input) { playerInputHelper = input; }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns);

    base::Ref<ITurnControllerHelper> turnControllerHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<IPlayerInputHelper> playerInputHelper;
    bool isComplete = false;

private:
    void HandleTurnComplete(const TurnEventArgs&) {}
};

}  // namespace varnholt::kestrane::core
