/*
 * Follows an obstacle's health through damage, healing and destruction, with a mock owner that
 * receives the reports. Health starts at 100, each change is reported as the new value and the
 * signed difference, and reaching 0 asks the owner to destruct once. The strict mock fails on a
 * call that no expectation covers, so silence is tested as well.
 */
#include "core/obstacles/obstacle_health_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace varnholt::kestrane::core {
namespace {

using ::testing::_;
using ::testing::FloatEq;

class MockDestructible : public base::Trackable, public IDestructibleHelper {
public:
    MOCK_METHOD(int, GetInstanceId, (), (override));
    MOCK_METHOD(float, GetHealth, (), (override));
    MOCK_METHOD(float, GetResistivity, (), (override));
    MOCK_METHOD(void, ApplyDamage, (float), (override));
    MOCK_METHOD(void, AddHealth, (float), (override));
    MOCK_METHOD(void, ResetHealth, (), (override));
    MOCK_METHOD(bool, HealthDepleted, (), (override));
    MOCK_METHOD(void, HandleHealthChanged, (float, float), (override));
    MOCK_METHOD(void, HandleDestroy, (), (override));
    MOCK_METHOD(void, HandleDoDestruct, (), (override));
    MOCK_METHOD(Vector3, GetPosition, (), (override));
    MOCK_METHOD(HealthChangedEventHandler&, OnHealthChanged, (), (override));
    MOCK_METHOD(DestructEventHandler&, OnDestruct, (), (override));
};

TEST(ObstacleHealthController, ResistivityTakesItsShareAndTheLastHitDestroysOnce) {
    ::testing::StrictMock<MockDestructible> owner;
    ObstacleHealthController health;
    health.SetDestructibleHelper(&owner);

    // Resistivity 0.5 absorbs half of the hit: 100 - 40 * 0.5 = 80.
    EXPECT_CALL(owner, HandleHealthChanged(FloatEq(80), FloatEq(-20)));
    health.ApplyDamage(40, 0.5f);
    EXPECT_FLOAT_EQ(health.GetHealth(), 80);

    // 140 * 0.5 = 70 takes 80 down to 10.
    EXPECT_CALL(owner, HandleHealthChanged(FloatEq(10), _));
    health.ApplyDamage(140, 0.5f);

    // 10 left: a hit for 40 leaves 0, not -10, and destroys it.
    {
        ::testing::InSequence order;
        // The reported change is what was really lost, -10, and not the -40 asked for. The
        // sequence requires the owner to hear of health 0 before it is told to destruct.
        EXPECT_CALL(owner, HandleHealthChanged(FloatEq(0), FloatEq(-10)));
        EXPECT_CALL(owner, HandleDoDestruct()).Times(1);
    }
    health.ApplyDamage(40, 0);
    EXPECT_TRUE(health.HealthDepleted());

    // Destroyed: further hits, healing and a second destroy change nothing.
    health.ApplyDamage(40, 0);
    // The expectations above are used up by now, so one more report or destruct call to the owner
    // would fail the test.
    health.AddHealth(50);
    health.HandleDestroy();
    EXPECT_FLOAT_EQ(health.GetHealth(), 0);
}

TEST(ObstacleHealthController, RefusesDamageThatIsNoDamage) {
    ::testing::StrictMock<MockDestructible> owner;
    ObstacleHealthController health;
    health.SetDestructibleHelper(&owner);
    // A NaN that got through would make the health NaN, and no later comparison with 0 would then
    // find it depleted.
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        health.ApplyDamage(bad, 0);
    EXPECT_FLOAT_EQ(health.GetHealth(), 100);
}

TEST(ObstacleHealthController, HealsNoHigherThanItsStartHealth) {
    ObstacleHealthController health;
    // No owner is set, so both calls must work without one. 100 - 30 + 50 would be 120, and the
    // cap brings it to 100.
    health.ApplyDamage(30, 0);
    health.AddHealth(50);
    EXPECT_FLOAT_EQ(health.GetHealth(), 100);
}

}  // namespace
}  // namespace varnholt::kestrane::core
