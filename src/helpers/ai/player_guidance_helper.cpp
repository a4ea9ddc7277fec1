/*
 * Listens to the turn controller and turns the outcome of the AI evaluation into a begin event,
 * and the end of a turn into an end event. Awake finds the components, OnEnable sets the
 * difficulty and subscribes, and OnDestroy takes the handlers off again. From a turn's begin,
 * control goes through EvaluateSuggestedAction to the AI controller, which answers later through a
 * callback into HandleUnitChosen, and that picks one of the two Show methods. The counter
 * evaluation_ ties each callback to the evaluation that started it.
 */
#include "helpers/ai/player_guidance_helper.h"

#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/game_config/expertise_controller.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/team_ai_turn_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_actions/turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<PlayerGuidanceHelper>("PlayerGuidanceHelper");
}

void PlayerGuidanceHelper::Describe(::stage::Schema<PlayerGuidanceHelper>& /*schema*/) {}

void PlayerGuidanceHelper::Awake() {
    teamHelper_ = GetComponent<TeamHelper>();
    teamAITurnHelper_ = GetComponent<TeamAITurnHelper>();
    // This can be null when there is no running game. Subscribe then does nothing and leaves
    // subscribed_ false, so a later OnEnable would try again with the same ref.
    turnControllerHelper_ = FindRunningGame(GetStage()).turns;
}

void PlayerGuidanceHelper::OnEnable() {
    if (!teamAITurnHelper_ || !teamHelper_)
        return;
    // The difficulty is set in two places: the override answers this team's GetTeamExpertise,
    // while the entry in the game config serves code that asks the config directly.
    teamAITurnHelper_->SetExpertiseConfigOverride(ExpertiseController::GetEliteExpertiseConfig());
    if (GameConfigHelper* config = GameConfigHelper::Instance(GetStage()))
        config->SetTeamDifficulty(teamHelper_->GetTeamId(), ExpertiseSetting::Elite);
    Subscribe();
}

void PlayerGuidanceHelper::OnDestroy() {
    Unsubscribe();
}

void PlayerGuidanceHelper::Subscribe() {
    // The flag keeps a repeated OnEnable from adding the handlers twice, which would evaluate the
    // trees twice for one turn.
    if (subscribed_ || !turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Add(this, &PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnBegin);
    turnControllerHelper_->OnTurnComplete().Add(this,
                                                &PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnComplete);
    subscribed_ = true;
}

void PlayerGuidanceHelper::Unsubscribe() {
    if (!subscribed_ || !turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Remove(this,
                                                &PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnBegin);
    turnControllerHelper_->OnTurnComplete().Remove(
        this, &PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnComplete);
    subscribed_ = false;
}

void PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnBegin(const TurnEventArgs& args) {
    base::Ref<ITeamHelper> playerTeam =
        turnControllerHelper_ ? turnControllerHelper_->GetPlayerTeam() : nullptr;
    // Both sides are compared as ITeamHelper pointers, so this tests for the same team object and
    // not for an equal team id.
    if (!playerTeam || !teamHelper_ || playerTeam.Get() != static_cast<ITeamHelper*>(teamHelper_.Get()))
        return;
    if (args.ActiveTeamId != playerTeam->GetTeamId())
        return;
    EvaluateSuggestedAction();
}

void PlayerGuidanceHelper::PlayerGuidanceHelper_OnTurnComplete(const TurnEventArgs& /*args*/) {
    // Raising the counter outdates a running evaluation even when nobody listens to the end event.
    // It happens at the completion of any team's turn.
    ++evaluation_;
    if (!OnEndSuggestedAction.Empty())
        OnEndSuggestedAction.Raise();
}

void PlayerGuidanceHelper::EvaluateSuggestedAction() {
    if (!teamAITurnHelper_)
        return;
    // Pending actions left from an earlier evaluation must go before the trees run, since
    // HandleUnitChosen reads the unit's pending action as the result.
    teamAITurnHelper_->ClearPendingActions();
    TeamAITurnController& controller = teamAITurnHelper_->GetController();
    controller.RefreshAIStates();
    base::Ref<IAIAction> teamAction = controller.EvaluateTeamAI();
    // The callback keeps the number it was started with. If evaluation_ goes from 0 to 1 here and
    // the turn completes, it becomes 2, and the late callback carrying 1 is dropped. A second
    // evaluation outdates the first in the same way.
    const int evaluation = ++evaluation_;
    base::Ref<PlayerGuidanceHelper> self(this);
    controller.EvaluateUnitTurnActions(teamAction, [self, evaluation](base::Ref<IAIAction> chosenTeamAction,
                                                                      base::Ref<IAIUnitHelper> aiUnit) {
        if (self && self->evaluation_ == evaluation)
            self->HandleUnitChosen(std::move(chosenTeamAction), std::move(aiUnit));
    });
}

void PlayerGuidanceHelper::HandleUnitChosen(base::Ref<IAIAction> teamAction,
                                            base::Ref<IAIUnitHelper> aiUnit) {
    // The turn may have been handed on while the trees were evaluated.
    if (!turnControllerHelper_ || !teamHelper_ ||
        turnControllerHelper_->GetActiveTeamId() != teamHelper_->GetTeamId())
        return;
    if (!Validator::ValidateAIUnit(aiUnit))
        return;
    base::Ref<IAIAction> unitAction = aiUnit->GetPendingAction();
    // The lower number wins and a tie goes to the unit: team 1 against unit 2 shows the team
    // action, 2 against 2 the unit's. A team action also wins when the unit has none. If both are
    // missing, the unit path is taken and ends there without an event.
    if (teamAction && (!unitAction || teamAction->GetPriority() < unitAction->GetPriority()))
        ShowSuggestedTeamAction(teamAction,
                                teamAITurnHelper_ ? teamAITurnHelper_->GetAITeamHelper() : nullptr);
    else
        ShowSuggestedUnitAction(aiUnit);
}

void PlayerGuidanceHelper::ShowSuggestedUnitAction(base::Ref<IAIUnitHelper> aiUnit) {
    if (!Validator::ValidateAIUnit(aiUnit))
        return;
    base::Ref<IAIAction> action = aiUnit->GetPendingAction();
    if (!action)
        return;
    // Evaluate runs only when someone listens, as it is called for the event's target argument.
    // The log line is written either way.
    if (!OnBeginSuggestedAction.Empty())
        OnBeginSuggestedAction.Raise(aiUnit->GetUnit()->GetPosition(),
                                     action->Evaluate(aiUnit.As<ITreeOwner>()),
                                     action->GetGuidanceText().value_or(std::string()));
    GetStage().Log().Info("Suggest action: " + action->GetName());
}

void PlayerGuidanceHelper::ShowSuggestedTeamAction(base::Ref<IAIAction> action,
                                                   base::Ref<IAITeamHelper> aiTeam) {
    if (!action)
        return;
    if (!OnBeginSuggestedAction.Empty())
        OnBeginSuggestedAction.Raise(std::nullopt, action->Evaluate(aiTeam.As<ITreeOwner>()),
                                     action->GetGuidanceText().value_or(std::string()));
    GetStage().Log().Info("Suggest action: " + action->GetName());
}

}  // namespace varnholt::kestrane::core::stage_helpers
