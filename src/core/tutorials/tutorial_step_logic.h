#pragma once
/// The logic the steps of each tutorial share: the tutorial unit (the first unit of the
/// player's team when a step first asks, kept from then on), the input events passed on
/// to the owning step, and for the powerups tutorial the kit buttons and the highlight.

#include <string>

#include "base/ref.h"
#include "core/input/i_player_input_helper.h"
#include "core/powerups/i_powerups_database_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/tutorials/i_tutorial_kinds.h"

namespace varnholt::kestrane::core {

class IKitPowerupButtonHelper;
class IUnitHelper;

/// Throws when the player's team has no unit.
base::Ref<IUnitHelper> FindTutorialUnit(base::Ref<ITeamsHelper> teams);

class PlayerInputTutorialStepController {
public:
    PlayerInputTutorialStepController() = default;
    PlayerInputTutorialStepController(const PlayerInputTutorialStepController&) = delete;
    PlayerInputTutorialStepController& operator=(const PlayerInputTutorialStepController&) = delete;
    ~PlayerInputTutorialStepController();

    base::Ref<IUnitHelper> GetTutorialUnit();
    void SetPlayerInputTutorialStepHelper(base::Ref<IPlayerInputTutorialStepHelper> step) {
        playerInputTutorialStateHelper = step;
    }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Stores the input and follows its team-unit selections and mode changes.
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input);
    void Destroy();

    base::Ref<IPlayerInputTutorialStepHelper> playerInputTutorialStateHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<IPlayerInputHelper> playerInputHelper;
    base::Ref<IUnitHelper> tutorialUnit;

private:
    void HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit);
    void HandlePlayerInputChanged(PlayerInputModeId mode);
    void Unfollow();
};

class PlayerPowerupsTutorialStepController {
public:
    PlayerPowerupsTutorialStepController() = default;
    PlayerPowerupsTutorialStepController(const PlayerPowerupsTutorialStepController&) = delete;
    PlayerPowerupsTutorialStepController& operator=(const PlayerPowerupsTutorialStepController&) = delete;
    ~PlayerPowerupsTutorialStepController();

    base::Ref<IUnitHelper> GetTutorialUnit();
    /// The kit button at index gets the powerup of that id from the database.
    void AddPowerup(const std::string& powerupId, int index);
    void ClearPowerup(int index);
    /// Empty without a kit panel or button.
    base::Ref<IKitPowerupButtonHelper> GetPowerupButton(int index);
    /// Moves the highlight onto the button and shows it.
    void HighlightPowerupButton(int index);
    void CancelHighlight();
    /// 100 damage to team 1's first unit while it still has health.
    void DestroyEnemyUnit();

    void SetPlayerPowerupsTutorialStepHelper(base::Ref<IPlayerPowerupsTutorialStepHelper> step) {
        playerPowerupsTutorialStepHelper = step;
    }
    void SetPowerupsDatabaseHelper(base::Ref<IPowerupsDatabaseHelper> database) {
        powerupsDatabaseHelper = database;
    }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Stores the input and follows its mode changes only.
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> input);
    void Destroy();

    base::Ref<IPlayerPowerupsTutorialStepHelper> playerPowerupsTutorialStepHelper;
    base::Ref<IPlayerInputHelper> playerInputHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<IPowerupsDatabaseHelper> powerupsDatabaseHelper;
    base::Ref<IUnitHelper> tutorialUnit;

private:
    void HandlePlayerInputChanged(PlayerInputModeId mode);
    /// Passes a selection of the tutorial unit on. Not followed: the powerups steps learn
    /// of the unit through the input mode alone.
    void HandlePlayerSelectedTeamUnit(base::Ref<IUnitHelper> unit);
    void Unfollow();
};

}  // namespace varnholt::kestrane::core
