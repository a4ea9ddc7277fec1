// The bombers of the shipped Forest arena, in a two-player match with real physics:
// the fly-over action's V of three and its bombs, and the scenery fly-over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ai/v_formation_controller.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/v_formation_helper.h"
#include "helpers/effects/detonation_effect_helper.h"
#include "helpers/games/shipped_arena.h"
#include "helpers/non_player_actions/bomber_fly_over_action.h"
#include "helpers/non_player_actions/fly_over_helper.h"
#include "helpers/projectiles/bomb_projectile.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::Vector3;

// Distance over the ground. Height is left out because bombers and falling bombs are compared with
// points far below or above them.
float Flat(const stage::Vec3& a, const stage::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// One stage holds both the fly-over action and the scenery flight, and each test switches off the
// one it does not study, since both produce units named Bomber and the same kind of bomb. Time
// should pass through Tick here, not through the stage directly, or the peak counts miss frames.
class BomberFlyOverTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests use action and
        // scenery without checking them again.
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle, 3));
        action = stage.FindObjectOfType<helpers::BomberFlyOverAction>();
        scenery = stage.FindObjectOfType<helpers::FlyOverHelper>();
        ASSERT_TRUE(action && scenery);
        action->OnTargetSet.Add([this] { ++targetSets; });
        action->OnTimerEnd.Add([this] { ++timerEnds; });
    }
    /// The action's countdown started again with shorter times.
    void Restart(float interval, float target) {
        // Both times are set before StartAction, so the new countdown begins with them.
        action->timeInterval = interval;
        action->targetTime = target;
        action->StartAction(nullptr);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            stage.Tick(1.0f / 60);
            // Keeps the highest number alive in any one frame, not a total. Bombs and blasts are
            // short-lived, so a test can still ask about them after they have gone.
            bombsSeen = std::max(bombsSeen, Count<helpers::BombProjectile>());
            blastsSeen = std::max(blastsSeen, Count<helpers::DetonationEffectHelper>());
        }
    }
    /// Ticks until `done`, at most `limit` frames; true when it is done.
    [[nodiscard]] bool TickUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame and once more at the end: one that already
        // holds costs no frame, and one met on the last frame still counts. It may run twice for
        // the same frame, so it must bear repeating. A limit of 60 * 2 is two seconds.
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }
    template <class T>
    int Count() {
        return static_cast<int>(stage.FindObjectsOfType<T>().size());
    }
    int Bombers() {
        int count = 0;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            count += unit->GetName() == "Bomber" ? 1 : 0;
        return count;
    }
    // Health by instance id, ground units only, so bombers that come and go leave the map
    // unchanged. Comparing two maps shows both damage and lost units.
    std::map<int, float> Healths() {
        std::map<int, float> healths;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (unit->IsGroundUnit())
                healths[unit->GetInstanceId()] = unit->GetDestructibleHelper()->GetHealth();
        return healths;
    }

    // Declared before the battle that is built on it, and so destroyed after it.
    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    helpers::BomberFlyOverAction* action = nullptr;
    helpers::FlyOverHelper* scenery = nullptr;
    int targetSets = 0;
    int timerEnds = 0;
    int bombsSeen = 0;
    int blastsSeen = 0;
};

TEST_F(BomberFlyOverTest, TheVComesInOnTheCountdownBombsItsTargetAndLeavesNothingBehind) {
    scenery->Owner().SetActive(false);
    Restart(14, 10);
    // The run is due at 14 - 10 = 4 seconds: after three there must be nothing yet, and within two
    // more it must have begun. The 0.05 allowed on the remaining time is three frames.
    Tick(60 * 3);
    EXPECT_FALSE(action->IsFlyOverRunning());
    EXPECT_EQ(Bombers(), 0);
    ASSERT_TRUE(TickUntil([&] { return action->IsFlyOverRunning(); }, 60 * 2));
    EXPECT_NEAR(action->GetTimeRemaining(), 10, 0.05);

    // A lead of rank 3 and two wingmen for one side, aiming at a ground unit of another.
    helpers::UnitHelper* lead = action->GetLeadUnit().Get();
    ASSERT_TRUE(lead);
    ASSERT_EQ(action->GetSubUnits().size(), 2u);
    EXPECT_EQ(Bombers(), 3);
    EXPECT_EQ(lead->GetUnitRank(), 3);
    const int side = action->GetOwner();
    EXPECT_EQ(lead->GetTeamId(), side);
    auto target = action->GetCurrentTarget().As<core::IUnitHelper>();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->IsGroundUnit());
    EXPECT_NE(target->GetTeamId(), side);
    EXPECT_EQ(targetSets, 1);

    // Above the target at the spawn height, reached in the 10 seconds left.
    const stage::Vec3 spawn = action->spawnPoint->GetTransform().Position();
    // The action has moved its target point over the unit: x and z come from the unit's aim point,
    // the height from the spawn point. The speed is that distance over 10 seconds, so a path of
    // 500 would be flown at 50.
    const stage::Vec3 above = action->targetPoint->GetTransform().Position();
    const Vector3 aim = target->GetTargetPointXYZ();
    EXPECT_NEAR(above.x, aim[0], 1e-3);
    EXPECT_NEAR(above.z, aim[2], 1e-3);
    EXPECT_NEAR(above.y, spawn.y, 1e-3);
    EXPECT_NEAR(lead->GetMoveHelper()->GetMoveSpeed(), glm::length(above - spawn) / 10, 1e-3);

    // The V's slots lie 35 to each side and 25 behind the lead; the wingmen close on them.
    Tick(60 * 4);
    const stage::Vec3 leadAt = lead->GetTransform().Position();
    const stage::Vec3 forward = lead->GetTransform().Forward();
    // The sideways axis of the lead. Its sign does not matter, as the check below takes the
    // absolute value and so accepts a slot on either side.
    const stage::Vec3 right = glm::normalize(glm::cross(forward, stage::Vec3(0, 1, 0)));
    const float speed = lead->GetMoveHelper()->GetMoveSpeed();
    for (int i = 0; i < 2; ++i) {
        const stage::Vec3 slot = stage::ToVec3(*action->GetFormationController()->GetFormationPosition(i));
        EXPECT_NEAR(glm::dot(slot - leadAt, forward), -25, 0.1);
        EXPECT_NEAR(std::abs(glm::dot(slot - leadAt, right)), 35, 0.1);
        const stage::Vec3 wingman =
            action->GetSubUnits()[static_cast<std::size_t>(i)]->GetTransform().Position();
        // A wingman may trail its slot by about one second of flight: at speed 50 the limit is 52.
        EXPECT_LT(glm::length(wingman - slot), speed + 2) << "wingman " << i;
    }

    // Over the target as the countdown runs out: the bombs are let go at rest and burst.
    const float healthBefore = target->GetDestructibleHelper()->GetHealth();
    ASSERT_TRUE(TickUntil([&] { return action->AttackedTarget(); }, 60 * 8));
    EXPECT_LT(Flat(lead->GetTransform().Position(), stage::ToVec3(aim)), 1);
    // about when the countdown runs out (and starts over)
    const float left = action->GetTimeRemaining();
    // The countdown may be just short of its end or just restarted. Taking the smaller distance
    // accepts both: 0.2 left gives 0.2, and 13.8 left gives 0.2 as well.
    EXPECT_LT(std::min(left, 14 - left), 0.5f) << left;
    ASSERT_TRUE(TickUntil([&] { return Count<helpers::BombProjectile>() > 0; }, 60 * 2));
    helpers::BombProjectile* bomb = stage.FindObjectsOfType<helpers::BombProjectile>().front();
    EXPECT_EQ(bomb->GetLaunchVelocity(), (Vector3{0, 0, 0}));
    EXPECT_LT(Flat(bomb->GetTransform().Position(), stage::ToVec3(aim)), 1.5);
    ASSERT_TRUE(TickUntil([&] { return Count<helpers::BombProjectile>() == 0; }, 60 * 8));
    // No bomb is alive any more, so these rely on the peaks: at least two bombs were in the air in
    // the same frame.
    EXPECT_GE(bombsSeen, 2);
    EXPECT_GE(blastsSeen, 1);
    // The handle is empty if the unit was destroyed, which counts as a hit just as lower health
    // does.
    EXPECT_TRUE(!target || target->GetDestructibleHelper()->GetHealth() < healthBefore);

    // On to the exit, where all three are removed and the countdown starts over.
    ASSERT_TRUE(TickUntil([&] { return !action->IsFlyOverRunning(); }, 60 * 30));
    // The units leave the stage a frame after the run ends, so they are counted after one more
    // tick.
    Tick();
    EXPECT_EQ(Bombers(), 0);
    EXPECT_GE(timerEnds, 1);
    // The full 14 shows that the flight out takes nothing off the next countdown.
    EXPECT_NEAR(action->GetTimeRemaining(), 14, 0.05);

    // Two more fly-overs: the first loses its target on the way and ends at once; the
    // second loses its lead under fire while its bombs fall, and they go up in the air.
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_TRUE(TickUntil([&] { return action->IsFlyOverRunning(); }, 60 * 6));
        if (cycle == 0) {
            // One second into a ten-second approach, so the target is lost well before any bomb is
            // due.
            Tick(60);
            auto aimed = action->GetCurrentTarget();
            ASSERT_TRUE(aimed);
            aimed->GetDestructibleHelper()->ApplyDamage(1000);
            Tick(3);
            EXPECT_FALSE(action->IsFlyOverRunning());
            EXPECT_EQ(Bombers(), 0);
        } else {
            ASSERT_TRUE(TickUntil([&] { return Count<helpers::BombProjectile>() > 0; }, 60 * 12));
            action->GetLeadUnit()->GetDestructibleHelper()->ApplyDamage(1000);
            // The wingmen must go along with their lead, and two frames later the bombs too,
            // without waiting to reach the ground.
            ASSERT_TRUE(TickUntil([&] { return Bombers() == 0; }, 60 * 3));
            Tick(2);
            EXPECT_EQ(Count<helpers::BombProjectile>(), 0);
        }
        // Returns at once in the first cycle, whose run is already over; in the second it waits
        // for the action to finish.
        ASSERT_TRUE(TickUntil([&] { return !action->IsFlyOverRunning(); }, 60 * 30));
    }
    // Three seconds let the last blasts fade and still fall inside the 4 seconds before the next
    // run.
    Tick(60 * 3);
    EXPECT_EQ(Bombers(), 0);
    EXPECT_EQ(Count<helpers::BombProjectile>(), 0);
    EXPECT_EQ(Count<helpers::DetonationEffectHelper>(), 0);
    // After three runs there is still a single formation helper, so runs do not pile them up on
    // the object.
    EXPECT_EQ(action->Owner().GetComponents<helpers::VFormationHelper>().size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << shipped_arena::Joined(stage.Log().Errors());
}

TEST_F(BomberFlyOverTest, WithNoTargetInRangeTheLeadComesAndGoesInOneFrame) {
    scenery->Owner().SetActive(false);
    // Targets are looked for around the action's own position, so moving it far off the board
    // leaves none in range. The move comes before the restart so that the whole countdown runs
    // from there.
    action->GetTransform().SetPosition({1000, 0, 1000});
    Restart(14, 10);
    // The timer ends at about 4 seconds, when the run would have begun, because the action gives
    // up at once. No target is announced and the countdown is already full again.
    ASSERT_TRUE(TickUntil([&] { return timerEnds > 0; }, 60 * 5));
    EXPECT_FALSE(action->IsFlyOverRunning());
    EXPECT_EQ(targetSets, 0);
    EXPECT_NEAR(action->GetTimeRemaining(), 14, 0.05);
    Tick();
    EXPECT_EQ(Bombers(), 0);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << shipped_arena::Joined(stage.Log().Errors());
}

TEST_F(BomberFlyOverTest, TheSceneryFlightCrossesTheNorthEdgeAndBombsBeyondTheBoard) {
    // With the action off, each bomber and bomb counted here belongs to the scenery flight.
    action->Owner().SetActive(false);
    const std::map<int, float> healths = Healths();
    // The scenery countdown is 40 seconds, as checked near the end, plus one second of slack.
    ASSERT_TRUE(TickUntil([&] { return scenery->FlyOverStarted(); }, 60 * 41));
    Tick();
    helpers::UnitHelper* lead = scenery->GetLeadUnit().Get();
    ASSERT_TRUE(lead);
    ASSERT_EQ(scenery->GetFormationUnits().size(), 2u);
    Tick(60);
    // An offset of 50 on each of two axes gives a distance of about 70.7. Both wingmen must have
    // settled there within a second.
    for (const auto& wingman : scenery->GetFormationUnits())
        EXPECT_NEAR(glm::length(wingman->GetTransform().Position() - lead->GetTransform().Position()),
                    std::sqrt(2.0f) * 50, 0.5);

    ASSERT_TRUE(TickUntil([&] { return Count<helpers::BombProjectile>() > 0; }, 60 * 30));
    const stage::Vec3 target = scenery->targetPoint->GetTransform().Position();
    EXPECT_LT(Flat(lead->GetTransform().Position(), target), 1);
    helpers::BombProjectile* bomb = stage.FindObjectsOfType<helpers::BombProjectile>().front();
    EXPECT_NEAR(bomb->GetLaunchVelocity()[0], scenery->speed, 1e-3);  // thrown along the helper's facing
    ASSERT_TRUE(TickUntil([&] { return Count<helpers::BombProjectile>() == 0; }, 60 * 8));
    // The peak since SetUp: there was a blast, but no two at the same time.
    EXPECT_EQ(blastsSeen, 1);
    // The same units with exactly the same health, so the bombs touched nothing on the board.
    EXPECT_EQ(Healths(), healths);

    ASSERT_TRUE(TickUntil([&] { return !scenery->FlyOverStarted(); }, 60 * 30));
    Tick();
    EXPECT_EQ(Bombers(), 0);
    EXPECT_NEAR(scenery->GetCurrentTime(), 40, 0.05);
    // A second start shows that the flight repeats after its countdown is reset.
    ASSERT_TRUE(TickUntil([&] { return scenery->FlyOverStarted(); }, 60 * 41));
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << shipped_arena::Joined(stage.Log().Errors());
}

}  // namespace
