/*
 * Makes one team active when its button is clicked. Awake looks up the game manager, takes the
 * turn controller from it and listens for the game's creation, when the button may be disabled.
 */
#include "helpers/views/team_select_button.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void TeamSelectButton::Describe(::stage::Schema<TeamSelectButton>& schema) {
    schema.Field("teamId", &TeamSelectButton::teamId_)
        .Field("teamColor", &TeamSelectButton::teamColor_)
        .Method("OnClick", &TeamSelectButton::OnClick);
}

namespace {
const bool registered = ::stage::RegisterComponent<TeamSelectButton>("TeamSelectButton");
}

void TeamSelectButton::Awake() {
    button_ = GetComponent<::stage::ui::Button>();
    gameManagerHelper_ = GameManagerHelper::Instance(GetStage());
    // Without a game manager there is no subscription and no turn controller, so a click then only
    // plays the sound.
    if (!gameManagerHelper_)
        return;
    turnControllerHelper_ = gameManagerHelper_->GetTurnControllerHelper();
    gameCreated_ = gameManagerHelper_->OnGameCreated.Add(*this, [this] { HandleGameCreated(); });
}

void TeamSelectButton::OnDestroy() {
    if (gameManagerHelper_)
        gameManagerHelper_->OnGameCreated.Remove(gameCreated_);
}

void TeamSelectButton::OnClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (turnControllerHelper_)
        turnControllerHelper_->SetActiveTeamId(teamId_);
}

void TeamSelectButton::HandleGameCreated() {
    // Team ids count from zero: with two active teams, buttons 0 and 1 stay usable and button 2 is
    // disabled. Nothing here enables a button again.
    if (turnControllerHelper_ && button_ && teamId_ >= turnControllerHelper_->GetActiveTeamCount())
        button_->SetInteractable(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
