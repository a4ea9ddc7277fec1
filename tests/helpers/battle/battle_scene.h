#pragma once
/// A small battle for the component tests: stand-ins for the parts that others build
/// (bases, units, unit spawner, turn actions) and a scene with a turn controller, a
/// game controller with every game mode, morale meters and four teams, each with one
/// base and one unit. The stand-ins do only what the turn order needs of them.

#include <string>

#include <functional>
#include <stdexcept>
#include <vector>
#include "core/bases/i_team_base_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/component.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "support/battle_fakes.h"

namespace battle_scene {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

/// A base that belongs to whichever team the test says.
class TestBase : public stage::Component, public core::ITeamBaseHelper {
public:
    static void Describe(stage::Schema<TestBase>& schema) { schema.Field("owner", &TestBase::owner); }
    int GetTeamBaseId() override { return 0; }
    void SetTeamBaseId(int) override {}
    int GetInstanceId() override { return 0; }
    void SetUnitTemplate(base::Ref<core::IUnitHelper>) override {}
    int GetOwner() override { return owner; }
    void SetOwner(int teamId) override { owner = teamId; }
    void HandleBaseCaptured(int) override {}
    base::Ref<core::ITeamHelper> GetTeam() override { return nullptr; }
    void UpdateView() override {}
    std::vector<base::Ref<core::IUnitHelper>> GetTeamUnitsAtBase(int) override { return {}; }
    std::vector<base::Ref<core::IUnitHelper>> GetEnemyUnitsAtBase(int) override { return {}; }
    core::Vector3 GetPosition() override { return {1, 0, 2}; }
    float GetCaptureRadius() override { return 1; }
    std::vector<base::Ref<core::ISpawnPointHelper>> GetSpawnPointsAll() override { return {}; }
    base::Ref<core::IPlacementHelper> GetPlacementHelper() override { return nullptr; }
    core::TeamBaseEventHandler& OnBaseCaptured() override { return captured; }
    int owner = -1;
    core::TeamBaseEventHandler captured;
};

/// A unit that joins the team above it when it starts and leaves the game when shot.
class TestUnit : public battle_fakes::UnitStub<stage::Component> {
public:
    static void Describe(stage::Schema<TestUnit>& schema) { schema.Field("name", &TestUnit::name); }
    void Awake() override;
    void DestroyUnit() override;
};

class TestSpawner : public stage::Component, public core::IUnitSpawnHelper {
public:
    static void Describe(stage::Schema<TestSpawner>&) {}
    base::Ref<core::IUnitHelper> Spawn(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>,
                                       const core::Vector3&, const std::string&,
                                       std::function<void(base::Ref<core::IUnitHelper>)>) override {
        return nullptr;
    }
    core::SpawnEventHandler& OnSpawnComplete() override { return spawned; }
    core::SpawnEventHandler spawned;
};

/// A team's turn as the turn actions play it: commit, then check for the end and hand
/// the turn on (across the network in a multiplayer game).
class TestTurnAction : public stage::Component, public core::ITeamTurnActionHelper {
public:
    static void Describe(stage::Schema<TestTurnAction>&) {}
    void CompleteTurn() override;
    void EndTurn() override;
    void HandleAllTeamUnitsDestroyed() override;
    int allUnitsGone = 0;
};

/// The player's profile and the arena, as gmock doubles the scene can hold.
class TestUserData : public testing::NiceMock<battle_fakes::MockUserData<stage::Component>> {
public:
    static void Describe(stage::Schema<TestUserData>&) {}
};
class TestArena : public testing::NiceMock<battle_fakes::MockArena<stage::Component>> {
public:
    static void Describe(stage::Schema<TestArena>&) {}
};

/// The battle scene's text; `gameType` and `gameMode` are the configuration's numbers.
/// A networked game's scene holds neither the turn order nor the teams: the room
/// instantiates them ("Network Turn Order", "Network Team 0" to "Network Team 3").
/// `extra` is more objects for the scene, each followed by a comma.
std::string SceneText(int gameType, int gameMode, const std::string& extra = "");
/// The turn order and game state, as one object: what a networked game instantiates.
std::string TurnOrderTemplate();

/// Finds the parts of a loaded battle.
struct Battle {
    explicit Battle(stage::Stage& stage);
    /// The game manager's part: teams, bases, mode, start, first turn.
    void Start();
    helpers::TeamHelper& Team(int id);
    /// One turn of the active team: `act` runs between commit and end.
    void PlayTurn(const std::function<void()>& act = {});

    stage::Stage& stage;
    helpers::GameConfigHelper* config = nullptr;
    helpers::TurnControllerHelper* turns = nullptr;
    helpers::GameControllerHelper* game = nullptr;
};

void AddContent(stage::Stage& stage);

// ---------------------------------------------------------------- definitions

inline void TestUnit::Awake() {
    if (auto* team = GetComponentInParent<helpers::TeamHelper>(true)) {
        teamId = team->GetTeamId();
        team->AddTeamUnit(this);
    }
}

inline void TestUnit::DestroyUnit() {
    valid = false;
    ++destroyed;
    GetStage().Destroy(Owner());
    if (auto* team = GetComponentInParent<helpers::TeamHelper>(true))
        team->HandleUnitDestroyed();
}

inline void TestTurnAction::CompleteTurn() {
    GetStage().FindObjectOfType<helpers::TurnControllerHelper>(true)->TurnComplete();
}

inline void TestTurnAction::EndTurn() {
    auto* game = GetStage().FindObjectOfType<helpers::GameControllerHelper>(true);
    auto* turns = GetStage().FindObjectOfType<helpers::TurnControllerHelper>(true);
    game->CheckForGameEnd();
    if (helpers::GameConfigHelper::Instance(GetStage())->GetIsMultiplayer())
        turns->NetworkNextTurn();
    else
        turns->NextTurn();
}

inline void TestTurnAction::HandleAllTeamUnitsDestroyed() {
    ++allUnitsGone;
}

inline const bool registered = stage::RegisterComponent<TestBase>("TestBase") &&
                               stage::RegisterComponent<TestUnit>("TestUnit") &&
                               stage::RegisterComponent<TestSpawner>("TestSpawner") &&
                               stage::RegisterComponent<TestTurnAction>("TestTurnAction") &&
                               stage::RegisterComponent<TestUserData>("TestUserData") &&
                               stage::RegisterComponent<TestArena>("TestArena");

inline std::string TeamObject(int id) {
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n +
           R"(, "humanTeamTypeTemplate": "Human Team Type", "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": "TestSpawner"}, {"type": "TestTurnAction"}],
      "children": [{"name": "Base", "components": [{"type": "TestBase", "fields": {"owner": )" +
           n + R"(}}]},
                   {"name": "Unit", "components": [{"type": "TestUnit"}]}]})";
}

inline std::string TurnOrderTemplate() {
    return R"({"object": {"name": "Turn Order", "components": [
        {"type": "TurnControllerHelper"}, {"type": "GameControllerHelper"}],
      "children": [
        {"name": "Capture", "components": [{"type": "CaptureTheBasesGameModeHelper", "enabled": false, "fields": {"gameMode": 0}}]},
        {"name": "Last Man", "components": [{"type": "LastManStandingGameModeHelper", "enabled": false, "fields": {"gameMode": 1}}]},
        {"name": "Morale", "components": [
          {"type": "MaintainMoraleGameModeHelper", "enabled": false, "fields": {"gameMode": 2}},
          {"type": "TeamMoraleMeterManagerHelper"},
          {"type": "TeamMoraleMeterHelper", "fields": {"teamId": 0}},
          {"type": "TeamMoraleMeterHelper", "fields": {"teamId": 1}},
          {"type": "TeamMoraleMeterHelper", "fields": {"teamId": 2}},
          {"type": "TeamMoraleMeterHelper", "fields": {"teamId": 3}}]},
        {"name": "Campaign", "components": [{"type": "CampaignGameModeHelper", "enabled": false, "fields": {"gameMode": 3}}]},
        {"name": "Tutorial", "components": [{"type": "TutorialGameModeHelper", "enabled": false, "fields": {"gameMode": 4}}]}]}})";
}

inline std::string SceneText(int gameType, int gameMode, const std::string& extra) {
    std::string text = R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {
        "gameType": )" +
                       std::to_string(gameType) + R"(, "defaultGameMode": )" + std::to_string(gameMode) +
                       R"(, "defaultPlayerTypes": [1, 2, 2, 2], "playerTeamId": 0}}]},)" + extra;
    if (gameType == 2)
        return text.substr(0, text.size() - 1) + "]}";
    text += R"({"template": "Turn Order"},)";
    for (int id = 0; id < 4; ++id)
        text += TeamObject(id) + (id < 3 ? "," : "");
    return text + "]}";
}

inline void AddContent(stage::Stage& stage) {
    auto& content = stage.GetContent();
    content.AddText("templates/Turn Order.json", TurnOrderTemplate());
    content.AddText("templates/Network Turn Order.json",
                    R"({"extends": "Turn Order", "object": {"name": "Network Turn Order",
                        "components": [{"type": "NetworkView"}]}})");
    for (int id = 0; id < 4; ++id) {
        const std::string n = std::to_string(id);
        content.AddText("templates/Team " + n + ".json", R"({"object": )" + TeamObject(id) + "}");
        content.AddText("templates/Network Team " + n + ".json",
                        R"({"extends": "Team )" + n + R"(", "object": {"name": "Network Team )" + n +
                            R"(", "components": [{"type": "NetworkView"}]}})");
    }
    content.AddText("templates/Human Team Type.json",
                    R"({"object": {"components": [{"type": "HumanTeamTypeHelper"}]}})");
    content.AddText("templates/AI Team Type.json",
                    R"({"object": {"components": [{"type": "AITeamTypeHelper"}]}})");
}

inline Battle::Battle(stage::Stage& s) : stage(s) {
    config = helpers::GameConfigHelper::Instance(stage);
    turns = stage.FindObjectOfType<helpers::TurnControllerHelper>(true);
    game = stage.FindObjectOfType<helpers::GameControllerHelper>(true);
    if (!config || !turns || !game)
        throw std::logic_error("the battle scene is incomplete");
}

inline helpers::TeamHelper& Battle::Team(int id) {
    for (auto* team : stage.FindObjectsOfType<helpers::TeamHelper>(true))
        if (team->GetTeamId() == id)
            return *team;
    throw std::logic_error("no team " + std::to_string(id));
}

inline void Battle::Start() {
    turns->Enable();
    std::vector<base::Ref<core::ITeamHelper>> teams;
    for (auto* team : stage.FindObjectsOfType<helpers::TeamHelper>(true))
        teams.emplace_back(team);
    turns->CreateTeams(teams, config->GetPlayerTypes());
    turns->SetPlayerTeamId(config->GetPlayerTeam());
    turns->Init();
    game->Enable();
    game->Initialise();
    game->StartGame();
    turns->InitTurn();
}

inline void Battle::PlayTurn(const std::function<void()>& act) {
    auto* action = Team(turns->GetActiveTeamId()).Owner().GetComponent<core::ITeamTurnActionHelper>();
    action->CompleteTurn();
    if (act)
        act();
    action->EndTurn();
}

}  // namespace battle_scene
