#include "game/battle/configured_battle.h"

#include <stdexcept>
#include <vector>

#include "helpers/arenas/arena_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "stage/world/object.h"
#include "stage/world/routine.h"
#include "stage/world/scenes.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace game {

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

/// Starts a battle once more on the frame after the last one's components are gone;
/// kept across the loads, it removes itself once the battle is under way.
class BattleReplayHelper : public stage::Component {
public:
    static void Describe(stage::Schema<BattleReplayHelper>&) {}

    void Begin(BattleSettings replaySettings) {
        settings = std::move(replaySettings);
        StartRoutine(StartNextFrame());
    }

private:
    stage::Routine StartNextFrame() {
        co_await stage::NextFrame{};
        stage::Stage& stage = GetStage();
        // The last battle's scenes go first, as they do when the main menu comes between:
        // its game room must be gone before the new arena looks for one.
        stage.GetScenes().LoadNow(settings.startupScene, stage::LoadMode::Single);
        co_await stage::NextFrame{};
        stage.Destroy(Owner());
        ConfiguredBattle(stage).Start(settings);
    }

    BattleSettings settings;
};

const bool registered = stage::RegisterComponent<BattleReplayHelper>("BattleReplayHelper");

}  // namespace

void ConfiguredBattle::Start(const BattleSettings& settings) {
    Load(settings);
    Create();
}

void ConfiguredBattle::Load(const BattleSettings& settings) {
    if (settings.arenaScene.empty())
        throw std::runtime_error("A battle needs an arena scene.");
    ending_ = false;
    stage_.Random().Seed(settings.seed);
    stage::Scenes& scenes = stage_.GetScenes();
    // An online game goes through the room layer, which the multiplayer screens bring.
    if (settings.gameType == varnholt::kestrane::core::GameTypeId::Multiplayer &&
        !helpers::MultiplayerRoomHelper::Instance(stage_))
        scenes.LoadNow(kMultiplayerScene, stage::LoadMode::Additive);
    scenes.LoadNow(settings.startupScene, stage::LoadMode::Single);
    helpers::GameConfigHelper* config = helpers::GameConfigHelper::Instance(stage_);
    if (!config)
        throw std::runtime_error("The scene \"" + settings.startupScene + "\" holds no game configuration.");
    // A fresh choice, as the main menu makes it: every infantry kind allowed, nothing
    // left of an earlier game's map, type or mode.
    config->Init();
    config->SetGameType(settings.gameType);
    config->SetGameMode(settings.gameMode);
    config->SetMapType(settings.mapType);
    config->SetPlayerTypes(std::vector(settings.playerTypes.begin(), settings.playerTypes.end()));
    config->SetPlayerTeamId(settings.playerTeam);
    for (int slot = 0; slot < static_cast<int>(settings.expertise.size()); ++slot)
        if (settings.expertise[slot] != varnholt::kestrane::core::ExpertiseSetting::Unknown)
            config->SetTeamDifficulty(slot, settings.expertise[slot]);
    if (settings.startUnitCount > 0)
        config->SetStartUnitCount(settings.startUnitCount);
    // The manager takes the arena collection of the map scene when that scene loads.
    config->SetMapSceneName(settings.arenaScene);

    if (!helpers::GameManagerHelper::Instance(stage_))
        scenes.LoadNow(kManagersScene, stage::LoadMode::Additive);
    helpers::GameManagerHelper* manager = Manager();
    if (!manager)
        throw std::runtime_error(std::string("The scene \"") + kManagersScene + "\" holds no game manager.");
    scenes.LoadNow(settings.arenaScene, stage::LoadMode::Additive);
    base::Ref<helpers::ArenaHelper> arena = manager->GetActiveArena();
    if (!arena)
        throw std::runtime_error("The scene \"" + settings.arenaScene + "\" holds no arena.");
    arena->Enable(nullptr);
    // The views find the managers, the arena, its camera and mask when they wake.
    if (!settings.guiScene.empty())
        scenes.LoadNow(settings.guiScene, stage::LoadMode::Additive);
    for (const std::string& scene : settings.moreGuiScenes)
        scenes.LoadNow(scene, stage::LoadMode::Additive);
    gameType_ = settings.gameType;
    settings_ = settings;
}

void ConfiguredBattle::Create() {
    helpers::GameManagerHelper* manager = Manager();
    if (!manager)
        throw std::runtime_error("There is no game manager to create the game.");
    manager->CreateGame(gameType_);
    // Replay plays the same battle again: the same arena, teams and mode, new draws.
    stage::Stage* stage = &stage_;
    BattleSettings again = settings_;
    manager->SetReplay([stage, again]() mutable {
        again.seed = static_cast<std::uint64_t>(stage->Random().Range(1, 1 << 30));
        stage::Object& holder = stage->CreateObject("Battle Replay");
        stage->KeepAcrossLoads(holder);
        holder.AddComponent<BattleReplayHelper>().Begin(again);
    });
}

helpers::GameManagerHelper* ConfiguredBattle::Manager() const {
    return helpers::GameManagerHelper::Instance(stage_);
}

bool ConfiguredBattle::IsRunning() const {
    const helpers::GameManagerHelper* manager = Manager();
    const helpers::GameControllerHelper* game = manager ? manager->GetGameControllerHelper() : nullptr;
    return game && game->IsRunning();
}

void ConfiguredBattle::End() {
    helpers::GameManagerHelper* manager = Manager();
    if (!manager)
        return;
    ending_ = true;
    manager->QuitGame();
}

bool ConfiguredBattle::HasEnded() const {
    return ending_ && !Manager() && stage_.GetScenes().IsLoaded(kMainMenuScene);
}

}  // namespace game
