// The arena's guns on the shipped Forest arena with real physics: each one's countdown,
// its choice of target, the turn, the shot and its damage; then the mortar on two
// relay-joined stages.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../games/shipped_arena.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/teams/i_team_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/combat/anti_aircraft_unit_combat_helper.h"
#include "helpers/combat/battleship_unit_combat_helper.h"
#include "helpers/combat/face_off_helper.h"
#include "helpers/combat/machine_gun_unit_combat_helper.h"
#include "helpers/combat/mortar_unit_combat_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/non_player_actions/anti_aircraft_action.h"
#include "helpers/non_player_actions/battleship_action.h"
#include "helpers/non_player_actions/machine_gun_action.h"
#include "helpers/non_player_actions/mortar_action.h"
#include "helpers/projectiles/projectile_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"
#include "support/relay_room_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;
using stage::Vec3;

constexpr float kFrame = 1.0f / 60;

/// What one gun did in a test: its targets and timer ends, and its shots.
struct Watch {
    int targetsSet = 0;
    int timerEnds = 0;
    int shots = 0;
};

template <class Action>
Action& GunOf(stage::Stage& stage) {
    auto* action = stage.FindObjectOfType<Action>();
    EXPECT_NE(action, nullptr);
    return *action;
}

/// A ground unit of `team` (not a gun).
helpers::UnitHelper* SoldierOf(stage::Stage& stage, int team, int skip = 0) {
    for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
        if (unit->GetTeamId() == team && unit->IsGroundUnit() && unit->Validate() && skip-- == 0)
            return unit;
    return nullptr;
}

/// The point on the ground at (x, z).
Vec3 Ground(stage::Stage& stage, float x, float z) {
    return helpers::MapUtils::GetPointOnMap(stage, Vec3(x, 0, z), 0, 0);
}

class ArenaWeapons : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle));
        turns = battle.Manager()->GetTurnControllerHelper();
    }
    /// Follows the gun's events and emitted projectiles into `watch`.
    void Follow(helpers::TimedCombatAction& action, Watch& watch) {
        action.OnTargetSet.Add([&watch] { ++watch.targetsSet; });
        action.OnTimerEnd.Add([&watch] { ++watch.timerEnds; });
        auto* combat = action.GetComponent<helpers::UnitCombatHelper>();
        combat->OnProjectileEmit.Add([&watch](base::Ref<core::IProjectileHelper>) { ++watch.shots; });
    }
    /// A short countdown: the target is chosen 1 s after the start, the attack `aim` s
    /// later, and the next target no sooner than 20 s after that.
    static void Quicken(helpers::TimedCombatAction& action, float aim = 2) {
        action.timeInterval = aim + 1;
        action.targetTime = aim;
        action.StartAction(nullptr);
        action.timeInterval = 20 + aim;
    }
    void TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            stage.Tick(kFrame);
        ASSERT_TRUE(done()) << "not reached within " << limit << " frames";
    }
    static float Health(helpers::UnitHelper& unit) { return unit.GetDestructHelper()->GetHealth(); }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    helpers::TurnControllerHelper* turns = nullptr;
};

TEST_F(ArenaWeapons, TheGunsBelongToTheOwnersOfTheirBasesAndTheShipToATeam) {
    EXPECT_EQ(GunOf<helpers::MortarAction>(stage).GetOwner(), 0);
    EXPECT_EQ(GunOf<helpers::MachineGunAction>(stage).GetOwner(), 1);
    EXPECT_EQ(GunOf<helpers::AntiAircraftAction>(stage).GetOwner(), 1);
    for (int i = 0; i < 20; ++i) {
        const int side = GunOf<helpers::BattleshipAction>(stage).GetOwner();
        EXPECT_TRUE(side == 0 || side == 1) << side;
    }
    // The land guns stand on the ground, the ship in the water.
    for (const char* name : {"Mortar", "Machine Gun Nest", "Anti-Aircraft Gun"}) {
        const Vec3 at = stage.Find(name)->GetTransform().Position();
        EXPECT_NEAR(at.y, Ground(stage, at.x, at.z).y, 0.2f)
            << name << " ground " << Ground(stage, at.x, at.z).y;
    }
    const Vec3 ship = stage.Find("Battleship")->GetTransform().Position();
    EXPECT_LT(Ground(stage, ship.x, ship.z).y, -1.2f) << Ground(stage, ship.x, ship.z).y;
    // Every gun waits longer than it aims, so a target is chosen some time after a shot.
    for (auto* action : stage.FindObjectsOfType<helpers::TimedCombatAction>()) {
        if (action->RequiresTarget()) {
            EXPECT_GT(action->timeInterval, action->targetTime) << action->Owner().Path();
        }
    }
}

/// One ground gun: where its enemy is put, relative to the gun, and the enemy's team.
struct GroundGunCase {
    const char* name;
    std::function<helpers::TimedCombatAction&(stage::Stage&)> gun;
    float dx, dz;
    int enemyTeam;
};

TEST_F(ArenaWeapons, EachGroundGunAimsAtTheEnemyInRangeTurnsFiresAndHurtsIt) {
    const std::vector<GroundGunCase> cases = {
        {"mortar",
         [](stage::Stage& s) -> helpers::TimedCombatAction& { return GunOf<helpers::MortarAction>(s); }, 22,
         12, 1},
        {"machine gun",
         [](stage::Stage& s) -> helpers::TimedCombatAction& { return GunOf<helpers::MachineGunAction>(s); },
         -20, 4, 0},
    };
    int skip = 0;
    for (const GroundGunCase& c : cases) {
        SCOPED_TRACE(c.name);
        helpers::TimedCombatAction& action = c.gun(stage);
        helpers::UnitHelper* enemy = SoldierOf(stage, c.enemyTeam, skip++);
        ASSERT_NE(enemy, nullptr);
        const Vec3 gun = action.GetTransform().Position();
        enemy->GetTransform().SetPosition(Ground(stage, gun.x + c.dx, gun.z + c.dz));
        const float before = Health(*enemy);
        Watch watch;
        Follow(action, watch);
        Quicken(action);
        // The warning comes with the aim, a second into the countdown, on that enemy.
        TickUntil([&] { return watch.targetsSet == 1; }, 90);
        EXPECT_EQ(action.GetCurrentTarget().Get(), static_cast<core::ITargetableHelper*>(enemy));
        EXPECT_EQ(watch.shots, 0);
        const Vec3 marker = stage::ToVec3(action.GetTargetPosition());
        EXPECT_LT(glm::distance(marker, enemy->GetTransform().Position()), 2.5f);
        // When the time is up the gun turns, fires its rounds and the enemy is hurt.
        TickUntil([&] { return watch.timerEnds >= 1; }, 200);
        TickUntil([&] { return Health(*enemy) < before; }, 60 * 12);
        EXPECT_EQ(watch.targetsSet, 1);
        EXPECT_GT(watch.shots, 0);
    }
    EXPECT_EQ(shipped_arena::UnexpectedErrors(stage), std::vector<std::string>{});
}

TEST_F(ArenaWeapons, TheBattleshipShellsAGroundUnitWithItsPooledShellsThatComeBackAndShellsAgain) {
    auto& ship = GunOf<helpers::BattleshipAction>(stage);
    auto* combat = ship.GetComponent<helpers::BattleshipUnitCombatHelper>();
    ASSERT_NE(combat, nullptr);
    // A pool of one shell per shot of a salvo, resting.
    const auto& pool = combat->GetProjectilePool2();
    ASSERT_EQ(pool.size(), 4u);
    for (const auto& shell : pool)
        EXPECT_FALSE(shell->Owner().ActiveSelf());
    Watch watch;
    Follow(ship, watch);
    helpers::FaceOffHelper* gun = combat->FindFaceOffHelper();
    ASSERT_NE(gun, nullptr);
    const stage::Quat rest = gun->GetTransform().Rotation();
    Quicken(ship);
    TickUntil([&] { return watch.targetsSet == 1; }, 90);
    auto* target = dynamic_cast<helpers::UnitHelper*>(ship.GetCurrentTarget().Get());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsGroundUnit());
    EXPECT_LE(glm::distance(target->GetTransform().Position(), ship.GetTransform().Position()), 110.0f);
    const float before = Health(*target);
    base::Ref<helpers::UnitHelper> aimedAt(target);
    TickUntil([&] { return watch.shots > 0; }, 60 * 12);
    // The gun was raised and turned toward the target before the first salvo.
    EXPECT_GT(
        glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(rest, gun->GetTransform().Rotation()))))),
        10.0f);
    // The salvo (cut short if the target dies) ends, and its shells rest in the pool again.
    TickUntil(
        [&] {
            if (combat->WaitingForCombat())
                return false;
            for (const auto& shell : pool)
                if (shell->Owner().ActiveSelf())
                    return false;
            return true;
        },
        60 * 15);
    EXPECT_GE(watch.shots, 1);
    EXPECT_LE(watch.shots, 4);
    EXPECT_TRUE(!aimedAt || Health(*aimedAt) < before);

    // The next countdown aims and fires again: the barrel, still tracking the last
    // target, turns to the new aim and is not held short of it.
    const int firstSalvo = watch.shots;
    Quicken(ship);
    TickUntil([&] { return watch.targetsSet == 2; }, 90);
    TickUntil([&] { return watch.shots > firstSalvo; }, 60 * 12);
    EXPECT_EQ(shipped_arena::UnexpectedErrors(stage), std::vector<std::string>{});
}

TEST_F(ArenaWeapons, TheAntiAircraftGunFiresAtAnEnemyAircraftAndNotAtGroundUnits) {
    auto& flak = GunOf<helpers::AntiAircraftAction>(stage);
    // A team 0 soldier right by the gun is no target for it.
    helpers::UnitHelper* soldier = SoldierOf(stage, 0);
    const Vec3 gun = flak.GetTransform().Position();
    soldier->GetTransform().SetPosition(Ground(stage, gun.x + 8, gun.z + 8));
    Watch watch;
    Follow(flak, watch);
    Quicken(flak);
    TickUntil([&] { return watch.timerEnds >= 1; }, 300);
    EXPECT_EQ(watch.targetsSet, 0);
    EXPECT_EQ(watch.shots, 0);

    // A team 0 aircraft that flies by at 34 a second, 25 up, is: the shells, aimed 30
    // ahead of it, burst about where it then is.
    auto* plane = shipped_arena::Template(stage, "Drop Plane")->GetComponent<helpers::UnitHelper>();
    const Vec3 start(gun.x - 60, 25, gun.z + 10);
    helpers::UnitHelper& aircraft =
        helpers::UnitHelper::CreateUnit(*plane, turns->GetTeam(0), 0, 0, Vec3(0), start, "Drop Plane");
    aircraft.Activate();
    aircraft.GetComponent<helpers::UnitDestructHelper>()->resistivity = 0;
    aircraft.GetTransform().SetPositionAndRotation(start, stage::LookRotation({1, 0, 0}));
    // The guns' list of units is refreshed every 5 seconds.
    for (int i = 0; i < 60 * 5; ++i)
        stage.Tick(kFrame);
    const float before = Health(aircraft);
    watch = {};
    core::ITargetableHelper* aimedAt = nullptr;
    flak.OnTargetSet.Add([&] { aimedAt = flak.GetCurrentTarget().Get(); });
    Quicken(flak, 1);
    // It waits, 40 from the gun, while the mount turns to it, and flies on when the
    // first shell leaves.
    aircraft.GetTransform().SetPosition(start + Vec3(30, 0, 0));
    for (int i = 0; i < 60 * 8; ++i) {
        if (watch.shots > 0)
            aircraft.GetTransform().SetPosition(aircraft.GetTransform().Position() + Vec3(34 * kFrame, 0, 0));
        stage.Tick(kFrame);
    }
    EXPECT_EQ(aimedAt, static_cast<core::ITargetableHelper*>(&aircraft));
    EXPECT_EQ(watch.targetsSet, 1);
    EXPECT_GT(watch.shots, 0);
    EXPECT_LT(Health(aircraft), before);
    EXPECT_EQ(shipped_arena::UnexpectedErrors(stage), std::vector<std::string>{});
}

TEST_F(ArenaWeapons, MortarAndMachineGunRefuseTargetsInsideTheirMinimumRange) {
    for (helpers::UnitCombatHelper* combat : std::vector<helpers::UnitCombatHelper*>{
             GunOf<helpers::MortarAction>(stage).GetComponent<helpers::MortarUnitCombatHelper>(),
             GunOf<helpers::MachineGunAction>(stage).GetComponent<helpers::MachineGunUnitCombatHelper>()}) {
        helpers::UnitHelper* enemy = SoldierOf(stage, 1);
        const Vec3 gun = combat->GetTransform().Position();
        const Vec3 aimOffset =
            enemy->GetTransform().Position() -
            stage::ToVec3(enemy->GetTargetPointXYZ());  // the aim point sits above the feet
        for (const auto& [distance, valid] :
             std::vector<std::pair<float, bool>>{{14.9f, false}, {15.1f, true}}) {
            enemy->GetTransform().SetPosition(gun + Vec3(distance, 0, 0) + aimOffset);
            combat->SetTarget(base::Ref<core::ITargetableHelper>(enemy));
            EXPECT_EQ(combat->ValidateTarget(), valid) << combat->Owner().Name() << " at " << distance;
        }
        combat->SetTarget(nullptr);
    }
}

TEST_F(ArenaWeapons, TheLaunchVelocityLobsToTheTargetAndNoFurtherThanTheRange) {
    auto* ship = GunOf<helpers::BattleshipAction>(stage).GetComponent<helpers::BattleshipUnitCombatHelper>();
    const auto v = ship->GetLaunchVelocity({9.81f, 0, 0}, {0, 0, 0}, 45);
    EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), 9.81f, 1e-3f);
    EXPECT_NEAR(v[0], v[1], 1e-3f);
    // Beyond the range (110) the lob is the one that reaches the range.
    const auto far = ship->GetLaunchVelocity({0, 0, 500}, {0, 0, 0}, 45);
    EXPECT_NEAR(std::hypot(far[0], far[1], far[2]), std::sqrt(110 * 9.81f), 1e-2f);
    // Straight above, or far below: no lob, and no number that is not one.
    const auto above = ship->GetLaunchVelocity({0, 30, 0}, {0, 0, 0}, 35);
    const auto below = ship->GetLaunchVelocity({5, -100, 0}, {0, 0, 0}, 35);
    EXPECT_EQ(above, (core::Vector3{0, 0, 0}));
    EXPECT_EQ(below, (core::Vector3{0, 0, 0}));
}

// ---------------------------------------------------------------- two stages

class ArenaWeaponsOnline : public testing_support::RelayRoomStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            stage::Stage& s = AddStage(shipped_arena::Options());
            s.Log().ClearSinks();
            shipped_arena::AddContent(s);
        }
        for (int i = 0; i < 2; ++i) {
            game::BattleSettings settings;
            settings.arenaScene = shipped_arena::kScene;
            settings.gameType = core::GameTypeId::Multiplayer;
            settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                    PlayerTypeId::None};
            settings.playerTeam = i;
            settings.seed = 5;
            battles.emplace_back(*stages[static_cast<std::size_t>(i)]).Load(settings);
        }
        for (int i = 0; i < 2; ++i)
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 2);
        for (auto& b : battles)
            b.Create();
        TickUntil([&] { return battles[0].IsRunning() && battles[1].IsRunning(); }, 1200);
    }
    helpers::MortarAction& Mortar(std::size_t i) { return GunOf<helpers::MortarAction>(*stages[i]); }

    std::deque<game::ConfiguredBattle> battles;
};

TEST_F(ArenaWeaponsOnline, TheMasterAimsAndFiresTheMortarAndTheOtherClientFollows) {
    // Team 1's soldier (owned by the second player) walks into the mortar's field.
    helpers::UnitHelper* enemy = SoldierOf(*stages[1], 1);
    ASSERT_NE(enemy, nullptr);
    const int enemyId = enemy->GetNetworkId();
    const Vec3 gun = Mortar(1).GetTransform().Position();
    const Vec3 spot = Ground(*stages[1], gun.x + 22, gun.z + 12);
    for (auto& s : stages)
        for (auto* unit : s->FindObjectsOfType<helpers::UnitHelper>())
            if (unit->GetNetworkId() == enemyId)
                unit->GetTransform().SetPosition(spot);
    std::vector<Watch> watch(2);
    for (std::size_t i = 0; i < 2; ++i) {
        Mortar(i).OnTargetSet.Add([&watch, i] { ++watch[i].targetsSet; });
        Mortar(i).OnTimerEnd.Add([&watch, i] { ++watch[i].timerEnds; });
    }
    Mortar(0).timeInterval = 3;
    Mortar(0).targetTime = 2;
    Mortar(0).StartAction(nullptr);
    TickUntil([&] { return watch[0].targetsSet == 1 && watch[1].targetsSet == 1; }, 120);
    for (std::size_t i = 0; i < 2; ++i) {
        auto* target = dynamic_cast<helpers::UnitHelper*>(Mortar(i).GetCurrentTarget().Get());
        ASSERT_NE(target, nullptr) << "client " << i;
        EXPECT_EQ(target->GetNetworkId(), enemyId) << "client " << i;
    }
    const float before = enemy->GetDestructHelper()->GetHealth();
    // The second client hurts its own soldier only through the master's shells.
    TickUntil([&] { return enemy->GetDestructHelper()->GetHealth() < before; }, 60 * 15);
    EXPECT_GE(watch[1].timerEnds, 1);
    for (auto& s : stages)
        EXPECT_EQ(shipped_arena::UnexpectedErrors(*s), std::vector<std::string>{});
}

TEST_F(ArenaWeaponsOnline, CallsNotFromTheMasterAndUnknownTargetsAreDropped) {
    auto* other = Mortar(1).GetComponent<services::NetworkView>();
    auto* master = Mortar(0).GetComponent<services::NetworkView>();
    other->Rpc("RpcHandleTargetSet", services::RpcTarget::Others, SoldierOf(*stages[1], 1)->GetNetworkId());
    master->Rpc("RpcDoBeginAttackTarget", services::RpcTarget::Others, 987654);
    other->Rpc("RpcAddNetworkProjectilePool", services::RpcTarget::Others, 987654);
    Tick(5);
    EXPECT_FALSE(Mortar(0).GetCurrentTarget());
    const auto masterErrors = stages[0]->Log().Errors();
    ASSERT_EQ(masterErrors.size(), 2u) << shipped_arena::Joined(masterErrors);
    EXPECT_NE(masterErrors[0].find("RpcHandleTargetSet did not come from the master client"),
              std::string::npos);
    EXPECT_NE(masterErrors[1].find("RpcAddNetworkProjectilePool from player"), std::string::npos);
    const auto otherErrors = stages[1]->Log().Errors();
    ASSERT_EQ(otherErrors.size(), 1u) << shipped_arena::Joined(otherErrors);
    EXPECT_NE(otherErrors[0].find("RpcDoBeginAttackTarget names 987654"), std::string::npos);
}

}  // namespace
