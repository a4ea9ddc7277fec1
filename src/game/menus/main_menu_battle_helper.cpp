#include "game/menus/main_menu_battle_helper.h"

#include "game/battle/configured_battle.h"
#include "stage/world/stage.h"

namespace game {

namespace {
const bool registered = stage::RegisterComponent<MainMenuBattleHelper>("MainMenuBattleHelper");
}  // namespace

void MainMenuBattleHelper::Describe(stage::Schema<MainMenuBattleHelper>& schema) {
    schema.Field("arenaScene", &MainMenuBattleHelper::arenaScene_)
        .Method("StartBattle", &MainMenuBattleHelper::StartBattle)
        .Method("Quit", &MainMenuBattleHelper::Quit);
}

void MainMenuBattleHelper::StartBattle() {
    // The battle replaces the menu's scene, button and all: not from inside its click.
    if (!starting_)
        StartRoutine(StartBattleNextFrame());
    starting_ = true;
}

stage::Routine MainMenuBattleHelper::StartBattleNextFrame() {
    co_await stage::NextFrame{};
    BattleSettings settings;
    settings.arenaScene = arenaScene_;
    // A new game each time, drawn from the run's own generator.
    settings.seed = static_cast<std::uint64_t>(Random().Range(1, 1 << 30));
    ConfiguredBattle(GetStage()).Start(settings);
}

void MainMenuBattleHelper::Quit() {
    GetStage().RequestQuit();
}

}  // namespace game
