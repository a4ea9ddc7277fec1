#pragma once
/// The main menu's way into a game until the set-up screens come: a battle on the arena
/// "arenaScene" (arena_forest), the player's team against an AI team, started the way
/// `kestrane --battle` starts one. Bindable: StartBattle, Quit.

#include <string>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace game {

class MainMenuBattleHelper : public stage::Component {
public:
    static void Describe(stage::Schema<MainMenuBattleHelper>& schema);

    void StartBattle();
    void Quit();

private:
    stage::Routine StartBattleNextFrame();

    std::string arenaScene_ = "arena_forest";
    bool starting_ = false;
};

}  // namespace game
