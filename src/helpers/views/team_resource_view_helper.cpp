/*
 * Connects a resource counter to the controller that works out its value, and writes the resulting
 * text into a label. Awake must find both game helpers before OnEnable hands them to the view
 * controller. The base class does the wiring, and the derived class supplies the label.
 */
#include "helpers/views/team_resource_view_helper.h"

#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_peers.h"
#include "stage/ui/text.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TeamResourceViewHelper::Awake() {
    turnControllerHelper_ = FindTurnController(GetStage());
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameControllerHelper_ = FindGameController(GetStage());
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
}

void TeamResourceViewHelper::OnEnable() {
    if (!turnControllerHelper_)
        return;  // waking failed
    // The controller is given this component itself as its view, which is why the component calls
    // the controller's Destroy when it is destroyed.
    teamResourceViewController_.SetGameResourceViewHelper(this);
    teamResourceViewController_.SetGameControllerHelper(gameControllerHelper_.Get());
    teamResourceViewController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    // The turn controller is passed a second time because it also serves as the source of teams.
    teamResourceViewController_.SetTeamsHelper(turnControllerHelper_.Get());
}

void DefaultTeamResourceViewHelper::Describe(::stage::Schema<DefaultTeamResourceViewHelper>& schema) {
    // The shared "resourceName" field is added through the base template, so a new counter type
    // must make this call too.
    DescribeCounter(schema);
    schema.Field("resourceValueText", &DefaultTeamResourceViewHelper::resourceValueText_);
}

void DefaultTeamResourceViewHelper::UpdateResourceValueView(const std::string& valueText) {
    if (resourceValueText_)
        resourceValueText_->SetText(valueText);
}

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultTeamResourceViewHelper>("DefaultTeamResourceViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
