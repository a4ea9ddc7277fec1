#include "helpers/morale/team_morale_meter_manager_helper.h"

#include <string>

#include "core/teams/i_team_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TeamMoraleMeterHelper::Describe(::stage::Schema<TeamMoraleMeterHelper>& schema) {
    schema.Field("teamId", &TeamMoraleMeterHelper::teamId_);
}

void TeamMoraleMeterHelper::Deactivate() {
    controller_.Deactivate();
    isActive_ = false;
}

void TeamMoraleMeterManagerHelper::Describe(::stage::Schema<TeamMoraleMeterManagerHelper>&) {}

void TeamMoraleMeterManagerHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    turnControllerHelper_ = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameControllerHelper_ = stage.FindObjectOfType<GameControllerHelper>(true);
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    teamMoraleMeters_.clear();
    for (TeamMoraleMeterHelper* meter : Owner().GetComponents<TeamMoraleMeterHelper>())
        teamMoraleMeters_.emplace_back(meter);
    if (teamMoraleMeters_.empty())
        throw KestraneException("Team Morale Meter Helpers not found.");
    gameStarted_ = gameControllerHelper_->OnGameStarted().Add(
        *this, [this](const GameEventArgs& args) { HandleGameStarted(args); });
    gameEnded_ = gameControllerHelper_->OnGameEnded().Add(
        *this, [this](const GameEventArgs& args) { HandleGameEnded(args); });
    turnBegin_ = turnControllerHelper_->OnTurnBegin().Add(
        *this, [this](const TurnEventArgs& args) { HandleTurnBegin(args); });
    turnComplete_ = turnControllerHelper_->OnTurnComplete().Add(
        *this, [this](const TurnEventArgs& args) { HandleTurnComplete(args); });
}

void TeamMoraleMeterManagerHelper::Unsubscribe() {
    if (gameControllerHelper_) {
        gameControllerHelper_->OnGameStarted().Remove(gameStarted_);
        gameControllerHelper_->OnGameEnded().Remove(gameEnded_);
    }
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnBegin().Remove(turnBegin_);
        turnControllerHelper_->OnTurnComplete().Remove(turnComplete_);
    }
}

void TeamMoraleMeterManagerHelper::Update() {
    if (!isActive_ || !gameControllerHelper_ || !gameControllerHelper_->GetGameIsRunning())
        return;
    const float dt = GetStage().GetClock().DeltaTime();
    if (waitForHumanTime_ > 0) {
        waitForHumanTime_ -= dt;
        return;
    }
    TurnControllerHelper& turns = *turnControllerHelper_;
    const int active = turns.GetActiveTeamId();
    for (std::size_t i = 0; i < teamMoraleMeters_.size(); ++i) {
        TeamMoraleMeterHelper* meter = teamMoraleMeters_[i].Get();
        if (!meter)
            continue;
        const int id = static_cast<int>(i);
        base::Ref<ITeamHelper> team = turns.GetTeam(id);
        if (team && team->IsActiveInGame()) {
            meter->AddTeamMorale(
                TeamMoraleMeterController::FrameDelta(id, active, turns.GetActiveTeamCount(), dt));
            if (meter->GetTeamMorale() <= 0) {
                HandleTeamMoraleDepleted(id);
                meter->Deactivate();
            }
        } else if (meter->IsActive()) {
            HandleTeamDeactivated(id);
        }
    }
}

void TeamMoraleMeterManagerHelper::HandleTeamDeactivated(int teamId) {
    TeamMoraleMeterHelper& leaving = GetTeamMoraleMeter(teamId);
    const float morale = leaving.GetTeamMorale();
    const float share =
        TeamMoraleMeterController::ShareOfLeaver(morale, turnControllerHelper_->GetActiveTeamCount());
    for (const auto& ref : teamMoraleMeters_) {
        TeamMoraleMeterHelper* meter = ref.Get();
        if (!meter || !meter->IsActive())
            continue;
        if (meter == &leaving)
            meter->Deactivate();
        else
            meter->AddTeamMorale(share);
    }
}

float TeamMoraleMeterManagerHelper::GetTeamMorale(int teamIndex) {
    return GetTeamMoraleMeter(teamIndex).GetTeamMorale();
}

TeamMoraleMeterHelper& TeamMoraleMeterManagerHelper::GetTeamMoraleMeter(int teamId) {
    for (const auto& ref : teamMoraleMeters_)
        if (TeamMoraleMeterHelper* meter = ref.Get(); meter && meter->GetTeamId() == teamId)
            return *meter;
    throw KestraneException("Team Morale Meter not found for teamId: " + std::to_string(teamId));
}

std::vector<base::Ref<ITeamHelper>> TeamMoraleMeterManagerHelper::GetTeams() {
    return turnControllerHelper_->GetTeams();
}

int TeamMoraleMeterManagerHelper::GetTeamCount() {
    return turnControllerHelper_->GetTeamCount();
}

void TeamMoraleMeterManagerHelper::Init() {
    for (std::size_t i = 0; i < teamMoraleMeters_.size(); ++i) {
        TeamMoraleMeterHelper* meter = teamMoraleMeters_[i].Get();
        base::Ref<ITeamHelper> team = turnControllerHelper_->GetTeam(static_cast<int>(i));
        if (meter && team && team->IsActiveInGame()) {
            meter->Activate();
            meter->SetEnabled(true);
        }
    }
}

void TeamMoraleMeterManagerHelper::HandleGameStarted(const GameEventArgs&) {
    if (gameControllerHelper_->GetGameMode() != GameModeId::MaintainMorale)
        return;
    isActive_ = true;
    Init();
}

void TeamMoraleMeterManagerHelper::HandleGameEnded(const GameEventArgs&) {
    Unsubscribe();
    isActive_ = false;
}

void TeamMoraleMeterManagerHelper::HandleTurnBegin(const TurnEventArgs& args) {
    base::Ref<ITeamHelper> team = turnControllerHelper_->GetTeam(args.ActiveTeamId);
    if (team && team->GetPlayerType() == PlayerTypeId::Human)
        waitForHumanTime_ = TeamMoraleMeterController::kHumanGraceSeconds;
}

void TeamMoraleMeterManagerHelper::HandleTurnComplete(const TurnEventArgs&) {
    waitForHumanTime_ = 0;
}

namespace {
const bool registered =
    ::stage::RegisterComponent<TeamMoraleMeterHelper>("TeamMoraleMeterHelper") &&
    ::stage::RegisterComponent<TeamMoraleMeterManagerHelper>("TeamMoraleMeterManagerHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
