#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../support/battle_fakes.h"
#include "../unit/team_fakes.h"
#include "combat_arena.h"
#include "core/destruction/i_destructible_helper.h"
#include "helpers/combat/combat_manager_helper.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "stage/world/scenes.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing::NiceMock;
using testing_support::kFrame;

class CombatManagerProfile : public NiceMock<battle_fakes::MockUserData<::stage::Component>> {
public:
    static void Describe(::stage::Schema<CombatManagerProfile>&) {}
};

/// A crate with health that nothing here damages.
class TestCrate : public ::stage::Component, public ITargetableHelper, public IDestructibleHelper {
public:
    static void Describe(::stage::Schema<TestCrate>&) {}
    bool IsActive() override { return true; }
    float GetMoveSpeed() override { return 0; }
    Vector3 GetForward() override { return {0, 0, 1}; }
    base::Ref<IDestructibleHelper> GetDestructibleHelper() override { return this; }
    int GetInstanceId() override { return 7; }
    Vector3 GetTargetPointXYZ() override { return ::stage::ToArray(GetTransform().Position()); }
    bool Validate() override { return !HealthDepleted(); }
    float GetHealth() override { return health; }
    float GetResistivity() override { return 0; }
    void ApplyDamage(float damage) override { health -= damage; }
    void AddHealth(float delta) override { health += delta; }
    void ResetHealth() override { health = 100; }
    bool HealthDepleted() override { return health <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    Vector3 GetPosition() override { return GetTargetPointXYZ(); }
    HealthChangedEventHandler& OnHealthChanged() override { return changed; }
    DestructEventHandler& OnDestruct() override { return destruct; }
    float health = 100;
    HealthChangedEventHandler changed;
    DestructEventHandler destruct;
};

const bool registered = ::stage::RegisterComponent<CombatManagerProfile>("CombatManagerProfile") &&
                        ::stage::RegisterComponent<TestCrate>("TestCrate");

/// Two teams of gunners on the combat arena, the player's being team 2, and a combat
/// manager with no game camera in the scene.
class CombatManagerTest : public testing::Test {
protected:
    CombatManagerTest() {
        stage.Log().ClearSinks();
        testing_support::BuildCombatArena(stage);
        profile = &stage.CreateObject("Profile").AddComponent<CombatManagerProfile>();
        auto* turns = stage.FindObjectOfType<TurnControllerHelper>();
        for (int id : {1, 2}) {
            auto& team = stage.CreateObject("Team " + std::to_string(id))
                             .AddComponent<NiceMock<testing_support::TestTeam>>();
            team.teamId = id;
            turns->GetTurnController().AddTeam(base::Ref<ITeamHelper>(&team));
            teams[id] = &team;
        }
        turns->SetPlayerTeamId(2);
        gunner = &testing_support::MakeTemplate(stage, "Gunner");
        manager = &stage.CreateObject("Combat Manager").AddComponent<CombatManagerHelper>();
        manager->OnCombatBegin().Add([this](auto, auto) { ++begun; });
        manager->OnCombatComplete().Add([this](base::Ref<IUnitHelper> a, base::Ref<ITargetableHelper> t) {
            ++completed;
            completedAttacker = a.Get();
            completedTarget = t.Get();
        });
    }
    UnitHelper& Make(int team, ::stage::Vec3 position, UnitRank rank = UnitRank::Rank1) {
        UnitHelper& unit = UnitHelper::CreateUnit(*gunner, base::Ref<ITeamHelper>(teams[team]), team, 0,
                                                  {0, 0, 0}, position, "Gunner");
        unit.Owner().GetComponent<UnitCommandHelper>()->SetUnitRank(rank);
        unit.Owner().GetComponent<UnitCombatHelper>()->OnProjectileEmit.Add(
            [this, &unit](auto) { ++shots[&unit]; });
        return unit;
    }
    void TickUntil(const std::function<bool()>& condition, int limit = 3000) {
        for (int i = 0; i < limit && !condition(); ++i)
            stage.Tick(kFrame);
        ASSERT_TRUE(condition());
    }
    void ExpectIdle() {
        EXPECT_TRUE(manager->AttackerIsNull());
        EXPECT_TRUE(manager->CounterAttackerIsNull());
        EXPECT_FALSE(manager->Target());
        EXPECT_FALSE(manager->AttackerTarget());
        EXPECT_TRUE(manager->AttackerSubUnits().empty());
        EXPECT_EQ(manager->AttackerUnit(), nullptr);
        EXPECT_EQ(manager->PendingUnitCount(), 0);
    }
    static bool AtRest(UnitHelper& unit) {
        auto* view = dynamic_cast<::stage::Component*>(unit.GetUnitViewHelper().Get());
        const ::stage::Quat rotation = view->GetTransform().LocalRotation();
        return std::abs(std::abs(rotation.w) - 1) < 1e-5f;
    }

    ::stage::Stage stage;
    CombatManagerProfile* profile = nullptr;
    std::map<int, testing_support::TestTeam*> teams;
    UnitHelper* gunner = nullptr;
    CombatManagerHelper* manager = nullptr;
    std::map<UnitHelper*, int> shots;
    int begun = 0, completed = 0;
    IUnitHelper* completedAttacker = nullptr;
    ITargetableHelper* completedTarget = nullptr;
};

TEST_F(CombatManagerTest, AnEngagementWithACounterAttackRunsToItsEndAndPutsEveryoneToRest) {
    UnitHelper& attacker = Make(2, {0, 0, -8}, UnitRank::Rank2);
    UnitHelper& follower = Make(2, {3, 0, -8});
    UnitHelper& defender = Make(1, {10, 0, 6}, UnitRank::Rank2);
    UnitHelper& guard = Make(1, {13, 0, 6});
    stage.Tick(kFrame);
    ExpectIdle();
    attacker.Owner().GetComponent<UnitCombatHelper>()->ApplyAttackRangeBonus(0.5f);

    // The player's two gunners fire 3 rounds of 2 each; the enemy's do not count.
    EXPECT_CALL(*profile, IncrementTotalShotsFired()).Times(12);
    manager->StartCombat(&attacker, &defender, true);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(manager->AttackerUnit(), &attacker);
    EXPECT_EQ(manager->CounterAttackerUnit(), &defender);
    EXPECT_EQ(manager->AttackerSubUnitHelpers(), std::vector<UnitHelper*>{&follower});
    EXPECT_EQ(manager->CounterAttackerSubUnitHelpers(), std::vector<UnitHelper*>{&guard});
    EXPECT_EQ(manager->AttackerTarget().Get(), static_cast<ITargetableHelper*>(&defender));
    EXPECT_EQ(manager->CounterAttackerTarget().Get(), static_cast<ITargetableHelper*>(&attacker));
    EXPECT_EQ(manager->GetPlayerTeam().Get(), teams[2]);
    EXPECT_EQ(manager->PendingUnitCount(), 4);

    // Facing off, then firing: the list fills again for the attack and empties as
    // each side finishes.
    TickUntil([&] { return shots[&attacker] > 0; });
    EXPECT_FALSE(AtRest(attacker));
    EXPECT_GT(manager->PendingUnitCount(), 0);
    TickUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAttacker, &attacker);
    EXPECT_EQ(completedTarget, static_cast<ITargetableHelper*>(&defender));
    for (UnitHelper* unit : {&attacker, &follower, &defender, &guard})
        EXPECT_EQ(shots[unit], 6) << unit->Owner().Name();
    // 12 hits of 8 on each leader: hurt, not dead.
    EXPECT_FLOAT_EQ(defender.Owner().GetComponent<UnitDestructHelper>()->GetHealth(), 4);

    for (UnitHelper* unit : {&attacker, &follower, &defender, &guard}) {
        EXPECT_TRUE(AtRest(*unit)) << unit->Owner().Name();
        EXPECT_FALSE(unit->GetCombatHelper()->GetCurrentTarget()) << unit->Owner().Name();
        EXPECT_FALSE(unit->GetCommandHelper()->GetCommandUnit()) << unit->Owner().Name();
    }
    EXPECT_FLOAT_EQ(attacker.GetCombatHelper()->GetBonusRange(), 0);
    EXPECT_FALSE(attacker.GetCommandHelper()->GetCurrentSubUnits());
    EXPECT_FALSE(defender.GetCommandHelper()->GetCurrentSubUnits());
    ExpectIdle();
    for (int i = 0; i < 120; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

TEST_F(CombatManagerTest, ADestructibleDoesNotAnswerAndADestroyedTargetDrawsNoFire) {
    UnitHelper& attacker = Make(2, {0, 0, -8});
    UnitHelper& dead = Make(1, {10, 0, 6});
    auto& crate = stage.CreateObject("Crate").AddComponent<TestCrate>();
    crate.GetTransform().SetPosition({6, 1, 4});
    stage.Tick(kFrame);

    manager->StartCombat(&attacker, &crate, true);
    EXPECT_TRUE(manager->CounterAttackerIsNull());
    EXPECT_EQ(manager->PendingUnitCount(), 1);
    TickUntil([&] { return completed == 1; });
    EXPECT_EQ(shots[&attacker], 6);
    EXPECT_EQ(completedTarget, static_cast<ITargetableHelper*>(&crate));
    ExpectIdle();

    // Its health already gone, the target is faced but not fired at, and neither is
    // the dead defender's answer.
    crate.health = 0;
    manager->StartCombat(&attacker, &crate, true);
    TickUntil([&] { return completed == 2; });
    dead.Owner().GetComponent<UnitDestructHelper>()->SubtractHealth(100);
    manager->StartCombat(&attacker, &dead, true);
    TickUntil([&] { return completed == 3; });
    EXPECT_EQ(shots[&attacker], 6);
    EXPECT_EQ(shots[&dead], 0);
    ExpectIdle();
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

// The shipped scene holds the combat manager among the running game's parts, disabled
// until a game starts.
TEST(CombatManagerScene, TheGameManagerHoldsItDisabled) {
    ::stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_SOURCE_DIR) / "content"});
    stage.Log().ClearSinks();
    stage.GetScenes().LoadFromText("setup", R"({"objects": [
        {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
        {"name": "Config", "components": [{"type": "GameConfigHelper"}]}]})",
                                   ::stage::LoadMode::Single, "setup.json");
    stage.GetScenes().LoadNow("game_managers", ::stage::LoadMode::Additive);
    GameManagerHelper* gameManager = GameManagerHelper::Instance(stage);
    ASSERT_NE(gameManager, nullptr);
    auto* combatManager = dynamic_cast<CombatManagerHelper*>(gameManager->GetCombatManagerHelper().Get());
    ASSERT_NE(combatManager, nullptr);
    EXPECT_FALSE(combatManager->Enabled());
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
