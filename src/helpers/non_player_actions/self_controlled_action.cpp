/*
 * Finds the peers that the arena's actions share and answers which team an action fights for; it
 * also flies one aircraft along one leg. The peers are looked up on demand and kept, so a question
 * asked before they exist gets -1 or an empty reference and can succeed later. For a flight,
 * `Init` must come before each `StartAction`, since arrival clears the aircraft.
 */
#include "helpers/non_player_actions/self_controlled_action.h"

#include "core/ai/i_ai_unit_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/non_player_actions/linked_base.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/validation/validator.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void FlyOverAction::Describe(::stage::Schema<FlyOverAction>& /*schema*/) {}
const bool flyOverActionRegistered = ::stage::RegisterComponent<FlyOverAction>("FlyOverAction");

void SelfControlledAction::Awake() {
    FindPeers();
}

bool SelfControlledAction::FindPeers() {
    ::stage::Stage& stage = GetStage();
    if (!turnControllerHelper_) {
        turnControllerHelper_ = stage.FindObjectOfType<ITurnControllerHelper>(true);
        // One object may serve as both turn order and team list, so that object is tried before
        // the stage is searched again.
        teamsHelper_ = turnControllerHelper_.As<ITeamsHelper>();
        if (!teamsHelper_)
            teamsHelper_ = stage.FindObjectOfType<ITeamsHelper>(true);
    }
    if (!gameControllerHelper_)
        gameControllerHelper_ = stage.FindObjectOfType<IGameControllerHelper>(true);
    // `teamsHelper_` has no part in this result, which is why `GetRandomTeam` tests it separately.
    return turnControllerHelper_ && gameControllerHelper_;
}

void SelfControlledAction::StartAction(std::function<void()> /*done*/) {
    HandleActionStarted();
}

base::Ref<ITeamBaseHelper> SelfControlledAction::GetLinkedTeamBase() {
    FindPeers();
    if (!turnControllerHelper_)
        return nullptr;
    return FindLinkedBase(turnControllerHelper_->GetBasesAll(), Position());
}

int SelfControlledAction::GetOwner() {
    // Only the base is kept; its owner is read again on each call, so a capture shows at the next
    // question.
    if (!linkedBase_)
        linkedBase_ = GetLinkedTeamBase();
    return linkedBase_ ? linkedBase_->GetOwner() : -1;
}

int SelfControlledAction::GetRandomTeam() {
    FindPeers();
    if (!teamsHelper_)
        return -1;
    const std::vector<base::Ref<ITeamHelper>> teams = teamsHelper_->GetTeams();
    if (teams.empty())
        return -1;
    const base::Ref<ITeamHelper>& team =
        teams[static_cast<std::size_t>(Random().Range(0, static_cast<int>(teams.size())))];
    return team ? team->GetTeamId() : -1;
}

void FlyOverAction::Init(base::Ref<IAIUnitHelper> aiUnit, const Vector3& flyToPoint) {
    Init(aiUnit ? aiUnit->GetUnit() : nullptr, flyToPoint);
    // The other overload sets `aiUnit_` from the aircraft, so the caller's own AI part has to be
    // stored after that call, not before it.
    aiUnit_ = std::move(aiUnit);
}

void FlyOverAction::Init(base::Ref<IUnitHelper> aircraft, const Vector3& flyToPoint) {
    aircraft_ = std::move(aircraft);
    aiUnit_ = aircraft_ ? aircraft_->GetAIUnitHelper() : nullptr;
    flyToPoint_ = flyToPoint;
    // The destination reaches the move part here and not in `StartAction`, so an aircraft that is
    // not valid yet gets no destination from this call.
    if (Validator::ValidateUnit(aircraft_))
        if (auto move = aircraft_->GetMoveHelper())
            move->InitMove(flyToPoint_);
}

void FlyOverAction::StartAction(std::function<void()> done) {
    if (!Validator::ValidateUnit(aircraft_))
        return;
    auto move = aircraft_->GetMoveHelper();
    if (!move)
        return;
    move->HandleStartAutoNavigate([self = base::Ref<FlyOverAction>(this), done = std::move(done)] {
        if (FlyOverAction* action = self.Get()) {
            // Both references are cleared before `done` runs, because `done` may call `Init` for
            // the next leg; clearing them afterwards would wipe the new aircraft. `done` still
            // runs when the action itself is gone.
            action->aircraft_ = nullptr;
            action->aiUnit_ = nullptr;
        }
        if (done)
            done();
    });
}

}  // namespace varnholt::kestrane::core::stage_helpers
