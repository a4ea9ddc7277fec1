#pragma once
/// The turn of an AI team: refresh the AI state of its units and then its squads,
/// evaluate the team's tree and then every unit's tree (each unit's refresh and tree
/// in a frame of its own, through the turn helper), choose one pending action by
/// priority and by the team's difficulty, and act on it. An action commits the team's
/// ordinary turn action, whose completion and end hand the turn on as for a person's
/// team; when nothing can be done the turn ends early. Online only the room's master client runs the AI.
///
/// Choosing: unit actions of priority above 30 never act. Among the units whose
/// action is of the most urgent unit's kind, sorted by that action's own ordering, the
/// difficulty widens the pick: Elite takes the first, Aggressive, Normal and Friendly
/// one at random among about the first tenth, third and two thirds. A team action acts
/// instead only when it is strictly more urgent than the chosen unit's.

#include <functional>
#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/ai/ai_squad_controller.h"

namespace varnholt::kestrane::core {

class IAIAction;
class IAITeamHelper;
class IAIUnitHelper;
class IAIUtilsHelper;
class IGameConfigHelper;
class ITeamAITurnHelper;
class ITeamTurnActionHelper;
class ITreeOwner;

class TeamAITurnController {
public:
    /// Seconds given to an AI turn online before the master client ends it.
    static constexpr float TIME_OUT_MAX = 45.0f;
    /// The least urgent priority a unit action may have and still be chosen.
    static constexpr int kLowestActingPriority = 30;

    void EvaluateTurn();
    /// Ends the turn without an action; nothing when it is already complete.
    void EndTurnEarly();

    bool IsTurnComplete() const { return isTurnComplete_; }
    void SetTurnComplete(bool value) { isTurnComplete_ = value; }
    float GetCurrentTurnTime() const { return currentTurnTime_; }
    void ResetTurnTime() { currentTurnTime_ = 0.0f; }
    void UpdateTurnTime(float deltaTime) { currentTurnTime_ -= deltaTime; }
    /// This team's turn has ended (its turn end event).
    void HandleTurnEnd() { ++turnSerial_; }

    /// The team has at least one AI unit and the enemy at least one unit.
    bool ValidateTurn();
    /// Refreshes every unit's records and the squads at once (a turn spreads that over frames).
    void RefreshAIStates();
    void InitialiseAIUnits(const std::vector<base::Ref<IAIUnitHelper>>& aiUnits,
                           const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                           const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                           const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases);
    /// Starts the unit's turn: its records of distances to the others, no squad, awake.
    void InitialiseAIUnit(const base::Ref<IAIUnitHelper>& aiUnit,
                          const std::vector<base::Ref<IAIUnitHelper>>& aiUnits,
                          const std::vector<base::Ref<IUnitHelper>>& enemyUnits,
                          const std::vector<base::Ref<ITeamBaseHelper>>& teamBases,
                          const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases);
    /// The team tree's most urgent action; empty in the tutorial or for the empty action.
    base::Ref<IAIAction> EvaluateTeamAI();
    /// Evaluates the unit trees over frames and hands the chosen unit (or none) to `done`.
    void EvaluateUnitTurnActions(base::Ref<IAIAction> pendingTeamAction,
                                 std::function<void(base::Ref<IAIAction>, base::Ref<IAIUnitHelper>)> done);
    base::Ref<IAIUnitHelper> EvaluateAIUnitTurnActions(const std::vector<base::Ref<IAIUnitHelper>>& aiUnits);
    /// The valid units with a pending action, most urgent first.
    std::vector<base::Ref<IAIUnitHelper>> FindHighestPriorityUnits(
        const std::vector<base::Ref<IAIUnitHelper>>& units);
    base::Ref<IAIUnitHelper> GetPriorityTurnUnit(const std::vector<base::Ref<IAIUnitHelper>>& units);
    /// How far down the sorted candidates the difficulty lets the pick reach.
    float GetPriorityModifierForGameDifficulty();
    void DoAIUnitTurnAction(base::Ref<IAIUnitHelper> aiUnit);
    /// Some unit's pending action is a support-commander action.
    bool CommanderNeedsSupport(const std::vector<base::Ref<IAIUnitHelper>>& turnUnits);

    std::vector<Squad*> GetSquads() const { return aiSquadController_.GetSquads(); }
    int GetSquadCount() const { return aiSquadController_.GetSquadCount(); }
    std::vector<base::Ref<IAIUnitHelper>> GetSquadLeadersAll() const {
        return aiSquadController_.GetSquadLeadersAll();
    }
    Squad* FindSquad(const Guid& squadId) const { return aiSquadController_.FindSquad(squadId); }
    base::Ref<IAIUnitHelper> GetCurrentCommander() const { return aiSquadController_.GetCurrentCommander(); }
    base::Ref<IAIUnitHelper> GetPriorityAIUnit() const { return priorityAIUnit_; }

    bool GetDebugMode() const { return debugMode_; }
    void SetDebugMode(bool value) { debugMode_ = value; }
    /// Also hands the AI team's team to the squads.
    void SetAITeamHelper(base::Ref<IAITeamHelper> helper);
    void SetAIUtilsHelper(base::Ref<IAIUtilsHelper> helper);
    void SetTeamAITurnHelper(base::Ref<ITeamAITurnHelper> helper);
    void SetTeamTurnActionHelper(base::Ref<ITeamTurnActionHelper> helper) {
        teamTurnActionHelper_ = std::move(helper);
    }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> helper) { gameConfigHelper_ = std::move(helper); }
    /// The stage's generator: squad ids and the difficulty's pick are drawn from it.
    void SetRandom(base::Random& random);

private:
    /// Who takes part in a turn, as its first frame found them.
    struct TurnState {
        std::vector<base::Ref<IAIUnitHelper>> aiUnits;  // the valid ones
        std::vector<base::Ref<ITeamBaseHelper>> teamBases;
        std::vector<base::Ref<IUnitHelper>> enemyUnits;
        std::vector<base::Ref<ITeamBaseHelper>> enemyBases;
    };
    TurnState ReadTurnState();
    /// The team's tree, then the units' trees over frames, then the choice.
    void EvaluateDecisions();
    bool IsMultiplayer();
    /// The final choice between the team's action and the chosen unit's.
    void ChooseAction(base::Ref<IAIAction> pendingTeamAction, base::Ref<IAIUnitHelper> chosenUnit);
    int TeamId();
    /// Acts, and ends the turn early when the action committed no turn action.
    void ActOrEnd(const base::Ref<IAIAction>& action, base::Ref<ITreeOwner> owner);

    bool debugMode_ = false;
    AISquadController aiSquadController_;
    float currentTurnTime_ = 0.0f;
    bool isTurnComplete_ = false;
    base::Ref<ITeamAITurnHelper> teamAITurnHelper_;
    base::Ref<IAITeamHelper> aiTeamHelper_;
    base::Ref<ITeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    base::Ref<IAIUnitHelper> priorityAIUnit_;
    base::Random* random_ = nullptr;
    int turnSerial_ = 0;  // counts turn begins and ends, so an action that handed the turn on is told apart
};

}  // namespace varnholt::kestrane::core
