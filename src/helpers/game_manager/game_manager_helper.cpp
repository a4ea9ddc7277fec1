/*
 * Carries one game session from creation to the main menu. CreateGame() starts a routine that
 * finds the turn order and the builder, creates the teams, waits online for the other players and
 * starts the build. The build's completion event leads to HandleBuildComplete(), which sets up
 * controller and camera, then reaches StartGame() directly or through the opening camera move. The
 * steps share the component references and rely on this order, since later ones use references
 * that DoCreateGame() has checked. Quitting loads the menu scene, and HandleSceneLoaded() answers
 * that load by destroying the kept object.
 */
#include "helpers/game_manager/game_manager_helper.h"

#include "camera/i_camera_helper.h"
#include "camera/i_game_camera_setup_helper.h"
#include "core/combat/i_combat_manager_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/multiplayer/client_sate.h"
#include "core/teams/i_team_helper.h"
#include "helpers/arenas/arena_collection_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/audio/game_music_helper.h"
#include "helpers/camera/game_start_camera_animator_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_gui_helper.h"
#include "helpers/views/screen_overlay_helper.h"
#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// The constant exists for its initialiser, which registers the component under its name during
// static initialisation.
const bool registered = ::stage::RegisterComponent<GameManagerHelper>("GameManagerHelper");

constexpr const char* kMainMenuScene = "main_menu_vr";
constexpr const char* kGameReadyProperty = "IsGameReady";
/// The screen overlay's line while the game is created, and how fast it then fades
/// (alpha a second).
constexpr const char* kCreatingGameKey = "SCREEN_OVERLAY_CREATING_GAME";
constexpr float kOverlayFadeSpeed = 1.0f;

// The manager holds some parts as interfaces, so the cast finds the component behind them. An
// empty reference or a part that is no component is left alone, which lets callers pass optional
// parts unchecked.
template <class T>
void SetEnabledOf(const base::Ref<T>& part, bool enabled) {
    if (auto* component = dynamic_cast<::stage::Component*>(part.Get()))
        component->SetEnabled(enabled);
}

}  // namespace

void GameManagerHelper::Describe(::stage::Schema<GameManagerHelper>& schema) {
    schema.Field("hideOtherArenas", &GameManagerHelper::hideOtherArenas_)
        .Field("gameControllerHelper", &GameManagerHelper::gameControllerHelper_)
        .Field("turnControllerHelper", &GameManagerHelper::turnControllerHelper_)
        .Field("deploymentManagerHelper", &GameManagerHelper::deploymentManagerHelper_)
        .Field("combatManagerHelper", &GameManagerHelper::combatManagerHelper_)
        .Field("gameStartCameraAnimatorHelper", &GameManagerHelper::gameStartCameraAnimatorHelper_);
}

// Falls back to the first manager found when no id matches: with managers for maps 0 and 2, asking
// for map 1 returns whichever the stage lists first.
base::Ref<ObstacleManagerHelper> GameManagerHelper::GetObstacleManager(int mapId) {
    std::vector<ObstacleManagerHelper*> managers = GetStage().FindObjectsOfType<ObstacleManagerHelper>();
    for (ObstacleManagerHelper* manager : managers)
        if (manager->GetMapId() == mapId)
            return manager;
    return managers.empty() ? nullptr : managers.front();
}

GameMusicHelper* GameManagerHelper::GetGameMusicHelper() {
    return GetStage().FindObjectOfType<GameMusicHelper>();
}

GameManagerHelper* GameManagerHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<GameManagerHelper>();
}

void GameManagerHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // A second manager, as when its scene loads again, destroys its own object and leaves before
    // it registers or subscribes to anything. The first one stays the instance.
    if (GameManagerHelper* kept = Instance(stage); kept && kept != this) {
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    // Tells OnDestroy() that this manager went past the duplicate check; a duplicate has no
    // subscriptions to take back.
    kept_ = true;
    ::stage::Object* root = &Owner();
    // The manager may sit below other objects, so the topmost parent is the one kept.
    // DestroyKept() climbs the same way to remove the same tree.
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);

    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    if (reg)
        reg->SetGameManagerHelper(this);
    gameConfigHelper_ = reg ? reg->GetGameConfigHelper() : nullptr;
    // Without a register there is no configuration either, so both cases end here, before any
    // event is subscribed to.
    if (!gameConfigHelper_)
        throw KestraneException("There is no Game Config Helper in the scene.");
    if (reg) {
        // The components of the running game are reached through the register too.
        if (turnControllerHelper_)
            reg->SetTurnControllerHelper(turnControllerHelper_);
        if (gameControllerHelper_)
            reg->SetGameControllerHelper(gameControllerHelper_);
    }
    if (gameStartCameraAnimatorHelper_)
        animationSubscription_ =
            gameStartCameraAnimatorHelper_->OnComplete().Add([this] { HandleGameStartAnimationComplete(); });
    // The handlers capture this, so OnDestroy() has to remove them before the manager is gone.
    sceneSubscription_ = stage.GetScenes().OnSceneLoaded.Add(
        [this](::stage::Scene& scene, ::stage::LoadMode mode) { HandleSceneLoaded(scene, mode); });
    // Combat, deployment and the camera move stay off from here until StartGame() and
    // HandleBuildComplete() turn them on.
    Initialise();
}

void GameManagerHelper::OnDestroy() {
    if (!kept_)
        return;
    if (gameStartCameraAnimatorHelper_)
        gameStartCameraAnimatorHelper_->OnComplete().Remove(animationSubscription_);
    GetStage().GetScenes().OnSceneLoaded.Remove(sceneSubscription_);
    // Covers a manager destroyed while its build is still running; otherwise the builder would
    // call into a destroyed object.
    if (gameBuilderHelper_)
        gameBuilderHelper_->OnBuildComplete().Remove(buildCompleteSubscription_);
}

void GameManagerHelper::Initialise() {
    SetEnabledOf(combatManagerHelper_, false);
    SetEnabledOf(deploymentManagerHelper_, false);
    SetEnabledOf(gameStartCameraAnimatorHelper_, false);
}

// Expects a controller to be present; DoCreateGame() throws before the build when there is none.
void GameManagerHelper::InitGameController() {
    gameControllerHelper_->Enable();
    gameControllerHelper_->Initialise();
}

void GameManagerHelper::HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode) {
    // Matches by prefix, so "main_menu_vr" counts as well as any other scene name that begins this
    // way.
    if (scene.Name().starts_with("main_menu")) {
        DestroyKept();
        return;
    }
    // Looked up once the configured map scene has loaded, because the arenas come with that scene
    // and not with the manager's own.
    if (gameConfigHelper_ && scene.Name() == gameConfigHelper_->GetMapSceneName())
        arenaCollectionHelper_ = GetStage().FindObjectOfType<ArenaCollectionHelper>(true);
}

void GameManagerHelper::DestroyKept() {
    ::stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    GetStage().Destroy(*root);
}

base::Ref<ArenaHelper> GameManagerHelper::GetActiveArena() {
    if (arenaCollectionHelper_)
        return arenaCollectionHelper_->GetActiveArena();
    return GetStage().FindObjectOfType<ArenaHelper>(true);
}

base::Ref<IArenaGameBuilder> GameManagerHelper::GetGameBuilder() {
    if (!gameConfigHelper_)  // a manager whose set-up failed: no game to build
        return nullptr;
    // The type comes from the configuration, not from the argument of CreateGame(), which is only
    // stored in gameType_ and used for messages and the start.
    const GameTypeId type = gameConfigHelper_->GetGameType();
    // Picks the first builder of the wanted kind, or an empty reference.
    auto among = [](const std::vector<IArenaGameBuilder*>& builders, ArenaGameBuilderKind kind) {
        for (IArenaGameBuilder* builder : builders)
            if (builder->GetBuilderKind() == kind)
                return base::Ref<IArenaGameBuilder>(builder);
        return base::Ref<IArenaGameBuilder>();
    };
    // Searches only below the active arena, so a builder of another loaded arena is not taken by
    // mistake. No arena gives an empty result, not an exception.
    auto ofArena = [this, &among](ArenaGameBuilderKind kind) {
        base::Ref<ArenaHelper> arena = GetActiveArena();
        if (!arena)
            return base::Ref<IArenaGameBuilder>();
        return among(arena->Owner().GetComponentsInChildren<IArenaGameBuilder>(true), kind);
    };
    switch (type) {
        case GameTypeId::Campaign:
            return ofArena(ArenaGameBuilderKind::Mission);
        case GameTypeId::Match:
            return ofArena(ArenaGameBuilderKind::Match);
        case GameTypeId::Multiplayer:
            return ofArena(ArenaGameBuilderKind::Multiplayer);
        case GameTypeId::Tutorial:
            return ofArena(ArenaGameBuilderKind::Tutorial);
        case GameTypeId::Scenario:
        case GameTypeId::ScenarioEditor:
            // The active arena's own, else one anywhere in the loaded scenes.
            if (base::Ref<IArenaGameBuilder> own = ofArena(ArenaGameBuilderKind::Scenario))
                return own;
            return among(GetStage().FindObjectsOfType<IArenaGameBuilder>(true),
                         ArenaGameBuilderKind::Scenario);
        default:
            // GameTypeId::Unknown ends here too.
            throw KestraneException("Invalid Game Type: " + GameTypeIdName(type));
    }
}

bool GameManagerHelper::IsMultiplayer() {
    return gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
}

// Returns before the game exists, as the work runs in a routine. OnGameCreated tells when the
// build is complete.
void GameManagerHelper::CreateGame(GameTypeId gameType) {
    StartRoutine(DoCreateGame(gameType));
}

bool GameManagerHelper::AllPlayerTeamsReady() {
    // No room counts as not ready.
    MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage());
    return room && room->AllPlayerTeamsReady();
}

::stage::Routine GameManagerHelper::DoCreateGame(GameTypeId gameType) {
    // Lets the current frame finish before the stage is searched for the parts of the game.
    co_await ::stage::EndOfFrame{};
    gameType_ = gameType;
    // Online the turn order is the room's object rather than one of the manager's own.
    if (!turnControllerHelper_)
        turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    if (!gameControllerHelper_)
        gameControllerHelper_ = GetStage().FindObjectOfType<GameControllerHelper>(true);
    if (!turnControllerHelper_ || !gameControllerHelper_)
        throw KestraneException("There is no turn order for the game.");
    if (auto* overlay = GetStage().FindObjectOfType<ScreenOverlayHelper>())
        overlay->SetScreenOverlayText(GameLocalizationHelper::Text(GetStage(), kCreatingGameKey));
    gameBuilderHelper_ = GetGameBuilder();
    // A manager without a configuration also stops here, since GetGameBuilder() returns empty for
    // it. The lines below can therefore use gameConfigHelper_ unchecked.
    if (!gameBuilderHelper_)
        throw KestraneException("The Game Builder of type " + GameTypeIdName(gameType) + " is missing.");
    if (auto* gui = GetStage().FindObjectOfType<::GameGUIHelper>())
        gui->Enable();

    turnControllerHelper_->Enable();
    // The teams must exist before this client reports them ready below, because other clients
    // start building on the strength of that report.
    turnControllerHelper_->CreateTeams(gameBuilderHelper_->GetTeams(), gameConfigHelper_->GetPlayerTypes());
    turnControllerHelper_->SetPlayerTeamId(gameConfigHelper_->GetPlayerTeam());

    if (IsMultiplayer()) {
        if (MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage()))
            room->SetLocalPlayerTeamsState(ClientSate::Ready);
        else
            Log().Errorf("{}: a multiplayer game without its room", Owner().Path());
        // Asks once a frame, so the game keeps running while it waits. A single-player game skips
        // the whole block.
        while (!AllPlayerTeamsReady())
            co_await ::stage::NextFrame{};
    }

    // Subscribed before Build(), so that a builder which completes within the call is heard as
    // well.
    buildCompleteSubscription_ = gameBuilderHelper_->OnBuildComplete().Add([this] { HandleBuildComplete(); });
    gameBuilderHelper_->Build(base::Ref<IGameConfigHelper>(gameConfigHelper_.Get()));
}

void GameManagerHelper::HandleBuildComplete() {
    // Taken back at once, so a later completion event of the same builder cannot start the game a
    // second time.
    gameBuilderHelper_->OnBuildComplete().Remove(buildCompleteSubscription_);
    if (GameMusicHelper* music = GetGameMusicHelper())
        music->StopMusic();
    InitGameController();

    gameCameraHelper_ = GetStage().FindObjectOfType<::varnholt::core::ICameraHelper>(true);
    // A camera that needs no set-up fails the cast and is skipped. The others get the player's
    // team, or the first team when the player has none; with no teams at all they get an empty
    // reference.
    if (auto* setup = dynamic_cast<::varnholt::core::IGameCameraSetupHelper*>(gameCameraHelper_.Get())) {
        base::Ref<ITeamHelper> team = turnControllerHelper_->GetPlayerTeam();
        if (!team) {
            const auto teams = turnControllerHelper_->GetTeams();
            if (!teams.empty())
                team = teams.front();
        }
        setup->Initialise(team, true);
    }

    // Listeners run when controller and camera are initialised but before the first turn begins.
    if (!OnGameCreated.Empty())
        OnGameCreated.Raise();

    // With a camera move, StartGame() waits for its completion event, subscribed to in Awake().
    // Initialise() had disabled the animator, so it is enabled before it is used.
    if (gameStartCameraAnimatorHelper_) {
        SetEnabledOf(gameStartCameraAnimatorHelper_, true);
        gameStartCameraAnimatorHelper_->Initialise();
        gameStartCameraAnimatorHelper_->StartAnimation();
    } else {
        StartGame();
    }
    if (auto* overlay = GetStage().FindObjectOfType<ScreenOverlayHelper>())
        overlay->StartScreenOverlayFadeOut(kOverlayFadeSpeed);
}

void GameManagerHelper::HandleGameStartAnimationComplete() {
    // Reported only on this path; a game without a camera move goes to StartGame() without setting
    // the property.
    SetLocalPlayerReady();
    StartGame();
}

// With no active team no turn begins, yet the player still gets camera input.
void GameManagerHelper::StartGame() {
    if (turnControllerHelper_->GetActiveTeamCount() > 0) {
        // The editor calls HandleGameStart() in place of StartGame(), leaves deployment and combat
        // disabled, and always begins with team 0.
        if (gameType_ == GameTypeId::ScenarioEditor) {
            gameControllerHelper_->HandleGameStart();
            turnControllerHelper_->InitTurn();
            turnControllerHelper_->SetActiveTeamId(0);
        } else {
            // Both are enabled ahead of the controller's start, so they are already on when the
            // first turn is set up.
            SetEnabledOf(deploymentManagerHelper_, true);
            SetEnabledOf(combatManagerHelper_, true);
            gameControllerHelper_->StartGame();
            turnControllerHelper_->InitTurn();
        }
    }
    if (gameCameraHelper_)
        if (base::Ref<IPlayerCameraInputHelper> input = gameCameraHelper_->GetCameraInputHelper())
            input->EnablePlayerInput();
}

void GameManagerHelper::SetLocalPlayerReady() {
    // Outside a room there is nobody to tell, so the call does nothing.
    if (auto* network = GetStage().TryGet<services::Network>(); network && network->InRoom())
        network->SetLocalPlayerProperties({{kGameReadyProperty, true}});
}

bool GameManagerHelper::AllPlayersReady() {
    const services::Network* network = GetStage().TryGet<services::Network>();
    if (!network || !network->InRoom())
        return false;
    for (const services::RoomPlayer& player : network->Room()->players) {
        const auto ready = player.properties.find(kGameReadyProperty);
        // A property that is absent, holds another type or is false counts as not ready:
        // std::get_if returns null for a different type instead of throwing. Of two players with
        // true and no value, the second makes the answer false.
        const bool* value = ready != player.properties.end() ? std::get_if<bool>(&ready->second) : nullptr;
        if (!value || !*value)
            return false;
    }
    return true;
}

void GameManagerHelper::QuitGame() {
    // The controller ends the game first, then the room is left, and only then does the menu start
    // to load.
    gameControllerHelper_->QuitGame();
    if (IsMultiplayer())
        if (MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage()))
            room->LeaveRoomAndDisconnect();
    LoadMainMenu();
}

void GameManagerHelper::ReplayGame() {
    if (IsMultiplayer() || !replay_) {
        QuitGame();
        return;
    }
    // Moved into a local because DestroyKept() removes the object that owns replay_; the call
    // below must not depend on the manager's members.
    std::function<void()> replay = std::move(replay_);
    gameControllerHelper_->QuitGame();
    // The next game starts from fresh components, as it does after the main menu.
    DestroyKept();
    replay();
}

void GameManagerHelper::LoadMainMenu() {
    StartRoutine(DoLoadMainMenu());
}

::stage::Routine GameManagerHelper::DoLoadMainMenu() {
    // Switches the running game's helpers off before the load, so they do not act while the menu
    // scene comes in.
    Initialise();
    auto load = GetStage().GetScenes().Load(kMainMenuScene);
    co_await std::shared_ptr<::stage::Operation>(load);
}

}  // namespace varnholt::kestrane::core::stage_helpers
