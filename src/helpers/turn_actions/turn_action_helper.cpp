/*
 * Resolves the running game's parts in two stages, the game manager first and a search of the
 * stage second, and answers two questions about the configured game. Awake caches the parts for
 * the derived actions. OnEnable looks again for a turn order that Awake did not find, then passes
 * it to the controller.
 */
#include "helpers/turn_actions/turn_action_helper.h"

#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

RunningGame FindRunningGame(::stage::Stage& stage) {
    RunningGame found;
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        found.gameManager = reg->GetGameManagerHelper();
    if (found.gameManager) {
        found.turns = found.gameManager->GetTurnControllerHelper();
        found.game = found.gameManager->GetGameControllerHelper();
    }
    // Each part falls back on its own: a game manager that has the turn order but no game state
    // keeps the first and has the second searched for.
    if (!found.turns)
        found.turns = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!found.game)
        found.game = stage.FindObjectOfType<GameControllerHelper>(true);
    return found;
}

bool IsMultiplayerGame(::stage::Stage& stage) {
    GameConfigHelper* config = GameConfigHelper::Instance(stage);
    // Without a config the game counts as a local one.
    return config && config->GetIsMultiplayer();
}

bool IsScenarioEditorGame(::stage::Stage& stage) {
    GameConfigHelper* config = GameConfigHelper::Instance(stage);
    return config && config->GetGameType() == GameTypeId::ScenarioEditor;
}

void TurnActionHelper::Awake() {
    RunningGame game = FindRunningGame(GetStage());
    gameManagerHelper_ = game.gameManager;
    turnControllerHelper_ = game.turns;
}

void TurnActionHelper::OnEnable() {
    // A turn order found in Awake is kept; the search is repeated just for an empty reference.
    if (!turnControllerHelper_)
        turnControllerHelper_ = FindRunningGame(GetStage()).turns;
    turnActionController_.SetTurnControllerHelper(base::Ref<ITurnControllerHelper>(turnControllerHelper_));
}

}  // namespace varnholt::kestrane::core::stage_helpers
