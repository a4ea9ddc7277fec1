/*
 * Runs the deploy panel from two events: the end of the arena build and the start of a turn.
 * `Awake` finds the turn controller, the optional builder and the deploy buttons, then subscribes;
 * the handlers tint the buttons and switch the panel's object on or off. The button list is filled
 * once in `Awake` and shared by tinting and freezing, so buttons created later are not in it.
 */
#include "helpers/views/active_team_view.h"

#include "core/game_config/game_type_id.h"
#include "core/teams/i_team_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/deploy_unit_button_helper.h"
#include "stage/ui/image.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ActiveTeamView::Describe(::stage::Schema<ActiveTeamView>& schema) {
    schema.Field("teamColors", &ActiveTeamView::teamColors);
}

namespace {
// The second registration runs only when the first returns true.
const bool registered = ::stage::RegisterComponent<ActiveTeamView>("ActiveTeamView") &&
                        ::stage::RegisterComponent<DeployUnitViewHelper>("DeployUnitViewHelper");
}

void ActiveTeamView::Awake() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    gameConfigHelper_ = manager ? manager->GetGameConfigHelper() : nullptr;
    // The early return comes before both subscriptions, so no turn or build event can show the
    // panel again, and `OnDestroy` finds no turn controller and does nothing.
    if (gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::Scenario) {
        Deactivate();
        return;
    }
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    // A turn controller can only have come from a manager, so `manager` is not null here.
    gameBuilder_ = manager->GetGameBuilder();
    for (DeployUnitButtonHelper* button : GetStage().FindObjectsOfType<DeployUnitButtonHelper>(true))
        deployUnitButtons_.emplace_back(button);
    if (deployUnitButtons_.empty())
        throw KestraneException("No Deploy Unit Buttons were found.");
    turnBeginHandler_ = turnControllerHelper_->OnTurnBegin().Add(
        *this, [this](const TurnEventArgs& args) { HandleTurnBegin(args); });
    if (gameBuilder_)
        buildCompleteHandler_ = gameBuilder_->OnBuildComplete().Add(*this, [this] { HandleBuildComplete(); });
}

void ActiveTeamView::OnDestroy() {
    if (!turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Remove(turnBeginHandler_);
    if (gameBuilder_)
        gameBuilder_->OnBuildComplete().Remove(buildCompleteHandler_);
}

void ActiveTeamView::Activate() {
    Owner().SetActive(true);
}

void ActiveTeamView::Deactivate() {
    Owner().SetActive(false);
}

void ActiveTeamView::SetTeamColors(int teamId) {
    UpdateDeployUnitView(teamId);
    Activate();
}

void ActiveTeamView::Freeze() {
    for (const base::Ref<DeployUnitButtonHelper>& button : deployUnitButtons_)
        if (button)
            button->Freeze();
}

void ActiveTeamView::Unfreeze() {
    for (const base::Ref<DeployUnitButtonHelper>& button : deployUnitButtons_)
        if (button)
            button->Unfreeze();
}

// One colour serves all the buttons: team 2 of set 1 gives 2 + 4 x 1 = 6, so `teamColors` needs at
// least seven entries for it. An index outside the list leaves the pictures as they were, and
// without a game config set 0 is used.
void ActiveTeamView::UpdateDeployUnitView(int teamId) {
    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    const int index = teamId + 4 * set;
    if (index < 0 || index >= static_cast<int>(teamColors.size()))
        return;
    for (const base::Ref<DeployUnitButtonHelper>& button : deployUnitButtons_)
        if (button)
            if (::stage::ui::Image* image = button->GetUnitImage())
                image->colour = teamColors[static_cast<std::size_t>(index)];
}

bool ActiveTeamView::IsScenarioEditor() const {
    return gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor;
}

void ActiveTeamView::HandleTurnBegin(const TurnEventArgs& args) {
    if (args.ActiveTeamId == -1) {
        Deactivate();
        return;
    }
    // The scenario editor skips these checks, so each team's turn shows the panel there. Elsewhere
    // an early return neither hides the panel nor changes its tint.
    if (!IsScenarioEditor()) {
        base::Ref<ITeamHelper> team = turnControllerHelper_->GetTeam(args.ActiveTeamId);
        if (!team || team->GetPlayerType() != PlayerTypeId::Human)
            return;
        if (gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer()) {
            base::Ref<ITeamHelper> local = turnControllerHelper_->GetPlayerTeam();
            if (!local || local->GetTeamId() != args.ActiveTeamId)
                return;
        }
    }
    SetTeamColors(args.ActiveTeamId);
}

// With a player team the pictures take entry 0 + 4 x set; the panel is shown in either case.
void ActiveTeamView::HandleBuildComplete() {
    if (turnControllerHelper_->GetPlayerTeam())
        UpdateDeployUnitView(0);
    Activate();
}

}  // namespace varnholt::kestrane::core::stage_helpers
