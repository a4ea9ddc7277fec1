#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "helpers/battle/battle_scene.h"
#include "helpers/combat/combat_arena.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/non_player_actions/timed_combat_action.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
namespace arena = varnholt::kestrane::core::testing_support;

/// A gun of team 0 that may aim at every unit of the scenes but its own.
class TestGun : public helpers::TimedCombatAction {
public:
    static void Describe(stage::Schema<TestGun>& schema) { DescribeTimed(schema); }
    int GetOwner() override { return 0; }
    std::vector<base::Ref<core::ITargetableHelper>> GetTargets() override {
        std::vector<base::Ref<core::ITargetableHelper>> all;
        for (auto* unit : GetStage().FindObjectsOfType<helpers::UnitHelper>())
            all.emplace_back(unit);
        return all;
    }
};
const bool registered = stage::RegisterComponent<TestGun>("TestGun");

/// The battle scene with the combat arena's gunners: a gun at the centre, a target 10
/// away (in range) and one 40 away (out of range).
class TimedCombatActionTest : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        battle_scene::AddContent(stage);
        stage.GetScenes().LoadFromText("battle", battle_scene::SceneText(1, 1), stage::LoadMode::Single,
                                       "battle.json");
        arena::BuildCombatArena(stage);
        stage.DestroyImmediate(*stage.Find("Turn Controller"));  // the battle has its own
        battle.emplace(stage);
        helpers::UnitHelper& gunner = arena::MakeTemplate(stage, "Gunner");
        auto make = [&](stage::Vec3 at) {
            return &helpers::UnitHelper::CreateUnit(gunner, nullptr, -1, 0, {0, 0, 0}, at, "Gunner");
        };
        gunUnit = make({0, 0, 0});
        target = make({0, 0, 10});
        make({40, 0, 0});
        gun = &gunUnit->Owner().AddComponent<TestGun>();
        gun->timeInterval = 3;
        gun->targetTime = 1;
        gun->OnTargetSet.Add([this] { events += "T@" + Seconds() + " "; });
        gun->OnTimerEnd.Add([this] { events += "E@" + Seconds() + " "; });
        gunUnit->GetComponent<helpers::UnitCombatHelper>()->OnProjectileEmit.Add([this](auto) { ++shots; });
    }
    std::string Seconds() { return std::to_string(static_cast<int>(stage.GetClock().Time() * 10 + 0.5)); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }

    stage::Stage stage;
    std::optional<battle_scene::Battle> battle;
    helpers::UnitHelper* gunUnit = nullptr;
    helpers::UnitHelper* target = nullptr;
    TestGun* gun = nullptr;
    std::string events;  // "T@20 " a target set, "E@30 " a timer end, at tenths of seconds
    int shots = 0;
};

TEST_F(TimedCombatActionTest, AimsAtTargetTimeAttacksWhenTheTimeIsUpAndStartsOver) {
    battle->Start();
    Tick(60 * 3 + 10);
    EXPECT_EQ(events, "T@20 E@31 ");  // the attack at 0, the timer end a frame later
    EXPECT_EQ(gun->GetCurrentTarget().Get(), static_cast<core::ITargetableHelper*>(nullptr));
    EXPECT_NEAR(gun->GetTimeRemaining(), 3 - 8.0f / 60, 0.02);
    Tick(60 * 3);  // the rounds of the attack are fired while the next countdown runs
    EXPECT_GT(shots, 0);
    EXPECT_LT(target->GetDestructHelper()->GetHealth(), 100);
    EXPECT_EQ(events, "T@20 E@31 T@51 E@61 ");
}

TEST_F(TimedCombatActionTest, ATargetLostWhileAimedAtEndsTheCountdownAtOnceWithoutAnAttack) {
    gun->targetTime = 2;
    battle->Start();
    Tick(60 + 10);
    ASSERT_EQ(events, "T@10 ");
    EXPECT_EQ(gun->GetTargetPosition(), target->GetTargetPointXYZ());
    target->DestroyUnit();
    Tick(5);
    EXPECT_EQ(events, "T@10 E@12 ");
    EXPECT_EQ(shots, 0);
    EXPECT_NEAR(gun->GetTimeRemaining(), 3, 0.05);
    EXPECT_EQ(gun->GetTargetPosition(), (core::Vector3{0, 0, 0}));
}

}  // namespace
