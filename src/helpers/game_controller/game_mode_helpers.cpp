/*
 * Implements the game modes as thin components over a shared rules controller, which the base
 * class owns and supplies with the turn controller as its teams source. Awake finds the peers and
 * OnEnable passes them on, so an override of either calls the base version first. Modes differ
 * mainly in which validations they run; the morale mode also reacts to an event between
 * validations, and the campaign mode drives a second controller beside the base one.
 */
#include "helpers/game_controller/game_mode_helpers.h"

#include "core/arenas/i_arena_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/user_data/i_user_data_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Prefers the register and falls back to the kept instance. The result can be null: the morale
// mode then treats the game as not multiplayer, while the campaign mode raises an exception.
GameConfigHelper* FindConfig(::stage::Stage& stage) {
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    GameConfigHelper* config = reg ? reg->GetGameConfigHelper() : nullptr;
    return config ? config : GameConfigHelper::Instance(stage);
}

}  // namespace

void GameModeHelper::Describe(::stage::Schema<GameModeHelper>& schema) {
    schema.Field("gameMode", &GameModeHelper::gameMode_);
}

void GameModeHelper::Awake() {
    gameControllerHelper_ = GetStage().FindObjectOfType<GameControllerHelper>(true);
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
}

void GameModeHelper::OnEnable() {
    gameModeController_.SetTeamsHelper(base::Ref<ITeamsHelper>(turnControllerHelper_.Get()));
}

// The bases, morale and campaign modes inherit this; the last-man-standing and tutorial modes
// replace it.
void GameModeHelper::ValidateGameConditions() {
    gameModeController_.ValidateTeamBases();
    gameModeController_.ValidateTeamUnits();
}

void GameModeHelper::HandleGameEnded(base::Ref<ITeamHelper> winningTeam) {
    gameModeController_.HandleGameEnded(std::move(winningTeam));
}

void CaptureTheBasesGameModeHelper::Describe(::stage::Schema<CaptureTheBasesGameModeHelper>& schema) {
    // The member has to be named through this class: gameMode_ is protected, and C++ rejects
    // &GameModeHelper::gameMode_ inside a derived class. The other modes do the same.
    schema.Field("gameMode", &CaptureTheBasesGameModeHelper::gameMode_);
}

void LastManStandingGameModeHelper::Describe(::stage::Schema<LastManStandingGameModeHelper>& schema) {
    schema.Field("gameMode", &LastManStandingGameModeHelper::gameMode_);
}

void LastManStandingGameModeHelper::ValidateGameConditions() {
    Rules().ValidateTeamUnits();
}

void TutorialGameModeHelper::Describe(::stage::Schema<TutorialGameModeHelper>& schema) {
    schema.Field("gameMode", &TutorialGameModeHelper::gameMode_);
}

// ---------------------------------------------------------------- morale

void MaintainMoraleGameModeHelper::Describe(::stage::Schema<MaintainMoraleGameModeHelper>& schema) {
    schema.Field("gameMode", &MaintainMoraleGameModeHelper::gameMode_);
}

void MaintainMoraleGameModeHelper::Awake() {
    GameModeHelper::Awake();
    teamMoraleMeterManager_ = GetComponentInChildren<TeamMoraleMeterManagerHelper>(true);
    // Without a meter manager below its object the mode still works, judging teams by bases and
    // units alone.
    if (teamMoraleMeterManager_)
        teamMoraleMeterManager_->OnTeamMoraleDepleted.Add(
            *this, [this](int teamId) { HandleTeamMoraleDepleted(teamId); });
}

void MaintainMoraleGameModeHelper::HandleTeamMoraleDepleted(int teamId) {
    TurnControllerHelper* turns = turnControllerHelper_.Get();
    // Without a turn controller nothing is done, not even the end check.
    if (!turns)
        return;
    // Fetched before the team is deactivated, so that destroying it does not depend on a later
    // lookup still finding it.
    base::Ref<ITeamHelper> team = turns->GetTeam(teamId);
    turns->DeactivateTeam(teamId);
    if (team)
        team->Destroy();
    GameConfigHelper* config = FindConfig(GetStage());
    const bool multiplayer = config && config->GetIsMultiplayer();
    // Only the team whose turn it is gives up the turn. If team 2 runs out during its own turn,
    // play passes on; if it runs out during team 1's turn, team 1 carries on. A multiplayer game
    // leaves the turn as it is here.
    if (!multiplayer && teamId == turns->GetActiveTeamId()) {
        turns->TurnComplete();
        turns->NextTurn();
    }
    // Last, so the check sees the team already out and the turn already passed on; it runs in
    // multiplayer games too.
    if (GameControllerHelper* game = gameControllerHelper_.Get())
        game->CheckForGameEnd();
}

// ---------------------------------------------------------------- campaign

void CampaignGameModeHelper::Describe(::stage::Schema<CampaignGameModeHelper>& schema) {
    schema.Field("gameMode", &CampaignGameModeHelper::gameMode_);
}

void CampaignGameModeHelper::Awake() {
    GameModeHelper::Awake();
    // The base Awake has just filled this reference. The turn controller and the configuration are
    // required, while the user data looked up below may be missing without an exception.
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameConfigHelper_ = FindConfig(GetStage());
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    userDataHelper_ = GetStage().FindObjectOfType<IUserDataHelper>(true);
}

void CampaignGameModeHelper::OnEnable() {
    GameModeHelper::OnEnable();
    // The campaign controller is separate from the rules controller that the base OnEnable
    // supplied, so it needs its own teams reference. It also gets this object, through which it
    // can ask for the map id, map type and arena.
    campaignGameModeController_.SetTeamsHelper(base::Ref<ITeamsHelper>(turnControllerHelper_.Get()));
    campaignGameModeController_.SetCampaignGameModeHelper(this);
    campaignGameModeController_.SetUserDataHelper(userDataHelper_);
}

void CampaignGameModeHelper::HandleGameEnded(base::Ref<ITeamHelper> winningTeam) {
    // Passed as a copy, not moved, because the campaign controller needs the same team on the next
    // line.
    GameModeHelper::HandleGameEnded(winningTeam);
    campaignGameModeController_.HandleGameEnded(winningTeam);
}

int CampaignGameModeHelper::GetMapId() {
    // -1 stands for no configuration, since 0 is a real campaign id.
    return gameConfigHelper_ ? gameConfigHelper_->GetCampaignId() : -1;
}

MapTypeId CampaignGameModeHelper::GetMapType() {
    return gameConfigHelper_ ? gameConfigHelper_->GetMapType() : MapTypeId::None;
}

base::Ref<IArenaHelper> CampaignGameModeHelper::GetCurrentArena() {
    // Searched afresh on each call, so the answer follows the arena that is loaded at that moment.
    return GetStage().FindObjectOfType<IArenaHelper>();
}

namespace {
// The five concrete modes are registered, not the base class. The chain runs in order and stops at
// the first false, so a mode added at the end is registered only if those before it succeeded.
const bool registered =
    ::stage::RegisterComponent<CaptureTheBasesGameModeHelper>("CaptureTheBasesGameModeHelper") &&
    ::stage::RegisterComponent<LastManStandingGameModeHelper>("LastManStandingGameModeHelper") &&
    ::stage::RegisterComponent<MaintainMoraleGameModeHelper>("MaintainMoraleGameModeHelper") &&
    ::stage::RegisterComponent<CampaignGameModeHelper>("CampaignGameModeHelper") &&
    ::stage::RegisterComponent<TutorialGameModeHelper>("TutorialGameModeHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
