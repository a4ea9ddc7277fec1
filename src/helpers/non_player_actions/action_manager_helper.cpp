/*
 * Polls the stage for units while a game runs and holds the result as one shared list. Awake
 * settles which instance is kept, and LinkGameController subscribes that instance to the scene's
 * game controller. The start event launches RefreshWhileRunning, which swaps in a newly built list
 * on each pass and ends once the controller is gone or no longer running.
 */
#include "helpers/non_player_actions/action_manager_helper.h"

#include "core/game_controller/game_event_args.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/routine.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ActionManagerHelper::Describe(::stage::Schema<ActionManagerHelper>& schema) {
    schema.Field("unitCheckInterval", &ActionManagerHelper::unitCheckInterval);
}
const bool actionManagerRegistered = ::stage::RegisterComponent<ActionManagerHelper>("ActionManagerHelper");

ActionManagerHelper* ActionManagerHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<ActionManagerHelper>();
}

void ActionManagerHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    if (ActionManagerHelper* kept = Instance(stage); kept && kept != this) {
        // The kept list must follow this scene's game, not the one it was first loaded with.
        kept->LinkGameController();
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    stage.KeepAcrossLoads(Owner());
    LinkGameController();
}

void ActionManagerHelper::OnDestroy() {
    if (GameControllerHelper* controller = gameController_.Get())
        controller->OnGameStarted().Remove(this, &ActionManagerHelper::HandleGameStarted);
    // A duplicate removed in Awake was never registered, so the slot is cleared only if it still
    // points here. Clearing it regardless would unregister the kept instance.
    if (Instance(GetStage()) == this)
        GetStage().SetInstance<ActionManagerHelper>(nullptr);
}

void ActionManagerHelper::LinkGameController() {
    GameControllerHelper* found = GetStage().FindObjectOfType<GameControllerHelper>(true);
    // Leaving early for the same controller keeps the handler from being added to its event a
    // second time.
    if (found == gameController_.Get())
        return;
    if (GameControllerHelper* old = gameController_.Get())
        old->OnGameStarted().Remove(this, &ActionManagerHelper::HandleGameStarted);
    gameController_ = found;
    if (found)
        found->OnGameStarted().Add(this, &ActionManagerHelper::HandleGameStarted);
}

void ActionManagerHelper::HandleGameStarted(const GameEventArgs& /*args*/) {
    // A game started while the old routine is still waiting out its interval would otherwise leave
    // two loops refreshing the same list.
    if (refresh_.IsRunning())
        StopRoutine(refresh_);
    refresh_ = StartRoutine(RefreshWhileRunning());
}

::stage::Routine ActionManagerHelper::RefreshWhileRunning() {
    while (gameController_ && gameController_->IsRunning()) {
        std::vector<base::Ref<IUnitHelper>> units;
        for (UnitHelper* unit : GetStage().FindObjectsOfType<UnitHelper>())
            units.emplace_back(unit);
        currentSceneUnits_ = std::move(units);
        co_await ::stage::Seconds(unitCheckInterval);
    }
    co_await ::stage::NextFrame{};
}

}  // namespace varnholt::kestrane::core::stage_helpers
