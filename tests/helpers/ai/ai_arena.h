#pragma once
/// Two teams of AI units on the combat test arena (a baked mesh with a wall across its
/// middle, x from -4 to 4 at z = 0), for the AI components' tests: each team object
/// carries the real AI utilities and a stand-in AI team that lists its own AI units
/// and the other team's units; bases are stand-ins that stand where they are put.
/// The AI units are the arena's gunners (weapon range 20) with an `AIUnitHelper`
/// whose tree is "ai/test_unit".

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/ai/ai_mocks.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "helpers/ai/action.h"
#include "helpers/ai/ai_unit_helper.h"
#include "helpers/ai/ai_utils_helper.h"
#include "helpers/ai/decision.h"
#include "helpers/combat/combat_arena.h"
#include "helpers/unit/team_fakes.h"

namespace varnholt::kestrane::core::testing_support {

/// Answers what its data says.
class ArenaDecision : public stage_helpers::Decision {
public:
    static void Describe(::stage::Schema<ArenaDecision>& schema) {
        schema.Field("answer", &ArenaDecision::answer);
    }
    bool Decide(base::Ref<ITreeOwner>) override { return answer; }
    bool answer = false;
};
inline const bool arenaDecisionRegistered = stage_helpers::RegisterDecision<ArenaDecision>("ArenaDecision");

/// Counts how often it acted.
class ArenaAction : public stage_helpers::Action {
public:
    void Act(base::Ref<ITreeOwner>) override { ++acted; }
    int acted = 0;
};
inline const bool arenaActionRegistered = stage_helpers::RegisterAction<ArenaAction>("ArenaAction");

class TestBase : public ::stage::Component, public ITeamBaseHelper {
public:
    int GetOwner() override { return owner; }
    void SetOwner(int teamId) override { owner = teamId; }
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    float GetCaptureRadius() override { return captureRadius; }
    int GetInstanceId() override { return instanceId; }
    TeamBaseEventHandler& OnBaseCaptured() override { return captured; }

    MOCK_METHOD(int, GetTeamBaseId, (), (override));
    MOCK_METHOD(void, SetTeamBaseId, (int), (override));
    MOCK_METHOD(void, SetUnitTemplate, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, HandleBaseCaptured, (int), (override));
    MOCK_METHOD(base::Ref<ITeamHelper>, GetTeam, (), (override));
    MOCK_METHOD(void, UpdateView, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetTeamUnitsAtBase, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetEnemyUnitsAtBase, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<ISpawnPointHelper>>, GetSpawnPointsAll, (), (override));
    MOCK_METHOD(base::Ref<IPlacementHelper>, GetPlacementHelper, (), (override));

    int owner = -1;
    float captureRadius = 4;
    int instanceId = 0;
    TeamBaseEventHandler captured;
};

class TestAITeam : public testing_support::MockAITeamOf<::stage::Component> {
public:
    base::Ref<IAIUtilsHelper> GetAIUtilsHelper() override {
        return GetComponent<stage_helpers::AIUtilsHelper>();
    }
    std::vector<base::Ref<IAIUnitHelper>> GetAITeamUnitsAll() override { return aiUnits; }
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAll() override { return enemyUnits; }

    std::vector<base::Ref<IAIUnitHelper>> aiUnits;
    std::vector<base::Ref<IUnitHelper>> enemyUnits;
};

class AIArena {
public:
    /// The unit tree is one leaf, "Hold" ("ArenaAction"); a test may write another
    /// "assets/ai/test_unit.json" before it makes the first unit.
    explicit AIArena(::stage::Stage& stage) : stage_(stage) {
        BuildCombatArena(stage);
        auto& content = stage.GetContent();
        content.AddText("assets/ai/test_unit.json", R"({"type": "DecisionTree", "fields": {"root":
            {"name": "Hold", "action": {"type": "ArenaAction"}}}})");
        content.AddText("templates/units/AI Gunner.json", R"({"extends": "units/Gunner", "object": {
            "name": "AI Gunner", "components": [{"type": "AIUnitHelper", "fields": {"decisionTree": "ai/test_unit"}}]}})");
        auto* turns = stage.FindObjectOfType<stage_helpers::TurnControllerHelper>();
        for (int teamId = 0; teamId < 2; ++teamId) {
            ::stage::Object& object = stage.CreateObject("Team " + std::to_string(teamId));
            TestTeam& team = object.AddComponent<TestTeam>();
            team.teamId = teamId;
            team.playerType = PlayerTypeId::AI;
            object.AddComponent<stage_helpers::AIUtilsHelper>();
            aiTeams[teamId] = &object.AddComponent<TestAITeam>();
            teams[teamId] = &team;
            turns->GetTurnController().AddTeam(base::Ref<ITeamHelper>(team));
        }
    }

    /// An AI gunner of the team at the point (put on the mesh), listed by both AI teams.
    stage_helpers::AIUnitHelper& Make(int teamId, ::stage::Vec3 position) {
        if (!gunner_)
            gunner_ = &MakeTemplate(stage_, "AI Gunner");
        auto& unit = stage_helpers::UnitHelper::CreateUnit(*gunner_, base::Ref<ITeamHelper>(*teams[teamId]),
                                                           teamId, 0, {0, 0, 0}, position, "Gunner");
        auto& aiUnit = *unit.Owner().GetComponent<stage_helpers::AIUnitHelper>();
        aiTeams[teamId]->aiUnits.emplace_back(aiUnit);
        aiTeams[1 - teamId]->enemyUnits.emplace_back(unit);
        return aiUnit;
    }

    TestBase& MakeBase(::stage::Vec3 position, int owner = -1) {
        ::stage::Object& object = stage_.CreateObject("Base " + std::to_string(bases_++));
        object.GetTransform().SetPosition(position);
        TestBase& teamBase = object.AddComponent<TestBase>();
        teamBase.owner = owner;
        teamBase.instanceId = 1000 + bases_;
        return teamBase;
    }

    TestTeam* teams[2] = {};
    TestAITeam* aiTeams[2] = {};

private:
    ::stage::Stage& stage_;
    stage_helpers::UnitHelper* gunner_ = nullptr;
    int bases_ = 0;
};

}  // namespace varnholt::kestrane::core::testing_support
