/*
 * Feeds the score controller with what it counts from. All look-ups happen together in OnEnable,
 * so an object that joins the stage later is not seen until the component is enabled again; the
 * link is released on destruction, not on disabling.
 */
#include "helpers/scores/match_scores_helper.h"

#include "helpers/combat/combat_events_module.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void MatchScoresHelper::Describe(::stage::Schema<MatchScoresHelper>&) {}

void MatchScoresHelper::OnEnable() {
    ::stage::Stage& stage = GetStage();
    auto* game = stage.FindObjectOfType<GameControllerHelper>(true);
    auto* turns = stage.FindObjectOfType<TurnControllerHelper>(true);
    base::Ref<IGameConfigHelper> config = GameConfigHelper::Instance(stage);
    // The controller receives the address of the events held by the stage's module, not a copy, so
    // it hears what is raised there.
    controller_.Initialise(game, turns, config, &stage.Get<CombatEventsModule>().events);
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    controller_.SetCombatManagerHelper(manager ? manager->GetCombatManagerHelper() : nullptr);
}

namespace {
const bool registered = ::stage::RegisterComponent<MatchScoresHelper>("MatchScoresHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
