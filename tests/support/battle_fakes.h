/*
 * Stands in for the objects around the turn order, so a test can script their answers and watch
 * the calls they get. The unit stub gives fixed answers plus a few public fields, while the gmock
 * classes fall back on gmock's default values until an action is installed. Some mocks add state
 * of their own: team and base defaults read public fields at call time, and the turn and game
 * controllers own real event handlers that tested code subscribes to and a test can raise. The
 * doubles are not wired to each other, so a test must hand the same team, unit or base to each
 * peer that should report it.
 */
#pragma once
/// Test doubles of the battle's interfaces: gmock classes for the turn order's peers
/// and a unit stand-in whose only behaviour is its name, team and whether it may still
/// be attacked. `Base` is `base::Trackable` for the engine-free tests and
/// `stage::Component` where the unit must sit on an object.

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "core/arenas/i_arena_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/game_controller/i_game_mode_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace battle_fakes {

namespace core = varnholt::kestrane::core;

// Commands and setters have empty bodies, so movement and damage leave no trace: after
// SetPosition, GetPosition still returns a value-initialised vector, and ApplyCombatDamage does
// not touch `valid`. The move, combat, destruct, command and AI helpers come back null, so code
// that works through them needs another double.
template <class Base>
class UnitStub : public Base, public core::IUnitHelper {
public:
    std::string name = "Rifleman";
    // Stays -1 until a test assigns a team, so a unit left alone matches no team numbered from 0.
    int teamId = -1;
    // Feeds both IsActive and Validate, so the two cannot disagree. A test can clear it directly
    // to make the unit invalid without counting a destruction.
    bool valid = true;
    // Counts calls rather than holding a flag, so a double destruction shows up as 2.
    int destroyed = 0;

    bool IsActive() override { return valid; }
    float GetMoveSpeed() override { return 0; }
    core::Vector3 GetForward() override { return {0, 0, 1}; }
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return nullptr; }
    // Every stub reports the same id, so code that tells units apart by instance id sees two stubs
    // as one.
    int GetInstanceId() override { return 0; }
    core::Vector3 GetTargetPointXYZ() override { return {}; }
    bool Validate() override { return valid; }
    core::UnitType GetUnitType() override { return core::UnitType{}; }
    // Recomputes nothing: the value the test put in `valid` stands until the test or DestroyUnit
    // changes it.
    void EvaluateValidate() override {}
    bool IsGroundUnit() override { return true; }
    float GetMoveRange() override { return 0; }
    float GetCombatRange() override { return 0; }
    int GetUnitRank() override { return 1; }
    int GetTeamId() override { return teamId; }
    std::string GetName() override { return name; }
    float GetMass() override { return 1; }
    void Activate() override {}
    void MoveTo(const core::Vector3&) override {}
    void LookAt(const core::Vector3&) override {}
    core::Vector3 GetPosition() override { return {}; }
    void SetPosition(const core::Vector3&) override {}
    std::array<float, 4> GetRotation() override { return {0, 0, 0, 1}; }
    void SetPositionOnNavMesh(const core::Vector3&) override {}
    core::Vector3 GetScreenPosition() override { return {}; }
    core::Vector3 GetProjectileOrigin() override { return {}; }
    void EnableAutoNavigate() override {}
    // The unit acts as its own target, so a validity check made through the targetable reads the
    // same `valid` field.
    base::Ref<core::ITargetableHelper> GetTargetable() override { return this; }
    base::Ref<core::IUnitViewHelper> GetUnitViewHelper() override { return nullptr; }
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override { return nullptr; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return nullptr; }
    base::Ref<core::IUnitDestructHelper> GetDestructHelper() override { return nullptr; }
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return nullptr; }
    base::Ref<core::ISpawnEffectHelper> GetSpawnEffectHelper() override { return nullptr; }
    // Only records the request; the object itself stays alive and can still be inspected. From
    // then on IsActive and Validate return false, and only writing `valid` brings the unit back.
    void DestroyUnit() override {
        ++destroyed;
        valid = false;
    }
    void SetAttackPointPosition(const core::Vector3&) override {}
    void ApplyCombatDamage(base::Ref<core::IUnitHelper>, float) override {}
    void TryApplyThrowForce(const core::Vector3&) override {}
    void TryApplyExplosionForce(float, const core::Vector3&, float, float) override {}
    base::Ref<core::IAIUnitHelper> GetAIUnitHelper() override { return nullptr; }
};

// The fields at the end are consulted only once Behave has run. Before that, GetTeamId returns
// gmock's 0 whatever `teamId` holds, and ActivateInGame leaves `active` unchanged.
class MockTeam : public base::Trackable, public core::ITeamHelper {
public:
    MOCK_METHOD(int, GetNetworkId, (), (override));
    MOCK_METHOD(void, TransferOwner, (int), (override));
    MOCK_METHOD(bool, IsMine, (), (override));
    MOCK_METHOD(bool, GetPendingTeamRevival, (), (override));
    MOCK_METHOD(void, SetPendingTeamRevival, (bool), (override));
    MOCK_METHOD(bool, IsEnabled, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
    MOCK_METHOD(int, GetTeamId, (), (override));
    MOCK_METHOD(base::Ref<core::IHumanTeamTypeHelper>, GetHumanTeamHelper, (), (override));
    MOCK_METHOD(core::PlayerTypeId, GetPlayerType, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetBases, (), (override));
    MOCK_METHOD(void, SetPlayerType, (core::PlayerTypeId), (override));
    MOCK_METHOD(void, CreatPlayerTeam, (), (override));
    MOCK_METHOD(void, CreateAIPlayerTeam, (), (override));
    MOCK_METHOD(bool, IsActiveInGame, (), (override));
    MOCK_METHOD(void, ActivateInGame, (), (override));
    MOCK_METHOD(void, DeactivateInGame, (), (override));
    MOCK_METHOD(void, Destroy, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetTeamUnits, (), (override));
    MOCK_METHOD(base::Ref<core::IUnitHelper>, GetActiveUnitTurn, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetUnitsByName, (const std::string&), (override));
    MOCK_METHOD(void, SetActiveUnitTurn, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(void, DisableTeamUnitDamage, (), (override));
    MOCK_METHOD(int, GetUnitCount, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IResourceHelper>>, GetResourcesAll, (), (override));
    MOCK_METHOD(base::Ref<core::IResourceHelper>, GetResource, (const std::string&), (override));
    MOCK_METHOD(void, AddResourceDelta, (const std::string&, int), (override));
    MOCK_METHOD(core::Vector3, GetTeamPosition, (), (override));
    MOCK_METHOD(base::Ref<core::IUnitSpawnHelper>, GetUnitSpawnHelper, (), (override));
    MOCK_METHOD(base::Ref<core::ICombatTurnActionHelper>, GetCombatTurnActionHelper, (), (override));
    MOCK_METHOD(base::Ref<core::IMoveTurnActionHelper>, GetMoveTurnActionHelper, (), (override));
    MOCK_METHOD(base::Ref<core::ISpawnTurnActionHelper>, GetSpawnTurnActionHelper, (), (override));
    // gmock has no default value for a returned reference, so a call to either event accessor
    // without an action fails at run time. A test whose code subscribes here must supply one, such
    // as ReturnRef on a handler that outlives the mock.
    MOCK_METHOD(core::TeamResroucesChangedEventHandler&, OnTeamResourcesChanged, (), (override));
    MOCK_METHOD(core::TeamEventHandler&, OnTeamDeactivated, (), (override));

    /// A team in a slot that keeps its own in-game flag, player type and revival flag,
    /// as the real team does.
    void Behave(int id, core::PlayerTypeId type = core::PlayerTypeId::AI) {
        using testing::Invoke;
        using testing::Return;
        using testing::ReturnPointee;
        // Only the id and player type are overwritten; `active`, `pendingRevival` and `units` keep
        // whatever the test stored earlier, so they may be filled before or after this call.
        teamId = id;
        playerType = type;
        // ReturnPointee reads the field on each call, where Return would freeze the value of this
        // moment. After Behave(2) the id is 2, and writing 3 to `teamId` later makes GetTeamId
        // return 3.
        ON_CALL(*this, GetTeamId()).WillByDefault(ReturnPointee(&teamId));
        ON_CALL(*this, GetPlayerType()).WillByDefault(ReturnPointee(&playerType));
        // These are defaults, not expectations. An EXPECT_CALL without an action still runs this
        // lambda and updates the field, but one with its own action replaces it, and GetPlayerType
        // then keeps the old type.
        ON_CALL(*this, SetPlayerType(testing::_)).WillByDefault([this](core::PlayerTypeId t) {
            playerType = t;
        });
        // The three defaults share `active`: it starts false, ActivateInGame makes the next
        // IsActiveInGame return true, and DeactivateInGame turns it back. Repeated calls change
        // nothing more.
        ON_CALL(*this, IsActiveInGame()).WillByDefault(ReturnPointee(&active));
        ON_CALL(*this, ActivateInGame()).WillByDefault([this] { active = true; });
        ON_CALL(*this, DeactivateInGame()).WillByDefault([this] { active = false; });
        ON_CALL(*this, GetPendingTeamRevival()).WillByDefault(ReturnPointee(&pendingRevival));
        // Returns a copy of the list as it is at the time of the call, so units added later appear
        // in the next call but not in a list already handed out.
        ON_CALL(*this, GetTeamUnits()).WillByDefault(Invoke([this] { return units; }));
        // Fixed for every team set up this way, whatever its id or player type. A test that needs
        // a team belonging to someone else installs a later ON_CALL, which takes precedence.
        ON_CALL(*this, IsMine()).WillByDefault(Return(true));
    }

    int teamId = 0;
    core::PlayerTypeId playerType = core::PlayerTypeId::None;
    bool active = false;
    bool pendingRevival = false;
    std::vector<base::Ref<core::IUnitHelper>> units;
};

// The turn methods are plain mocks and raise no events: a call to HandleTurnBegin is only
// recorded. A test that wants subscribers to react raises the handler itself.
class MockTurnControllerHelper : public base::Trackable, public core::ITurnControllerHelper {
public:
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(int, GetActiveTeamId, (), (override));
    MOCK_METHOD(void, InitTurn, (), (override));
    MOCK_METHOD(void, TurnComplete, (), (override));
    MOCK_METHOD(void, NextTurn, (), (override));
    MOCK_METHOD(void, Restart, (int), (override));
    MOCK_METHOD(void, NetworkNextTurn, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetBasesAll, (), (override));
    MOCK_METHOD(base::Ref<core::ITeamHelper>, GetWinningTeam, (), (override));
    MOCK_METHOD(int, GetRoundsCompleted, (), (override));
    MOCK_METHOD(void, HandleTurnComplete, (int), (override));
    MOCK_METHOD(void, HandleTurnBegin, (int), (override));
    MOCK_METHOD(void, HandlePreTurnEnd, (int), (override));
    MOCK_METHOD(void, HandleTurnEnd, (int), (override));
    MOCK_METHOD(void, HandleRoundEnd, (int, int), (override));
    // The event accessors are real overrides rather than mocks, so subscribing works without any
    // setup and cannot be checked with EXPECT_CALL. Each returns the same member every time, so
    // what tested code subscribes to is what the test raises.
    core::TurnEventHandler& OnTurnComplete() override { return turnComplete; }
    core::TurnEventHandler& OnTurnBegin() override { return turnBegin; }
    core::TurnEventHandler& OnPreTurnEnd() override { return preTurnEnd; }
    core::TurnEventHandler& OnTurnEnd() override { return turnEnd; }
    core::RoundEventHandler& OnRoundEnd() override { return roundEnd; }

    // The handlers live inside the mock, so references obtained from the accessors are valid only
    // as long as the mock is.
    core::TurnEventHandler turnComplete, turnBegin, preTurnEnd, turnEnd;
    core::RoundEventHandler roundEnd;
};

// Counts, lists and lookups are independent answers. With only GetTeams scripted to return two
// teams, GetTeamCount still says 0, so a test has to keep the answers consistent with each other
// and with what its MockTeam objects report.
class MockTeamsHelper : public base::Trackable, public core::ITeamsHelper {
public:
    MOCK_METHOD(base::Ref<core::ITeamHelper>, GetPlayerTeam, (), (override));
    MOCK_METHOD(int, GetTeamCount, (), (override));
    MOCK_METHOD(int, GetActiveTeamCount, (), (override));
    MOCK_METHOD(void, DeactivateTeam, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetTeamBases, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetEnemyBases, (int), (override));
    MOCK_METHOD(int, GetTeamBaseCount, (int), (override));
    MOCK_METHOD(base::Ref<core::ITeamHelper>, GetTeam, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamHelper>>, GetTeams, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetEnemyUnits, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetTeamUnits, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetTeamUnitsType, (const std::string&, int),
                (override));
};

// GetGameMode and GetGameModeHelper are scripted separately; setting one does not make the other
// agree. HandleGameStart and HandleGameEnded do not raise the events below.
class MockGameControllerHelper : public base::Trackable, public core::IGameControllerHelper {
public:
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(void, Initialise, (), (override));
    MOCK_METHOD(bool, IsInDebugMode, (), (override));
    MOCK_METHOD(bool, GetGameIsRunning, (), (override));
    MOCK_METHOD(float, GetGameTime, (), (override));
    MOCK_METHOD(void, HandleGameStart, (), (override));
    MOCK_METHOD(void, HandleGameEnded, (), (override));
    MOCK_METHOD(void, VerifyGameRevivalResult, (bool), (override));
    MOCK_METHOD(core::GameModeId, GetGameMode, (), (override));
    MOCK_METHOD(base::Ref<core::IGameModeHelper>, GetGameModeHelper, (), (override));
    // Returns the member by reference, so tested code can subscribe before the test raises
    // `started`.
    core::GameStartedHandler& OnGameStarted() override { return started; }
    core::GameEndedEventHandler& OnGameEnded() override { return ended; }
    core::GameStartedHandler started;
    core::GameEndedEventHandler ended;
};

// ValidateGameConditions decides nothing here and never leads to HandleGameEnded; a test expects
// one or the other on its own.
class MockGameMode : public base::Trackable, public core::IGameModeHelper {
public:
    MOCK_METHOD(void, Init, (), (override));
    MOCK_METHOD(core::GameModeId, GetGameModeId, (), (override));
    MOCK_METHOD(void, ValidateGameConditions, (), (override));
    MOCK_METHOD(void, HandleGameEnded, (base::Ref<core::ITeamHelper>), (override));
};

class MockBase : public base::Trackable, public core::ITeamBaseHelper {
public:
    // The parameter hides the member of the same name. The initialiser copies it into the member,
    // and the body must write `this->owner`: plain `&owner` would hand gmock the address of the
    // parameter, which is gone once the constructor returns.
    explicit MockBase(int owner = -1) : owner(owner) {
        ON_CALL(*this, GetOwner()).WillByDefault(testing::ReturnPointee(&this->owner));
    }
    MOCK_METHOD(int, GetTeamBaseId, (), (override));
    MOCK_METHOD(void, SetTeamBaseId, (int), (override));
    MOCK_METHOD(int, GetInstanceId, (), (override));
    MOCK_METHOD(void, SetUnitTemplate, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(int, GetOwner, (), (override));
    // Records the call without changing `owner`. A test moves the base to another team by writing
    // the field, which GetOwner reads on each call.
    MOCK_METHOD(void, SetOwner, (int), (override));
    MOCK_METHOD(void, HandleBaseCaptured, (int), (override));
    MOCK_METHOD(base::Ref<core::ITeamHelper>, GetTeam, (), (override));
    MOCK_METHOD(void, UpdateView, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetTeamUnitsAtBase, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetEnemyUnitsAtBase, (int), (override));
    MOCK_METHOD(core::Vector3, GetPosition, (), (override));
    MOCK_METHOD(float, GetCaptureRadius, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ISpawnPointHelper>>, GetSpawnPointsAll, (), (override));
    MOCK_METHOD(base::Ref<core::IPlacementHelper>, GetPlacementHelper, (), (override));
    MOCK_METHOD(core::TeamBaseEventHandler&, OnBaseCaptured, (), (override));
    int owner;
};

// Keeps no state: Enable and Disable are only recorded, and the name and size are gmock defaults
// until scripted.
template <class Base>
class MockArena : public Base, public core::IArenaHelper {
public:
    MOCK_METHOD(int, GetArenaIndex, (), (override));
    MOCK_METHOD(float, GetArenaSize, (), (override));
    MOCK_METHOD(std::string, GetName, (), (override));
    MOCK_METHOD(void, Enable, (base::Ref<core::IArenaSetupGUIHelper>), (override));
    MOCK_METHOD(void, Disable, (), (override));
    MOCK_METHOD(base::Ref<varnholt::core::ICameraCircleHelper>, GetCameraCircleHelper, (), (override));
    MOCK_METHOD(void, StartPreviewCameraAnimation, (), (override));
    MOCK_METHOD(void, StopPreviewCameraAnimation, (), (override));
    MOCK_METHOD(base::Ref<varnholt::core::ICameraOrbitZoomPanHelper>, GetCameraOrbitZoomPanHelper, (),
                (override));
    MOCK_METHOD(void, Destroy, (), (override));
};

// Setters do not feed getters: after AddExperiencePoints(50), GetExperiencePoints still returns 0
// unless the test scripts it. This suits tests that check which calls are made, not tests that
// read progress back.
template <class Base>
class MockUserData : public Base, public core::IUserDataHelper {
public:
    MOCK_METHOD(bool, IsFirstRun, (), (override));
    MOCK_METHOD(void, SetFirstRun, (bool), (override));
    MOCK_METHOD(void, SaveUserData, (), (override));
    MOCK_METHOD(std::int64_t, GetExperiencePoints, (), (override));
    MOCK_METHOD(void, AddExperiencePoints, (std::int64_t), (override));
    MOCK_METHOD(int, GetExperienceTier, (), (override));
    MOCK_METHOD(void, SetExperienceTier, (int), (override));
    MOCK_METHOD(std::int64_t, GetCommandPointsValue, (), (override));
    MOCK_METHOD(void, AddCommandPointsValue, (std::int64_t), (override));
    MOCK_METHOD(int, GetCurrentMapMission, (int, core::MapTypeId), (override));
    MOCK_METHOD(void, SetCurrentMapMission, (int, int, core::MapTypeId), (override));
    MOCK_METHOD(bool, MissionIsUnlocked, (int, int, core::MapTypeId), (override));
    MOCK_METHOD(void, CompleteMission, (int, int, core::MapTypeId), (override));
    MOCK_METHOD(int, GetCurrentTutorial, (), (override));
    MOCK_METHOD(void, SetCurrentTutorial, (int), (override));
    MOCK_METHOD(void, CompleteTutorial, (int), (override));
    MOCK_METHOD(void, UnlockMap, (int, core::MapTypeId), (override));
    MOCK_METHOD(bool, MapIsUnlocked, (int, core::MapTypeId), (override));
    MOCK_METHOD(void, IncrementCampaignGamesWon, (), (override));
    MOCK_METHOD(void, IncrementMatchGamesWon, (), (override));
    MOCK_METHOD(void, IncrementTotalShotsFired, (), (override));
    MOCK_METHOD(int, GetPVPCurrencyValue, (), (override));
    MOCK_METHOD(void, AddPVPCurrency, (int), (override));
    MOCK_METHOD(void, SubtractPVPCurrency, (int), (override));
    MOCK_METHOD(void, HandleGameEnded, (), (override));
};

}  // namespace battle_fakes
