/*
 * Connects the AI turn controller to the game's events, to frame-by-frame routines and to the
 * network. Awake collects the components, OnEnable hands them to the controller, and the turn
 * events are subscribed only once the game has been created. A turn's begin either evaluates at
 * once or, in multiplayer, starts one routine that waits for mastership and another that watches
 * the time. The controller's turn-complete flag is what these routines, the event handlers and the
 * remote call share. Work the controller wants spread over frames comes back through RunOverFrames
 * and GetAIUnitDecisionsAsync, which end the turn early when a step or the final callback throws.
 */
#include "helpers/ai/team_ai_turn_helper.h"

#include <exception>
#include <stdexcept>

#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/ai_team_helper.h"
#include "helpers/ai/ai_unit_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<TeamAITurnHelper>("TeamAITurnHelper");
}

void TeamAITurnHelper::Describe(::stage::Schema<TeamAITurnHelper>& schema) {
    // The remote method is registered by its name, so the text must stay the same as the one
    // callers send.
    schema.Field("debugMode", &TeamAITurnHelper::debugMode_)
        .Remote("RpcTurnComplete", &TeamAITurnHelper::RpcTurnComplete);
}

void TeamAITurnHelper::Awake() {
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage())) {
        gameManagerHelper_ = manager;
        // The returned id is kept because the lambda can be removed only by it, and since it
        // captures this, it must be gone before the component is. Without a manager there is no
        // subscription, so the turn events are never heard.
        gameCreatedSubscription_ = manager->OnGameCreated.Add([this] { HandleOnGameCreated(); });
    }
    aiTeamHelper_ = GetComponent<AITeamHelper>();
    teamTurnActionHelper_ = GetComponent<TeamTurnActionHelper>();
    aiUtilsHelper_ = GetComponent<IAIUtilsHelper>();
    lanyardView_ = GetComponent<services::NetworkView>();
    // The setting is copied into the controller once, here; changing debugMode_ afterwards does
    // not reach it.
    aiTeamTurnController_.SetDebugMode(debugMode_);
    aiTeamTurnController_.SetRandom(GetStage().Random());
}

void TeamAITurnHelper::OnEnable() {
    // The controller is a plain member without access to the object's components, so it gets them
    // here. Awake must have run before, or these refs would be empty.
    aiTeamTurnController_.SetTeamAITurnHelper(base::Ref<ITeamAITurnHelper>(this));
    aiTeamTurnController_.SetAITeamHelper(base::Ref<IAITeamHelper>(aiTeamHelper_));
    aiTeamTurnController_.SetTeamTurnActionHelper(base::Ref<ITeamTurnActionHelper>(teamTurnActionHelper_));
    aiTeamTurnController_.SetAIUtilsHelper(aiUtilsHelper_);
}

void TeamAITurnHelper::OnDestroy() {
    if (GameManagerHelper* manager = gameManagerHelper_.Get())
        manager->OnGameCreated.Remove(gameCreatedSubscription_);
    Unsubscribe();
}

void TeamAITurnHelper::Unsubscribe() {
    // With no turn controller there is nothing to remove. Clearing the ref at the end makes a
    // second call do nothing.
    if (TurnControllerHelper* turns = turnControllerHelper_.Get()) {
        turns->OnTurnBegin().Remove(this, &TeamAITurnHelper::Handle_OnTurnBegin);
        turns->OnTurnEnd().Remove(this, &TeamAITurnHelper::Handle_OnTurnEnd);
        turns->OnTurnComplete().Remove(this, &TeamAITurnHelper::Handle_OnTurnComplete);
    }
    turnControllerHelper_ = nullptr;
}

void TeamAITurnHelper::HandleOnGameCreated() {
    GameManagerHelper* manager = gameManagerHelper_.Get();
    aiTeamTurnController_.SetGameConfigHelper(base::Ref<IGameConfigHelper>(manager->GetGameConfigHelper()));
    // The team may have been given its game team only now.
    aiTeamTurnController_.SetAITeamHelper(base::Ref<IAITeamHelper>(aiTeamHelper_));
    // The old turn controller must be released before the ref is replaced. Otherwise a second
    // created game would leave the handlers on the old one, or add them twice to the same one and
    // run each turn double.
    Unsubscribe();
    turnControllerHelper_ = manager->GetTurnControllerHelper();
    if (TurnControllerHelper* turns = turnControllerHelper_.Get()) {
        turns->OnTurnBegin().Add(this, &TeamAITurnHelper::Handle_OnTurnBegin);
        turns->OnTurnEnd().Add(this, &TeamAITurnHelper::Handle_OnTurnEnd);
        turns->OnTurnComplete().Add(this, &TeamAITurnHelper::Handle_OnTurnComplete);
    }
}

base::Ref<ITeamHelper> TeamAITurnHelper::GetTeam() {
    return GetComponent<ITeamHelper>();
}

bool TeamAITurnHelper::IsActiveTurn(int activeTeamId) {
    base::Ref<ITeamHelper> team = GetTeam();
    // The player type counts as well as the id: a human team that carries this component for the
    // guidance gets false here, so its turn is not played by the AI.
    return team && team->GetPlayerType() == PlayerTypeId::AI && team->GetTeamId() == activeTeamId;
}

bool TeamAITurnHelper::IsMultiplayer() {
    GameManagerHelper* manager = gameManagerHelper_.Get();
    GameConfigHelper* config = manager ? manager->GetGameConfigHelper() : nullptr;
    // Without a manager or a config the game counts as single-player, and the turn is then
    // evaluated at once.
    return config && config->GetIsMultiplayer();
}

bool TeamAITurnHelper::InRoom() {
    const services::Network* network = GetStage().TryGet<services::Network>();
    return network && network->InRoom();
}

bool TeamAITurnHelper::IsMasterClient() {
    const services::Network* network = GetStage().TryGet<services::Network>();
    return network && network->IsMasterClient();
}

void TeamAITurnHelper::Handle_OnTurnBegin(const TurnEventArgs& args) {
    TurnControllerHelper* turns = turnControllerHelper_.Get();
    base::Ref<ITeamHelper> active = turns ? turns->GetTeam(args.ActiveTeamId) : nullptr;
    if (!active || active->GetPlayerType() != PlayerTypeId::AI)
        return;
    if (!IsActiveTurn(args.ActiveTeamId))
        return;
    if (IsMultiplayer()) {
        // The flag still holds the last turn's end: without clearing it, a client that
        // becomes the master during this turn would never run it.
        aiTeamTurnController_.SetTurnComplete(false);
        StartRoutine(WaitForMaster(args.ActiveTeamId));
        // Both routines run side by side and look at the turn-complete flag each frame, so the
        // flag has to be cleared before they start.
        StartRoutine(StartTurnTimeOut());
        return;
    }
    // Cleared first, because EvaluateTurn may finish the turn and set the flag itself; clearing it
    // afterwards would undo that.
    aiTeamTurnController_.SetTurnComplete(false);
    aiTeamTurnController_.EvaluateTurn();
}

::stage::Routine TeamAITurnHelper::WaitForMaster(int activeTeamId) {
    // A client that is already master passes without waiting a frame. Leaving the room also ends
    // the wait, since there is then no mastership left to wait for.
    while (!IsMasterClient() && InRoom() && !aiTeamTurnController_.IsTurnComplete())
        co_await ::stage::NextFrame{};
    if (IsActiveTurn(activeTeamId))
        aiTeamTurnController_.EvaluateTurn();
}

::stage::Routine TeamAITurnHelper::StartTurnTimeOut() {
    // The time runs on every client, not just on the master. With the 45 seconds of a turn, a
    // client that becomes master after 30 ends an unfinished turn about 15 seconds later instead
    // of starting from the full time.
    while (aiTeamTurnController_.GetCurrentTurnTime() > 0 && !aiTeamTurnController_.IsTurnComplete()) {
        aiTeamTurnController_.UpdateTurnTime(GetStage().GetClock().DeltaTime());
        co_await ::stage::NextFrame{};
    }
    // Mastership is asked only now, when the time is up, so it is the current master that ends the
    // turn; the others just leave the routine.
    if (IsMasterClient() && !aiTeamTurnController_.IsTurnComplete())
        aiTeamTurnController_.EndTurnEarly();
}

void TeamAITurnHelper::Handle_OnTurnComplete(const TurnEventArgs& args) {
    base::Ref<ITeamHelper> team = GetTeam();
    if (!team || team->GetTeamId() != args.ActiveTeamId || aiTeamTurnController_.IsTurnComplete())
        return;
    // Setting the flag also lets the waiting and timing routines stop at their next test.
    aiTeamTurnController_.SetTurnComplete(true);
    aiTeamTurnController_.ResetTurnTime();
}

void TeamAITurnHelper::Handle_OnTurnEnd(const TurnEventArgs& args) {
    if (base::Ref<ITeamHelper> team = GetTeam(); team && team->GetTeamId() == args.ActiveTeamId)
        aiTeamTurnController_.HandleTurnEnd();
    // This stands outside the test above: pending actions are dropped at the end of every team's
    // turn, while the controller hears only of its own team's.
    ClearPendingActions();
}

void TeamAITurnHelper::ClearPendingActions() {
    if (!aiTeamHelper_)
        return;
    for (const auto& aiUnit : aiTeamHelper_->GetAITeamUnitsAll())
        if (base::Ref<AIUnitHelper> unit = aiUnit.As<AIUnitHelper>())
            unit->CancelPendingAction();
}

void TeamAITurnHelper::RunOverFrames(std::vector<std::function<void()>> steps, std::function<void()> done) {
    // The steps and the callback are moved into the routine by value. It outlives this call, so
    // references to the caller's objects would dangle after the first frame.
    StartRoutine(DoOverFrames(std::move(steps), std::move(done)));
}

::stage::Routine TeamAITurnHelper::DoOverFrames(std::vector<std::function<void()>> steps,
                                                std::function<void()> done) {
    // One step a frame: with three steps, done runs in the frame after the third. With no steps
    // there is no wait before it.
    for (auto& step : steps) {
        try {
            step();
        } catch (const std::exception& error) {
            Log().Errorf("{}: the AI turn failed: {}", Owner().Path(), error.what());
            // A failing step skips the remaining steps and done. The turn is ended here because
            // done, which would carry it on, will not run.
            aiTeamTurnController_.EndTurnEarly();
            co_return;
        }
        co_await ::stage::NextFrame{};
    }
    try {
        // Guarded on its own, as it runs after the loop: an error here must end the turn too, or
        // nothing would carry it on.
        done();
    } catch (const std::exception& error) {
        Log().Errorf("{}: the AI turn failed: {}", Owner().Path(), error.what());
        aiTeamTurnController_.EndTurnEarly();
    }
}

void TeamAITurnHelper::GetAIUnitDecisionsAsync(
    std::function<void(std::vector<base::Ref<IAIUnitHelper>>)> result) {
    StartRoutine(DoAIUnitDecisionsAsync(std::move(result)));
}

::stage::Routine TeamAITurnHelper::DoAIUnitDecisionsAsync(
    std::function<void(std::vector<base::Ref<IAIUnitHelper>>)> result) {
    // The list is taken once and held by the routine, so units joining or leaving the team between
    // frames do not disturb the loop. A unit added meanwhile gets no decision in this round.
    std::vector<base::Ref<IAIUnitHelper>> aiUnits =
        aiTeamHelper_ ? aiTeamHelper_->GetAITeamUnitsAll() : std::vector<base::Ref<IAIUnitHelper>>{};
    for (const auto& aiUnit : aiUnits) {
        // A unit lost since the turn began has nothing to decide. A tree that fails
        // costs its unit this turn's choice, not the team its turn.
        if (Validator::ValidateAIUnit(aiUnit)) {
            try {
                aiUnit->DoDecisionTree();
            } catch (const std::exception& error) {
                Log().Errorf("{}: the decision tree of {} failed: {}", Owner().Path(),
                             aiUnit->GetUnit()->GetName(), error.what());
            }
        }
        // The wait comes after every unit, also one that was skipped or failed, so the number of
        // frames depends only on the length of the list.
        co_await ::stage::NextFrame{};
    }
    try {
        // The callback gets the whole list, including units that were lost or whose tree failed,
        // so the receiver has to validate each unit before using it.
        result(aiUnits);
    } catch (const std::exception& error) {
        Log().Errorf("{}: the AI turn's action failed: {}", Owner().Path(), error.what());
        aiTeamTurnController_.EndTurnEarly();
    }
}

base::Ref<IAITeamHelper> TeamAITurnHelper::GetAITeamHelper() {
    return base::Ref<IAITeamHelper>(aiTeamHelper_);
}

ExpertiseConfig TeamAITurnHelper::GetTeamExpertise(int teamId) {
    // While the override is valid, teamId plays no part and the same config is returned for every
    // team. Without an override and without a game config the result is a default-constructed
    // config.
    if (expertiseConfigOverride_.valid)
        return expertiseConfigOverride_;
    GameManagerHelper* manager = gameManagerHelper_.Get();
    GameConfigHelper* config = manager ? manager->GetGameConfigHelper() : nullptr;
    return config ? config->GetExpertiseConfig(teamId) : ExpertiseConfig{};
}

bool TeamAITurnHelper::IsMine() {
    // Offline, or outside a room, this client runs the AI.
    if (!lanyardView_ || !InRoom())
        return true;
    return IsMasterClient();
}

int TeamAITurnHelper::GetNetworkId() {
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

void TeamAITurnHelper::TransferOwner(int) {
    throw std::logic_error("TeamAITurnHelper::TransferOwner is not implemented");
}

void TeamAITurnHelper::LogAction(base::Ref<IAIAction> action) {
    if (action)
        Log().Infof("{}: AI action {}", Owner().Path(), action->GetName());
}

void TeamAITurnHelper::LogError(const std::string& text) {
    Log().Errorf("{}: {}", Owner().Path(), text);
}

void TeamAITurnHelper::RpcTurnComplete() {
    const services::Network* network = GetStage().TryGet<services::Network>();
    // The sender is compared only inside a room; outside one there is no master to compare with
    // and the call is accepted.
    if (network && network->InRoom() && network->CallSender() != network->MasterActor()) {
        Log().Errorf(
            "{}: remote call \"RpcTurnComplete\" from player {}, who is not the master client; dropped",
            Owner().Path(), network->CallSender());
        return;
    }
    // This ends both waiting routines on this client, so a client that is not the master stops its
    // timer without ending the turn itself.
    aiTeamTurnController_.SetTurnComplete(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
