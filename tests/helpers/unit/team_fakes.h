/*
 * Gives tests a team and a turn order whose main answers come from public fields, with the rest of
 * the wide interfaces filled in by gmock. A test puts TestTeam objects into the teams list of
 * TestTurns; code that looks a team up by id then gets one back, and what it reports about units
 * lands in that team's lists. Events are handed out by reference, so code subscribes to the same
 * handler objects that a test raises. Fields and mocks are separate: filling a list changes no
 * mocked answer.
 */
#pragma once
/// Stand-ins for the teams and the turn order, for the unit components' tests: a team
/// object that records the units it is told of, and a turn controller that answers
/// which team has an id and raises turn events on request.

#include <gmock/gmock.h>

#include <vector>

#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_team_units_helper.h"
#include "stage/world/component.h"

namespace varnholt::kestrane::core::testing_support {

// Both interfaces sit on one component, so the same object serves as the team and as its list of
// units. The mocked methods return gmock's defaults until a test sets an action, which means false
// from IsMine and IsEnabled.
class TestTeam : public ::stage::Component, public ITeamHelper, public ITeamUnitsHelper {
public:
    int GetTeamId() override { return teamId; }
    PlayerTypeId GetPlayerType() override { return playerType; }
    void AddTeamUnit(base::Ref<IUnitHelper> unit) override { units.push_back(unit); }
    // Records the call without taking the unit out of units, so GetTeamUnits still returns it.
    // After adding A and B and removing A, units holds A and B and removed holds A.
    void RemoveTeamUnit(base::Ref<IUnitHelper> unit) override { removed.push_back(unit); }
    // Kept apart from removed, so a test can tell a destroyed unit from one that was merely taken
    // off the team.
    void HandleUnitDestroyed(base::Ref<IUnitHelper> unit) override { destroyed.push_back(unit); }
    // Returns a copy of the list, so a caller may add units while it walks the result.
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits() override { return units; }

    MOCK_METHOD(int, GetNetworkId, (), (override));
    MOCK_METHOD(void, TransferOwner, (int), (override));
    MOCK_METHOD(bool, IsMine, (), (override));
    MOCK_METHOD(bool, GetPendingTeamRevival, (), (override));
    MOCK_METHOD(void, SetPendingTeamRevival, (bool), (override));
    MOCK_METHOD(bool, IsEnabled, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
    MOCK_METHOD(base::Ref<IHumanTeamTypeHelper>, GetHumanTeamHelper, (), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetBases, (), (override));
    MOCK_METHOD(void, SetPlayerType, (PlayerTypeId), (override));
    MOCK_METHOD(void, CreatPlayerTeam, (), (override));
    MOCK_METHOD(void, CreateAIPlayerTeam, (), (override));
    MOCK_METHOD(bool, IsActiveInGame, (), (override));
    MOCK_METHOD(void, ActivateInGame, (), (override));
    MOCK_METHOD(void, DeactivateInGame, (), (override));
    MOCK_METHOD(void, Destroy, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetActiveUnitTurn, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetUnitsByName, (const std::string&), (override));
    MOCK_METHOD(void, SetActiveUnitTurn, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, DisableTeamUnitDamage, (), (override));
    // Does not follow units: with three units added it still answers 0 until a test gives it an
    // action.
    MOCK_METHOD(int, GetUnitCount, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IResourceHelper>>, GetResourcesAll, (), (override));
    MOCK_METHOD(base::Ref<IResourceHelper>, GetResource, (const std::string&), (override));
    MOCK_METHOD(void, AddResourceDelta, (const std::string&, int), (override));
    MOCK_METHOD(Vector3, GetTeamPosition, (), (override));
    MOCK_METHOD(base::Ref<IUnitSpawnHelper>, GetUnitSpawnHelper, (), (override));
    MOCK_METHOD(base::Ref<ICombatTurnActionHelper>, GetCombatTurnActionHelper, (), (override));
    MOCK_METHOD(base::Ref<IMoveTurnActionHelper>, GetMoveTurnActionHelper, (), (override));
    MOCK_METHOD(base::Ref<ISpawnTurnActionHelper>, GetSpawnTurnActionHelper, (), (override));
    TeamResroucesChangedEventHandler& OnTeamResourcesChanged() override { return resourcesChanged; }
    TeamEventHandler& OnTeamDeactivated() override { return deactivated; }

    int teamId = 0;
    PlayerTypeId playerType = PlayerTypeId::Human;
    std::vector<base::Ref<IUnitHelper>> units, removed, destroyed;
    TeamResroucesChangedEventHandler resourcesChanged;
    TeamEventHandler deactivated;
};

/// The turn order's teams by id, and its turn events.
class TestTurns : public ::stage::Component, public ITeamsHelper, public ITurnControllerHelper {
public:
    // Walks the list in order and returns the first match, so of two teams with the same id the
    // earlier wins. Empty refs are skipped, and the id is read at the time of the call, so
    // changing teamId later changes the lookup. With teams 0 and 1 in the list, GetTeam(2) gives
    // null.
    base::Ref<ITeamHelper> GetTeam(int teamId) override {
        for (auto& team : teams)
            if (team && team->GetTeamId() == teamId)
                return team;
        return nullptr;
    }
    TurnEventHandler& OnTurnBegin() override { return turnBegin; }
    TurnEventHandler& OnTurnEnd() override { return turnEnd; }
    TurnEventHandler& OnTurnComplete() override { return turnComplete; }
    TurnEventHandler& OnPreTurnEnd() override { return preTurnEnd; }
    RoundEventHandler& OnRoundEnd() override { return roundEnd; }

    MOCK_METHOD(base::Ref<ITeamHelper>, GetPlayerTeam, (), (override));
    MOCK_METHOD(int, GetTeamCount, (), (override));
    MOCK_METHOD(int, GetActiveTeamCount, (), (override));
    MOCK_METHOD(void, DeactivateTeam, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetTeamBases, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetEnemyBases, (int), (override));
    MOCK_METHOD(int, GetTeamBaseCount, (int), (override));
    // Answers from gmock, not from the teams list, so code that walks the teams needs an action
    // set here; the default is an empty vector.
    MOCK_METHOD(std::vector<base::Ref<ITeamHelper>>, GetTeams, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetEnemyUnits, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetTeamUnits, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetTeamUnitsType, (const std::string&, int), (override));
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(int, GetActiveTeamId, (), (override));
    MOCK_METHOD(void, InitTurn, (), (override));
    MOCK_METHOD(void, TurnComplete, (), (override));
    MOCK_METHOD(void, NextTurn, (), (override));
    MOCK_METHOD(void, Restart, (int), (override));
    MOCK_METHOD(void, NetworkNextTurn, (), (override));
    MOCK_METHOD(base::Ref<ITeamHelper>, GetWinningTeam, (), (override));
    MOCK_METHOD(int, GetRoundsCompleted, (), (override));
    MOCK_METHOD(void, HandleTurnComplete, (int), (override));
    // Calling this raises nothing: a test that wants listeners to hear a turn begin must raise
    // turnBegin itself.
    MOCK_METHOD(void, HandleTurnBegin, (int), (override));
    MOCK_METHOD(void, HandlePreTurnEnd, (int), (override));
    MOCK_METHOD(void, HandleTurnEnd, (int), (override));
    MOCK_METHOD(void, HandleRoundEnd, (int, int), (override));

    std::vector<base::Ref<ITeamHelper>> teams;
    // Separate handler objects, so raising one does not reach the listeners of the others.
    TurnEventHandler turnBegin, turnEnd, turnComplete, preTurnEnd;
    RoundEventHandler roundEnd;
};

}  // namespace varnholt::kestrane::core::testing_support
