/*
 * Ties a team's resource to the running game. Awake finds the team component beside it and
 * subscribes to OnGameCreated. OnEnable and HandleGameCreated both go through AttachToGame, which
 * looks up the turn order and the game state afresh and hands them to controller_, the holder of
 * the value. OnDestroy takes back the subscription and detaches the controller.
 */
#include "helpers/resources/resource_helper.h"

#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ResourceHelper::Awake() {
    teamHelper_ = GetComponent<TeamHelper>();
    if (!teamHelper_)
        throw KestraneException("The Team Helper was not found.");
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage())) {
        gameManagerHelper_ = manager;
        gameCreatedSubscription_ = manager->OnGameCreated.Add([this] { HandleGameCreated(); });
    }
}

void ResourceHelper::OnEnable() {
    AttachToGame();
}

void ResourceHelper::OnDestroy() {
    if (gameManagerHelper_)
        gameManagerHelper_->OnGameCreated.Remove(gameCreatedSubscription_);
    controller_.Detach();
}

void ResourceHelper::HandleGameCreated() {
    AttachToGame();
    SetEnabled(true);
}

// Runs on enabling and again when a game is created, with no Detach in between, so Attach has to
// accept a controller that is already attached. It needs teamHelper_, which Awake sets.
void ResourceHelper::AttachToGame() {
    auto* turns = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    auto* game = GetStage().FindObjectOfType<GameControllerHelper>(true);
    controller_.Attach(this, turns, teamHelper_, game);
}

void ResourceCostHelper::Describe(::stage::Schema<ResourceCostHelper>& schema) {
    schema.Field("resourceName", &ResourceCostHelper::resourceName_)
        .Field("resourceCostValue", &ResourceCostHelper::resourceCostValue_);
}

namespace {
const bool registered = ::stage::RegisterComponent<OilResourceHelper>("OilResourceHelper") &&
                        ::stage::RegisterComponent<ProvisionsResourceHelper>("ProvisionsResourceHelper") &&
                        ::stage::RegisterComponent<ResourceCostHelper>("ResourceCostHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
