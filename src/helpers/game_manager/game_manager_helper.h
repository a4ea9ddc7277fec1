#pragma once
/// The game session of a stage: it keeps the components of the running game, creates
/// a game from the game configuration with the active arena's builder, starts it once
/// the build is complete and the opening camera move has played (at once when there
/// is none), quits it and returns to the main menu.
///
/// One per stage, kept across scene loads with its own scene ("game_managers"). When
/// a main menu scene loads the manager destroys its kept object, running-game
/// components included, so that the next game starts from fresh ones (rounds 0, no
/// winning team): the main menu loads "game_managers" again when none exists.
///
/// In an online game every client creates its teams, reports them ready (player
/// property "tmsState") and waits until every player of the room has; the builder then
/// builds, the room's master client first.

#include <functional>
#include <vector>

#include "base/ref.h"
#include "core/game_config/game_type_id.h"
#include "helpers/game_manager/game_created_event_handler.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Scene;
enum class LoadMode;
}  // namespace stage

namespace varnholt::core {
class ICameraHelper;
}  // namespace varnholt::core

namespace varnholt::core::stage {
class GameStartCameraAnimatorHelper;
}  // namespace varnholt::core::stage

namespace varnholt::kestrane::core {
class ICombatManagerHelper;
class IDeploymentManagerHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class ArenaCollectionHelper;
class ArenaHelper;
class GameConfigHelper;
class GameControllerHelper;
class GameMusicHelper;
class ObstacleManagerHelper;
class TurnControllerHelper;

class GameManagerHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameManagerHelper>& schema);
    static GameManagerHelper* Instance(::stage::Stage& stage);

    void Awake() override;
    void OnDestroy() override;

    GameCreatedEventHandler OnGameCreated;

    void CreateGame(GameTypeId gameType);
    void StartGame();
    void QuitGame();
    void LoadMainMenu();
    /// How the running game was started, so that a replay can start it once more; it runs
    /// after the running game's components are gone.
    void SetReplay(std::function<void()> replay) { replay_ = std::move(replay); }
    /// Starts the same game again from its configuration. An online game leaves its room
    /// for the main menu instead, and so does a game that was given no way to restart.
    void ReplayGame();

    /// The builder of the active arena for the configured game type; empty when the
    /// arena has none. Raises "Invalid Game Type: " for a type outside the six.
    base::Ref<IArenaGameBuilder> GetGameBuilder();
    /// The arena collection's active arena, else the first arena of the loaded scenes.
    base::Ref<ArenaHelper> GetActiveArena();

    /// Sets "IsGameReady" on the local room player.
    void SetLocalPlayerReady();
    /// Every room player has "IsGameReady" set and true.
    bool AllPlayersReady();

    GameConfigHelper* GetGameConfigHelper() const { return gameConfigHelper_.Get(); }
    TurnControllerHelper* GetTurnControllerHelper() const { return turnControllerHelper_.Get(); }
    GameControllerHelper* GetGameControllerHelper() const { return gameControllerHelper_.Get(); }
    base::Ref<ICombatManagerHelper> GetCombatManagerHelper() const { return combatManagerHelper_; }
    base::Ref<IDeploymentManagerHelper> GetDeploymentManagerHelper() const {
        return deploymentManagerHelper_;
    }
    base::Ref<::varnholt::core::ICameraHelper> GetCameraHelper() const { return gameCameraHelper_; }
    GameTypeId GetGameType() const { return gameType_; }
    /// The menu music of the loaded scenes, stopped when a game's build completes; null
    /// when there is none.
    GameMusicHelper* GetGameMusicHelper();
    /// The obstacle manager of the arena whose index is `mapId`, else any one in the
    /// loaded scenes; empty when there is none.
    base::Ref<ObstacleManagerHelper> GetObstacleManager(int mapId);

    /// Disables the combat manager, the deployment manager and the opening camera move.
    void Initialise();
    /// Enables the game controller and lets it choose the game mode.
    void InitGameController();

private:
    ::stage::Routine DoCreateGame(GameTypeId gameType);
    ::stage::Routine DoLoadMainMenu();
    void HandleBuildComplete();
    void HandleGameStartAnimationComplete();
    void HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode mode);
    bool IsMultiplayer();
    bool AllPlayerTeamsReady();
    void DestroyKept();

    bool hideOtherArenas_ = false;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IDeploymentManagerHelper> deploymentManagerHelper_;
    base::Ref<ICombatManagerHelper> combatManagerHelper_;
    base::Ref<::varnholt::core::stage::GameStartCameraAnimatorHelper> gameStartCameraAnimatorHelper_;
    base::Ref<ArenaCollectionHelper> arenaCollectionHelper_;
    base::Ref<::varnholt::core::ICameraHelper> gameCameraHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    GameTypeId gameType_ = GameTypeId::Unknown;
    base::Ref<IArenaGameBuilder> gameBuilderHelper_;
    base::HandlerId buildCompleteSubscription_{};
    base::HandlerId animationSubscription_{};
    base::HandlerId sceneSubscription_{};
    bool kept_ = false;
    std::function<void()> replay_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
