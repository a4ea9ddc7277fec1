#pragma once
/// The shared base of a team's move, combat and spawn actions: it finds the game
/// manager, the turn order and the game state of the running game, and hands the turn
/// order to its `TurnActionController` when enabled.

#include "base/ref.h"
#include "core/turn_actions/i_turn_action_helper.h"
#include "core/turn_actions/turn_action_controller.h"
#include "stage/world/component.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class GameManagerHelper;
class TurnControllerHelper;

/// The running game's parts as a turn action sees them: the game manager's when it
/// holds them, else the ones found in the loaded scenes.
struct RunningGame {
    base::Ref<GameManagerHelper> gameManager;
    base::Ref<TurnControllerHelper> turns;
    base::Ref<GameControllerHelper> game;
};
RunningGame FindRunningGame(::stage::Stage& stage);

/// True when the configured game is an online one.
bool IsMultiplayerGame(::stage::Stage& stage);
/// True when the configured game is the scenario editor, where turns are not played.
bool IsScenarioEditorGame(::stage::Stage& stage);

class TurnActionHelper : public ::stage::Component, public ITurnActionHelper {
public:
    void Awake() override;
    void OnEnable() override;

protected:
    TurnActionController turnActionController_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
