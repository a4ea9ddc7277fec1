/*
 * Runs whole engagements through CombatManagerHelper and checks them from outside, by its two
 * events, its pending list and a count of the projectiles each unit emits. The fixture builds the
 * arena, teams and manager, Make adds gunners, StartCombat sets an engagement up, and TickUntil
 * advances the stage until the awaited event has been counted. The counters run on through a test,
 * so a second engagement is judged by totals. A separate test loads the real content directory and
 * checks how the manager is placed there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../support/battle_fakes.h"
#include "../unit/team_fakes.h"
#include "combat_arena.h"
#include "helpers/combat/combat_manager_helper.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "stage/world/scenes.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing::NiceMock;
using testing_support::kFrame;

// Being a stage component lets the mock sit on an object in the scene. NiceMock keeps calls
// without an expectation quiet, so a test names just the calls it counts.
class CombatManagerProfile : public NiceMock<battle_fakes::MockUserData<::stage::Component>> {
public:
    static void Describe(::stage::Schema<CombatManagerProfile>&) {}
};

const bool registered = ::stage::RegisterComponent<CombatManagerProfile>("CombatManagerProfile");

/// Two teams of gunners on the combat arena, the player's being team 2, and a combat
/// manager with no game camera in the scene.
class CombatManagerTest : public testing::Test {
protected:
    // The order matters: the arena supplies the turn controller looked up here, and each team gets
    // its id before it is added to that controller. The callbacks are attached before a test can
    // start combat, so the counts begin at the first engagement.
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
    // The team must be 1 or 2, as any other key would make a null entry in the map. The shot
    // counter is attached at creation and keyed by the unit's address, so it covers everything the
    // unit fires in the test.
    UnitHelper& Make(int team, ::stage::Vec3 position, UnitRank rank = UnitRank::Rank1) {
        UnitHelper& unit = UnitHelper::CreateUnit(*gunner, base::Ref<ITeamHelper>(teams[team]), team, 0,
                                                  {0, 0, 0}, position, "Gunner");
        unit.Owner().GetComponent<UnitCommandHelper>()->SetUnitRank(rank);
        unit.Owner().GetComponent<UnitCombatHelper>()->OnProjectileEmit.Add(
            [this, &unit](auto) { ++shots[&unit]; });
        return unit;
    }
    // The condition is tested before each tick, so one that already holds costs no frame. It is
    // evaluated once more by the assertion and must therefore have no side effects. A failed
    // assertion leaves this helper but not the calling test, which goes on to its next line.
    void TickUntil(const std::function<bool()>& condition, int limit = 3000) {
        for (int i = 0; i < limit && !condition(); ++i)
            stage.Tick(kFrame);
        ASSERT_TRUE(condition());
    }
    // Holds before the first engagement and again after each one, so anything the manager keeps
    // from a finished combat shows up here.
    void ExpectIdle() {
        EXPECT_TRUE(manager->AttackerIsNull());
        EXPECT_TRUE(manager->CounterAttackerIsNull());
        EXPECT_FALSE(manager->Target());
        EXPECT_FALSE(manager->AttackerTarget());
        EXPECT_TRUE(manager->AttackerSubUnits().empty());
        EXPECT_EQ(manager->AttackerUnit(), nullptr);
        EXPECT_EQ(manager->PendingUnitCount(), 0);
    }
    // The w of a unit quaternion is the cosine of half the angle, so 1 means the view is not
    // turned; -1 is the same rotation, hence the outer abs. The tolerance of 1e-5 lets through
    // about half a degree.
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

// The two leaders stand about 17.2 apart (10 across, 14 along), inside the gunner's attack range
// of 20. Each has a Rank1 unit 3 to its side, which is expected to join it as its sub-unit.
TEST_F(CombatManagerTest, AnEngagementWithACounterAttackRunsToItsEndAndPutsEveryoneToRest) {
    UnitHelper& attacker = Make(2, {0, 0, -8}, UnitRank::Rank2);
    UnitHelper& follower = Make(2, {3, 0, -8});
    UnitHelper& defender = Make(1, {10, 0, 6}, UnitRank::Rank2);
    UnitHelper& guard = Make(1, {13, 0, 6});
    stage.Tick(kFrame);
    ExpectIdle();
    // Gives the attacker a bonus that is not zero, so the check for 0 at the end shows that
    // finishing the combat clears it.
    attacker.Owner().GetComponent<UnitCombatHelper>()->ApplyAttackRangeBonus(0.5f);

    // The player's two gunners fire 3 rounds of 2 each; the enemy's do not count.
    EXPECT_CALL(*profile, IncrementTotalShotsFired()).Times(12);
    manager->StartCombat(&attacker, &defender, true);
    // No frame passes between StartCombat and these checks, so the leaders, sub-units, targets and
    // pending list must all be set before it returns. The 4 pending are two leaders and two
    // sub-units.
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

    // The views have turned back, and targets and command links are released, by the time the
    // completion event has been seen.
    for (UnitHelper* unit : {&attacker, &follower, &defender, &guard}) {
        EXPECT_TRUE(AtRest(*unit)) << unit->Owner().Name();
        EXPECT_FALSE(unit->GetCombatHelper()->GetCurrentTarget()) << unit->Owner().Name();
        EXPECT_FALSE(unit->GetCommandHelper()->GetCommandUnit()) << unit->Owner().Name();
    }
    EXPECT_FLOAT_EQ(attacker.GetCombatHelper()->GetBonusRange(), 0);
    EXPECT_FALSE(attacker.GetCommandHelper()->GetCurrentSubUnits());
    EXPECT_FALSE(defender.GetCommandHelper()->GetCurrentSubUnits());
    ExpectIdle();
    // Runs on after the end to show that completion is not announced a second time.
    for (int i = 0; i < 120; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

// Two engagements share one attacker. The counters are not reset between them, so the second must
// bring completed to 2 while the attacker's shots stay at 6.
TEST_F(CombatManagerTest, ADestructibleDoesNotAnswerAndADestroyedTargetDrawsNoFire) {
    stage.GetContent().AddText("templates/test/crate.json",
                               R"({"object": {"name": "Crate", "layer": "Obstacle",
        "position": [6, 0, 4], "components": [{"type": "DestructibleObstacleHelper", "fields": {"dither": false}}],
        "children": [{"name": "Aim", "position": [0, 1, 0], "components": [{"type": "AttackPointHelper"}]}]}})");
    auto* crate = stage.Instantiate("test/crate").GetComponent<DestructibleObstacleHelper>();
    UnitHelper& attacker = Make(2, {0, 0, -8});
    UnitHelper& dead = Make(1, {10, 0, 6});
    stage.Tick(kFrame);

    manager->StartCombat(&attacker, crate, true);
    EXPECT_TRUE(manager->CounterAttackerIsNull());
    // The attacker alone is pending: it has no sub-units, and a crate has no one to fire back.
    EXPECT_EQ(manager->PendingUnitCount(), 1);
    TickUntil([&] { return completed == 1; });
    EXPECT_EQ(shots[&attacker], 6);
    EXPECT_EQ(completedTarget, static_cast<ITargetableHelper*>(crate));
    ExpectIdle();

    // A defender whose health is already gone is faced but not fired at, and does not
    // answer.
    dead.Owner().GetComponent<UnitDestructHelper>()->SubtractHealth(100);
    manager->StartCombat(&attacker, &dead, true);
    TickUntil([&] { return completed == 2; });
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
    // The register and config are loaded first, and the managers' scene is then added to them;
    // loading it in Single mode would replace them.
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
