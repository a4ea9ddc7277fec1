/*
 * Waits for the game start, runs the subclass's Init and then starts the tutorial. The subclasses
 * differ only in what Init switches off, and share the team lookup of DisableUnitDamage.
 */
#include "core/tutorials/tutorial_setup_controllers.h"

#include "core/teams/i_team_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"

namespace varnholt::kestrane::core {

TutorialSetupController::~TutorialSetupController() {
    Destroy();
}

void TutorialSetupController::SetGameControllerHelper(base::Ref<IGameControllerHelper> controller) {
    // Unsubscribes from the old controller first, so a repeated set cannot make one game start
    // prepare the game twice.
    if (gameControllerHelper)
        gameControllerHelper->OnGameStarted().Remove(this, &TutorialSetupController::HandleGameStarted);
    gameControllerHelper = controller;
    if (gameControllerHelper)
        gameControllerHelper->OnGameStarted().Add(this, &TutorialSetupController::HandleGameStarted);
}

void TutorialSetupController::Destroy() {
    SetGameControllerHelper(nullptr);
}

void TutorialSetupController::HandleGameStarted(const GameEventArgs&) {
    // Init comes first so that its restrictions are in place when the first step begins.
    Init();
    if (tutorialHelper)
        tutorialHelper->StartTutorial();
}

void TutorialSetupController::DisableUnitDamage(int teamId) {
    if (!teamsHelper)
        return;
    base::Ref<ITeamHelper> team = teamsHelper->GetTeam(teamId);
    // A team number the game does not have is skipped without an error.
    if (team)
        team->DisableTeamUnitDamage();
}

void PlayerInputTutorialController::Init() {
    if (playerInputTutorialHelper) {
        base::Ref<IGameKitPowerupViewHelper> kit = playerInputTutorialHelper->GetGamePowerupGUIHelper();
        if (kit)
            kit->Disable();
    }
    if (teamsHelper) {
        base::Ref<ITeamHelper> player = teamsHelper->GetPlayerTeam();
        if (player)
            player->DisableTeamUnitDamage();
    }
    // The AI's team is reached by its number, the player's through GetPlayerTeam.
    DisableUnitDamage(1);
}

void PlayerPowerupsTutorialController::Init() {
    DisableUnitDamage(1);
}

}  // namespace varnholt::kestrane::core
