/*
 * Plays one turn of an AI team, from reading the battlefield to carrying out a single action.
 * EvaluateTurn spreads the preparation of units and squads over frames; EvaluateDecisions then
 * runs the team's tree and the units' trees, and ChooseAction lets either the team's action or the
 * chosen unit's action act. If there is nothing to do, EndTurnEarly closes the turn. Work that
 * runs later checks turnSerial_ to see whether its turn is still the current one, and
 * isTurnComplete_ keeps a turn from being ended twice. The team, turn and turn action helpers must
 * be set before a turn is evaluated.
 */
#include "core/ai/team_ai_turn_controller.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_team_ai_turn_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

// False for an empty action as well, so a false result does not mean there is an action to run.
bool IsNilAction(const base::Ref<IAIAction>& action) {
    return action && action.As<INilActionHelper>();
}

}  // namespace

void TeamAITurnController::SetAITeamHelper(base::Ref<IAITeamHelper> helper) {
    aiTeamHelper_ = std::move(helper);
    aiSquadController_.SetTeamHelper(aiTeamHelper_ ? aiTeamHelper_->GetTeam() : nullptr);
}

void TeamAITurnController::SetAIUtilsHelper(base::Ref<IAIUtilsHelper> helper) {
    aiSquadController_.SetAIUtilsHelper(std::move(helper));
}

void TeamAITurnController::SetTeamAITurnHelper(base::Ref<ITeamAITurnHelper> helper) {
    teamAITurnHelper_ = helper;
    aiSquadController_.SetTeamAITurnHelper(std::move(helper));
}

void TeamAITurnController::SetRandom(base::Random& random) {
    // Only the address is kept, so the generator has to outlive its use by this controller.
    random_ = &random;
    aiSquadController_.SetRandom(random);
}

bool TeamAITurnController::IsMultiplayer() {
    // Without a config helper the game counts as single player.
    return gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
}

int TeamAITurnController::TeamId() {
    return aiTeamHelper_->GetTeam()->GetTeamId();
}

void TeamAITurnController::EvaluateTurn() {
    // Online, just the client that runs the AI goes on; the others leave their turn state
    // untouched.
    if (IsMultiplayer() && !teamAITurnHelper_->IsMine())
        return;
    ++turnSerial_;
    // Has to be reset before ValidateTurn is asked, because EndTurnEarly returns at once while the
    // flag is still set from the turn before.
    isTurnComplete_ = false;
    currentTurnTime_ = TIME_OUT_MAX;
    if (!ValidateTurn()) {
        EndTurnEarly();
        return;
    }
    // Each unit measures its way to every other unit and base, and the squads theirs to
    // the enemy: with many units that is too much for one frame. One unit a frame, then
    // the squads, then the team's tree and the units' trees.
    auto state = std::make_shared<TurnState>(ReadTurnState());
    // Copied into each step, so that a step queued under serial 3 does nothing once the serial is
    // 4.
    const int turn = turnSerial_;
    // What is left of a turn that has ended meanwhile is dropped.
    auto inTurn = [this, turn](std::function<void()> step) {
        return [this, turn, step = std::move(step)] {
            if (turn == turnSerial_)
                step();
        };
    };
    std::vector<std::function<void()>> steps;
    // Each squad measures the way from its leader to every enemy: one squad a frame too.
    const int squads = aiSquadController_.SquadCount(state->aiUnits, state->teamBases);
    steps.reserve(state->aiUnits.size() + static_cast<std::size_t>(std::max(squads, 1)));
    // The steps run after this function has returned; the shared state they capture keeps the
    // lists alive until the last of them is gone.
    for (const auto& aiUnit : state->aiUnits)
        steps.push_back(inTurn([this, state, aiUnit] {
            // Checked again although ReadTurnState has filtered the list, since frames may pass
            // before this step runs.
            if (Validator::ValidateAIUnit(aiUnit))
                InitialiseAIUnit(aiUnit, state->aiUnits, state->enemyUnits, state->teamBases,
                                 state->enemyBases);
        }));
    // Placed after the unit steps because those clear each unit's squad. With three squads the
    // first step begins and refreshes, the second refreshes, and the third refreshes and ends.
    // With none there is still one step, which is both first and last, so the refresh is always
    // begun and ended.
    for (int squad = 0; squad < std::max(squads, 1); ++squad)
        steps.push_back(inTurn([this, state, first = squad == 0, last = squad >= squads - 1] {
            if (first)
                aiSquadController_.BeginRefresh(state->aiUnits, state->teamBases);
            aiSquadController_.RefreshSquad(state->aiUnits, state->enemyUnits);
            if (last)
                aiSquadController_.EndRefresh();
        }));
    teamAITurnHelper_->RunOverFrames(std::move(steps), inTurn([this] { EvaluateDecisions(); }));
}

void TeamAITurnController::EvaluateDecisions() {
    base::Ref<IAIAction> pendingTeamAction;
    // In debug mode the team's tree is not run, which leaves the choice to the units alone.
    if (!debugMode_)
        pendingTeamAction = EvaluateTeamAI();
    EvaluateUnitTurnActions(pendingTeamAction,
                            [this](base::Ref<IAIAction> teamAction, base::Ref<IAIUnitHelper> chosenUnit) {
                                ChooseAction(std::move(teamAction), std::move(chosenUnit));
                            });
}

bool TeamAITurnController::ValidateTurn() {
    // Bases do not count: a side without units ends the turn even if it still holds some.
    return !aiTeamHelper_->GetAITeamUnitsAll().empty() && !aiTeamHelper_->GetEnemyUnitsAll().empty();
}

TeamAITurnController::TurnState TeamAITurnController::ReadTurnState() {
    TurnState state;
    state.aiUnits = aiTeamHelper_->GetAITeamUnitsAll();
    // Invalid AI units are dropped here; the enemies and the bases are passed on as they come.
    std::erase_if(state.aiUnits, [](const auto& aiUnit) { return !Validator::ValidateAIUnit(aiUnit); });
    state.teamBases = aiTeamHelper_->GetTeamBasesAll();
    state.enemyUnits = aiTeamHelper_->GetEnemyUnitsAll();
    state.enemyBases = aiTeamHelper_->GetEnemyBasesAll();
    return state;
}

// Does the preparation of EvaluateTurn within one call, in the same order of units before squads,
// and without starting a new turn.
void TeamAITurnController::RefreshAIStates() {
    const TurnState state = ReadTurnState();
    InitialiseAIUnits(state.aiUnits, state.enemyUnits, state.teamBases, state.enemyBases);
    aiSquadController_.Refresh(state.aiUnits, state.teamBases, state.enemyUnits, state.enemyBases);
}

void TeamAITurnController::InitialiseAIUnits(const std::vector<base::Ref<IAIUnitHelper>>& aiUnits,
                                             const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                             const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                             const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) {
    for (const auto& aiUnit : aiUnits)
        InitialiseAIUnit(aiUnit, aiUnits, enemyUnits, teamBases, enemyBases);
}

void TeamAITurnController::InitialiseAIUnit(const base::Ref<IAIUnitHelper>& aiUnit,
                                            const std::vector<base::Ref<IAIUnitHelper>>& aiUnits,
                                            const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                                            const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                                            const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases) {
    aiUnit->InitTurn();
    aiUnit->HandleTurnBegin(aiUnits, enemyUnits, teamBases, enemyBases);
    // Squads last for one turn, so the old id must not carry over; waking the unit makes it a
    // candidate for GetClosestAllyToNextFormation again.
    aiUnit->SetCurrentSquad(Guid());
    aiUnit->SetAwake(true);
}

base::Ref<IAIAction> TeamAITurnController::EvaluateTeamAI() {
    if (gameConfigHelper_ && gameConfigHelper_->GetGameMode() == GameModeId::Tutorial)
        return nullptr;
    aiTeamHelper_->StartDecisionTree();
    base::Ref<IAIAction> action = aiTeamHelper_->GetPendingAction();
    // A nil action becomes null, so that ChooseAction never weighs doing nothing against a unit's
    // real action.
    return IsNilAction(action) ? nullptr : action;
}

void TeamAITurnController::EvaluateUnitTurnActions(
    base::Ref<IAIAction> pendingTeamAction,
    std::function<void(base::Ref<IAIAction>, base::Ref<IAIUnitHelper>)> done) {
    // The team's action is captured because the units' trees are evaluated over several frames and
    // the answer comes later.
    teamAITurnHelper_->GetAIUnitDecisionsAsync(
        [this, pendingTeamAction, done = std::move(done)](std::vector<base::Ref<IAIUnitHelper>> aiUnits) {
            done(pendingTeamAction, EvaluateAIUnitTurnActions(aiUnits));
        });
}

base::Ref<IAIUnitHelper> TeamAITurnController::EvaluateAIUnitTurnActions(
    const std::vector<base::Ref<IAIUnitHelper>>& aiUnits) {
    if (aiUnits.empty())
        return nullptr;
    priorityAIUnit_ = GetPriorityTurnUnit(FindHighestPriorityUnits(aiUnits));
    return Validator::ValidateAIUnit(priorityAIUnit_) ? priorityAIUnit_ : nullptr;
}

std::vector<base::Ref<IAIUnitHelper>> TeamAITurnController::FindHighestPriorityUnits(
    const std::vector<base::Ref<IAIUnitHelper>>& units) {
    std::vector<base::Ref<IAIUnitHelper>> pending;
    for (const auto& aiUnit : units)
        if (Validator::ValidateAIUnit(aiUnit) && aiUnit->GetPendingAction())
            pending.push_back(aiUnit);
    // Lower numbers come first, and units of equal priority keep the order they had in the list.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return a->GetPendingAction()->GetPriority() < b->GetPendingAction()->GetPriority();
    });
    return pending;
}

// Expects the units sorted by priority, as FindHighestPriorityUnits leaves them, because the first
// one kept decides which kind of action is considered.
base::Ref<IAIUnitHelper> TeamAITurnController::GetPriorityTurnUnit(
    const std::vector<base::Ref<IAIUnitHelper>>& units) {
    std::vector<base::Ref<IAIUnitHelper>> kept;
    for (const auto& aiUnit : units) {
        if (!Validator::ValidateAIUnit(aiUnit))
            continue;
        base::Ref<IAIAction> action = aiUnit->GetPendingAction();
        if (action && action->GetPriority() <= kLowestActingPriority)
            kept.push_back(aiUnit);
    }
    if (kept.empty())
        return nullptr;
    const base::Ref<IAIAction> first = kept.front()->GetPendingAction();
    const std::type_info& kind = typeid(*first);
    // Only actions of the first one's exact class can be compared with CompareTo. If the kept
    // actions are of classes A, B and A, the unit with B drops out even when its priority is the
    // same.
    std::erase_if(kept, [&kind](const auto& aiUnit) { return typeid(*aiUnit->GetPendingAction()) != kind; });
    // A merge sort: an action whose ordering is not consistent cannot run it out of bounds.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a->GetPendingAction()->CompareTo(a, b) < 0; });
    // The difficulty sets how far down the order the draw may reach. Ten units at 0.33 give k = 3
    // and a draw of Range(0, 3); three units at 0.66 give 1.98, cut to 1, so the best unit is
    // taken without a draw. As the shares are below 1, k stays below the number of units kept.
    const int k = static_cast<int>(GetPriorityModifierForGameDifficulty() * static_cast<float>(kept.size()));
    int index = 0;
    if (k > 1) {
        if (!random_)
            throw std::logic_error("The AI turn chose among units without a random generator.");
        index = random_->Range(0, k);
    }
    return kept[index];
}

// The larger the share, the more often a unit other than the best one acts; at 0 the best is
// always taken. Needs both the config helper and the team helper.
float TeamAITurnController::GetPriorityModifierForGameDifficulty() {
    switch (gameConfigHelper_->GetExpertiseConfig(TeamId()).expertise) {
        case ExpertiseSetting::Friendly:
            return 0.66f;
        case ExpertiseSetting::Normal:
            return 0.33f;
        case ExpertiseSetting::Aggressive:
            return 0.1f;
        case ExpertiseSetting::Elite:
            return 0.0f;
        default:
            return 0.15f;
    }
}

void TeamAITurnController::ChooseAction(base::Ref<IAIAction> pendingTeamAction,
                                        base::Ref<IAIUnitHelper> chosenUnit) {
    // A lower number is more urgent: a team action at 2 goes before a unit's at 3, while at equal
    // numbers the unit acts.
    if (pendingTeamAction && Validator::ValidateAIUnit(chosenUnit) &&
        pendingTeamAction->GetPriority() < chosenUnit->GetPendingAction()->GetPriority()) {
        teamAITurnHelper_->LogAction(pendingTeamAction);
        ActOrEnd(pendingTeamAction, aiTeamHelper_.As<ITreeOwner>());
        return;
    }
    DoAIUnitTurnAction(std::move(chosenUnit));
}

void TeamAITurnController::DoAIUnitTurnAction(base::Ref<IAIUnitHelper> aiUnit) {
    if (!Validator::ValidateAIUnit(aiUnit)) {
        EndTurnEarly();
        return;
    }
    base::Ref<IAIAction> action = aiUnit->GetPendingAction();
    teamAITurnHelper_->LogAction(action);
    // Handled apart from ActOrEnd, which would log an error for an action that commits nothing;
    // for a nil action that is the normal case, and the turn is ended here.
    if (IsNilAction(action)) {
        if (!debugMode_)
            action->Act(aiUnit.As<ITreeOwner>());
        EndTurnEarly();
        return;
    }
    // In debug mode a real action is logged but not carried out, and this method leaves the turn
    // open.
    if (!debugMode_)
        ActOrEnd(action, aiUnit.As<ITreeOwner>());
}

void TeamAITurnController::ActOrEnd(const base::Ref<IAIAction>& action, base::Ref<ITreeOwner> owner) {
    // Act may finish the turn and start the next one before it returns. Then isTurnComplete_
    // already belongs to the new turn, and without comparing serials that turn would be ended by
    // mistake.
    const int turn = turnSerial_;
    action->Act(std::move(owner));
    // Every turn action commits the turn before it plays out. An action that found
    // nothing to do and neither committed nor ended the turn would leave it hanging.
    if (turn == turnSerial_ && !isTurnComplete_) {
        teamAITurnHelper_->LogError("The AI action \"" + action->GetName() +
                                    "\" committed no turn action; the turn ends early.");
        EndTurnEarly();
    }
}

void TeamAITurnController::EndTurnEarly() {
    if (isTurnComplete_)
        return;
    // Set before EndTurn is called, so that a call coming back here from within it returns at
    // once.
    isTurnComplete_ = true;
    currentTurnTime_ = 0.0f;
    // Online, a client that does not run the AI only marks its own state and does not end the turn
    // for the team.
    if (!IsMultiplayer() || teamAITurnHelper_->IsMine()) {
        priorityAIUnit_ = nullptr;
        teamTurnActionHelper_->EndTurn();
    }
}

bool TeamAITurnController::CommanderNeedsSupport(const std::vector<base::Ref<IAIUnitHelper>>& turnUnits) {
    for (const auto& aiUnit : turnUnits) {
        if (!aiUnit)
            continue;
        base::Ref<IAIAction> action = aiUnit->GetPendingAction();
        // Recognises the action by text in its name or its type name, so renaming the action can
        // turn this to false without any compile error.
        if (action &&
            (action->GetName() + " (" + typeid(*action).name() + ")").find("Support Commander Action") !=
                std::string::npos)
            return true;
    }
    return false;
}

}  // namespace varnholt::kestrane::core
