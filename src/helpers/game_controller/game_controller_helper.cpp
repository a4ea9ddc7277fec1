/*
 * Connects the engine-free game controller to the stage: it finds the configuration, the turn
 * controller and the user data, hands the game modes and turn controller over when enabled, and
 * feeds in frame time. Awake has to come before OnEnable, because it collects the modes that
 * OnEnable passes on. At the start and end of a game it builds one set of event arguments and
 * shares it between analytics and the listeners. The game id made at the start is kept, so both
 * events of a game carry the same one.
 */
#include "helpers/game_controller/game_controller_helper.h"

#include "helpers/achievements/achievements_helper.h"

#include "core/identity/guid.h"
#include "core/user_data/i_user_data_helper.h"
#include "helpers/analytics/core_analytics_helper.h"
#include "helpers/analytics/funnel_analytics.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_mode_helpers.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void GameControllerHelper::Describe(::stage::Schema<GameControllerHelper>& schema) {
    schema.Field("debugMode", &GameControllerHelper::debugMode_)
        .Field("turnControllerHelper", &GameControllerHelper::turnControllerHelper_)
        .Method("StartGame", &GameControllerHelper::StartGame)
        .Method("QuitGame", &GameControllerHelper::QuitGame);
}

// Runs from both Awake and OnEnable. Each lookup is made only while its reference is empty, so a
// peer missing at Awake gets a second chance and a turn controller assigned in the scene is kept.
void GameControllerHelper::FindPeers() {
    ::stage::Stage& stage = GetStage();
    if (!gameConfigHelper_) {
        ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
        GameConfigHelper* config = reg ? reg->GetGameConfigHelper() : nullptr;
        // The register may be absent or not yet filled; the kept instance is the second source,
        // and the reference stays empty if neither has one.
        gameConfigHelper_ = config ? config : GameConfigHelper::Instance(stage);
    }
    if (!turnControllerHelper_)
        turnControllerHelper_ = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!userDataHelper_)
        userDataHelper_ = stage.FindObjectOfType<IUserDataHelper>(true);
}

void GameControllerHelper::Awake() {
    FindPeers();
    // Cleared first so that a repeated Awake does not list a mode twice.
    gameModeHelpers_.clear();
    for (GameModeHelper* mode : Owner().GetComponentsInChildren<GameModeHelper>(true))
        gameModeHelpers_.emplace_back(mode);
    if (gameModeHelpers_.empty())
        throw KestraneException("No Game Mode Controller Helpers were found in the scene.");
}

void GameControllerHelper::OnEnable() {
    FindPeers();
    // The controller takes a vector of interface references, so a converted copy is built and
    // moved in; gameModeHelpers_ itself stays filled for the next OnEnable.
    std::vector<base::Ref<IGameModeHelper>> modes(gameModeHelpers_.begin(), gameModeHelpers_.end());
    gameController_.SetGameControllerHelper(this);
    gameController_.SetGameModeControllerHelpers(std::move(modes));
    gameController_.SetTurnControllerHelper(base::Ref<ITurnControllerHelper>(turnControllerHelper_.Get()));
    // The same turn controller object serves as both the turn and the teams interface.
    gameController_.SetTeamsControllerHelper(base::Ref<ITeamsHelper>(turnControllerHelper_.Get()));
}

void GameControllerHelper::Update() {
    gameController_.Update(GetStage().GetClock().DeltaTime());
}

void GameControllerHelper::CheckForGameEnd() {
    base::Ref<IGameModeHelper> mode = gameController_.GetActiveGameModeController();
    if (!mode)
        return;
    // Must come before the end check, or a team that has just lost would still count as playing in
    // it.
    mode->ValidateGameConditions();
    gameController_.CheckForEndGame();
}

bool GameControllerHelper::GetGameIsRunning() {
    // A scenario editor game counts as running whatever the controller says. IsRunning asks the
    // controller alone, so the two can differ.
    if (gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor)
        return true;
    return gameController_.GetGameIsRunning();
}

GameModeId GameControllerHelper::GetGameMode() {
    return gameConfigHelper_ ? gameConfigHelper_->GetGameMode() : GameModeId::Unknown;
}

GameEventArgs GameControllerHelper::MakeArgs() const {
    GameEventArgs args;
    // Reads the stored id, so HandleGameStart has to set it before calling this. Without a
    // configuration, campaign and mission keep the defaults of GameEventArgs.
    args.id = currentGameId_;
    if (GameConfigHelper* config = gameConfigHelper_.Get()) {
        args.campaignId = config->GetCampaignId();
        args.missionId = config->GetMissionId();
    }
    return args;
}

bool GameControllerHelper::IsFirstMissionOfFirstRun(const GameEventArgs& args) {
    // Campaign 0 with mission 1 does not qualify, nor does any game when there is no user data
    // helper.
    return userDataHelper_ && userDataHelper_->IsFirstRun() && args.campaignId == 0 && args.missionId == 0;
}

void GameControllerHelper::HandleGameStart() {
    currentGameId_ = Guid::New(Random()).ToString();
    const GameEventArgs args = MakeArgs();
    // Games started from the scenario editor are kept out of analytics and achievements; the
    // started event below is still raised for them.
    const bool editorTest =
        gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor;
    if (CoreAnalyticsHelper* analytics = CoreAnalyticsHelper::Instance(GetStage());
        analytics && !editorTest) {
        analytics->HandleGameStarted(args, *this);
        if (IsFirstMissionOfFirstRun(args))
            analytics->FunnelEvent(FunnelAnalytics::kOnboarding, "start_map_0_arena_0", {}, false);
    }
    if (AchievementsHelper* achievements = AchievementsHelper::Instance(GetStage());
        achievements && !editorTest)
        achievements->HandleGameStarted();
    // Raised last, so analytics and achievements have already been told when the listeners run.
    gameStarted_.Raise(args);
}

void GameControllerHelper::HandleGameEnded() {
    const GameEventArgs args = MakeArgs();
    gameEnded_.Raise(args);
    CoreAnalyticsHelper* analytics = CoreAnalyticsHelper::Instance(GetStage());
    if (analytics && GetGameIsRunning() && turnControllerHelper_) {
        analytics->HandleGameEnded(args, *turnControllerHelper_, *turnControllerHelper_, *this);
        if (IsFirstMissionOfFirstRun(args))
            analytics->FunnelEvent(FunnelAnalytics::kOnboarding, "complete_map_0_arena_0", {}, true);
    }
    // Comes after the funnel check above, which asks IsFirstRun, so the profile's own handling of
    // the end cannot change that answer.
    if (userDataHelper_)
        userDataHelper_->HandleGameEnded();
}

namespace {
const bool registered = ::stage::RegisterComponent<GameControllerHelper>("GameControllerHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
