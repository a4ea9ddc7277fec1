/*
 * Exercises the health rules of destructible things, the end-of-round healing of units and the
 * marker that shows a unit's health. A mock holder takes the controller's callbacks, and where a
 * test needs destruction to take effect the mock hands HandleDestroy back to the controller,
 * closing the loop a real holder would close. Health starts at 100, and changes are reported as
 * the new value with a signed difference. The view test feeds health events by hand and steps the
 * animation with fixed time slices, so its sizes can be worked out exactly.
 */
#include "core/destruction/destructible_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/combat_mocks.h"
#include "core/destruction/health_view_controller.h"
#include "core/destruction/unit_destruct_controller.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::DestructibleController;
using core::testing_support::MockDestructible;
using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

// Resistivity 0.2 lets four fifths of a hit through, so 50 damage takes 40 and leaves 60. The 500
// hit is cut to what is left: the report says -60, not -400.
TEST(Destructible, DamageTakesTheResistedShareAndDestroysOnceAtZero) {
    NiceMock<MockDestructible> holder;
    ON_CALL(holder, GetResistivity()).WillByDefault(Return(0.2f));
    DestructibleController health;
    health.ApplyDamage(50);  // no holder yet: nothing
    EXPECT_EQ(health.GetHealth(), 100);
    health.SetDestructibleHelper(holder);

    EXPECT_CALL(holder, HandleHealthChanged(60, -40));
    health.ApplyDamage(50);
    {
        InSequence order;  // destroyed before anyone hears of the change
        // The controller asks the holder to destroy, and the holder calls back into it. Without
        // this callback the mock would swallow the request and IsDestroyed below would have
        // nothing to set it.
        EXPECT_CALL(holder, HandleDestroy()).WillOnce([&] { health.HandleDestroy(); });
        EXPECT_CALL(holder, HandleDoDestruct());
        EXPECT_CALL(holder, HandleHealthChanged(0, -60));
    }
    health.ApplyDamage(500);
    EXPECT_EQ(health.GetHealth(), 0);
    EXPECT_TRUE(health.IsDestroyed());
    EXPECT_TRUE(health.HealthDepleted());
    health.ApplyDamage(10);  // depleted: ignored
    ::testing::Mock::VerifyAndClearExpectations(&holder);

    // The destroyed state outlives the reset, which is why draining the health to 0 a second time
    // must not ask for destruction again.
    EXPECT_CALL(holder, HandleDestroy()).Times(0);  // reset restores the number only
    EXPECT_CALL(holder, HandleHealthChanged(100, 100));
    health.ResetHealth();
    EXPECT_CALL(holder, HandleHealthChanged(20, -80));
    health.SubstractHealth(80);
    EXPECT_CALL(holder, HandleHealthChanged(0, -20));
    // Only 20 is left, so the report carries -20 rather than the 30 requested.
    health.SubstractHealth(30);
    EXPECT_TRUE(health.IsDestroyed());
}

// Health goes 100, 70, then 100 again, yet the report says 50 although only 30 fitted. Losses are
// reported as applied and heals as requested, so a listener must not add up the differences to
// follow the health.
TEST(Destructible, HealingStopsAtTheCeilingButReportsTheAmountAsked) {
    NiceMock<MockDestructible> holder;
    DestructibleController health;
    health.SetDestructibleHelper(holder);
    health.SubstractHealth(30);
    EXPECT_CALL(holder, HandleHealthChanged(100, 50));
    health.AddHealth(50);
}

TEST(UnitDestruct, HealsAQuarterOfTheMissingHealthAtEachRoundEndOnTheOwnersClient) {
    struct Case {
        float health;
        bool mine;
        bool destroyed;
        // The amount passed to the holder's AddHealth: at 60 health 40 is missing, and a quarter
        // of that is 10.
        float expectedHeal;  // < 0: no heal asked
    };
    const Case cases[] = {
        {60, true, false, 10},   // 60 heals to 70
        {100, true, false, 0},   // full: asks for 0
        {60, false, false, -1},  // another client's unit: its owner heals it
        {0, true, true, -1},     // destroyed
    };
    for (const Case& c : cases) {
        NiceMock<MockDestructible> holder;
        NiceMock<battle_fakes::MockTurnControllerHelper> turns;
        core::UnitDestructController health;
        health.SetDestructibleHelper(holder);
        // The round-end handler hangs on this helper. Setting the same one twice must not
        // subscribe twice, or the single expected AddHealth call would be exceeded.
        health.SetTurnControllerHelper(turns);
        health.SetTurnControllerHelper(turns);  // re-enabled: still one heal a round
        ON_CALL(holder, IsMine()).WillByDefault(Return(c.mine));
        ON_CALL(holder, HandleDestroy()).WillByDefault([&] { health.HandleDestroy(); });
        // Brings the fresh controller from 100 down to the case's health. For 0 this also runs the
        // destruction through the holder before the round ends.
        health.SubstractHealth(100 - c.health);
        if (c.expectedHeal >= 0)
            EXPECT_CALL(holder, AddHealth(c.expectedHeal)).WillOnce([&](float v) { health.AddHealth(v); });
        else
            EXPECT_CALL(holder, AddHealth(_)).Times(0);
        turns.roundEnd.Raise(core::RoundEventArgs{1});
        EXPECT_FLOAT_EQ(health.GetHealth(), c.health + std::max(c.expectedHeal, 0.0f)) << c.health;
    }
}

// The marker's full size is 2, so health 25 gives 2 x 0.25 = 0.5 on each axis. The size follows
// the value carried by the event, since GetHealth keeps answering 100 throughout.
TEST(HealthView, RestsAtTheHealthSizeAndShrinksInTurn) {
    NiceMock<MockDestructible> unit;
    NiceMock<core::testing_support::MockHealthView> marker;
    core::Vector3 current{2, 2, 2};
    // Scale is read back from what was last set, so the animation steps build on one another as
    // they would on a real object.
    ON_CALL(marker, GetCurrentScale()).WillByDefault([&] { return current; });
    ON_CALL(marker, SetScale(_)).WillByDefault([&](const core::Vector3& s) { current = s; });
    ON_CALL(unit, GetHealth()).WillByDefault(Return(100.0f));

    core::HealthViewController view;
    view.SetHealthViewHelper(marker);
    view.SetUnitDestructHelper(unit);
    view.Init({2, 2, 2});
    unit.onHealthChanged.Raise(25);
    EXPECT_EQ(current, (core::Vector3{2, 2, 2}));  // shows at the next phase change

    view.Update(0.75f);  // rest over: shrinks, then expands to the health size
    EXPECT_EQ(view.GetAnimationId(), core::StaminaAnimationId::Expand);
    // The axes shrink by different amounts: from 2, the first loses 0.1 and the third 0.4.
    EXPECT_FLOAT_EQ(current[0], 1.9f);
    EXPECT_FLOAT_EQ(current[2], 1.6f);
    view.Update(0.25f);
    EXPECT_EQ(view.GetAnimationId(), core::StaminaAnimationId::Contract);
    EXPECT_EQ(current, (core::Vector3{0.5f, 0.5f, 0.5f}));

    unit.onHealthChanged.Raise(0);
    view.Update(0.75f);
    view.Update(0.25f);
    // At zero health the marker keeps a tiny size of 0.01 instead of collapsing to 0.
    EXPECT_EQ(current, (core::Vector3{0.01f, 0.01f, 0.01f}));
}

}  // namespace
