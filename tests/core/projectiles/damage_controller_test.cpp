/*
 * Checks two damage models, one that weakens with the distance a projectile has flown and one that
 * weakens with the distance from a blast. In the ranged model Update reads the flown distance from
 * the projectile and ends it past the range, and GetDamage works from the distance last read. The
 * area model picks the units it hits by position but measures their damage at the target point.
 * The fakes record damage, throws and destruction for the checks.
 */
#include "core/projectiles/damage_controller.h"

#include <gtest/gtest.h>

#include "projectile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using namespace projectile_fakes;
using testing::NiceMock;
using testing::Return;

TEST(RangedDamage, FullDamageNearThenFallsWithTheSquareOfTheDistance) {
    base::Random random(7);
    FakeProjectile projectile;
    core::RangedDamageController model(random);
    model.SetProjectileHelper(projectile);
    model.Init({0, 0, 0}, 20, 40);
    EXPECT_FLOAT_EQ(model.GetDamage(), 20);  // nothing flown yet

    // At 10 of a range of 40 the damage is still full. The loop repeats the draw to show that no
    // random spread applies yet.
    projectile.moveDistance = 10;
    model.Update(1 / 60.f);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(model.GetDamage(), 20);
    }
    projectile.moveDistance = 40;
    model.Update(1 / 60.f);
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 200; ++i) {
        const float damage = model.GetDamage();
        lowest = std::min(lowest, damage);
        highest = std::max(highest, damage);
    }
    // The bounds are 6.4 less a fifth and 6.4 plus a fifth, so each of the 200 draws must stay
    // within that spread.
    EXPECT_GE(lowest, 5.12f);
    EXPECT_LE(highest, 7.68f);
    EXPECT_LT(lowest, highest);  // drawn anew each time
    // 40 flown equals the range and does not yet end the projectile. The next test goes to 40.01,
    // which does.
    EXPECT_EQ(projectile.destroyed, 0);
}

TEST(RangedDamage, EndsTheProjectilePastTheRangeAndInitResets) {
    base::Random random;
    FakeProjectile projectile;
    core::RangedDamageController model(random);
    model.SetProjectileHelper(projectile);
    model.Init({1, 2, 3}, 20, 40);
    projectile.moveDistance = 40.01f;
    model.Update(1 / 60.f);
    EXPECT_EQ(projectile.destroyed, 1);

    model.Init({0, 0, 0}, 20, 40);  // a pooled bullet fired again
    // Without the reset the 40.01 of the last flight would carry over and weaken the new shot from
    // its start.
    EXPECT_FLOAT_EQ(model.moveDistance, 0);
    EXPECT_FLOAT_EQ(model.GetDamage(), 20);
}

struct AreaCase {
    float distance;
    float expected;
};

class AreaDamageAtDistance : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaDamageAtDistance, BaseSquaredOverDistanceSquared) {
    core::AreaOfEffectDamageController model;
    model.Init(10);
    PlacedUnit unit;
    // Only the target point moves with the parameter. A model that measured from the unit's
    // position would give the same damage for each row of the table.
    unit.targetPoint = {GetParam().distance, 0, 0};
    // With base 10, a distance of 2 gives 100 / 4 = 25 and 0.5 gives 100 / 0.25 = 400. Anything
    // closer is held at 0.5, so 0.1 and 0 also give 400, and 10.01 lies outside the radius.
    EXPECT_FLOAT_EQ(model.GetAreaOfEffectDamageAtXYZ(unit, 10, {0, 0, 0}), GetParam().expected);
}

// At 0 the closest distance counts: a blast on the target point stays finite.
INSTANTIATE_TEST_SUITE_P(Table, AreaDamageAtDistance,
                         testing::Values(AreaCase{2, 25}, AreaCase{10, 1}, AreaCase{0.5f, 400},
                                         AreaCase{0, 400}, AreaCase{0.1f, 400}, AreaCase{10.01f, 0}));

TEST(AreaDamage, NoTargetableTakesNothing) {
    core::AreaOfEffectDamageController model;
    model.Init(10);
    EXPECT_FLOAT_EQ(model.GetAreaOfEffectDamageAtXYZ(nullptr, 10, {}), 0);
}

TEST(AreaDamage, BlastHitsUnitsByPositionDamagesByTargetPointAndSkipsTheDepleted) {
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    PlacedUnit attacker, near, thrownOnly, outside, invalid;
    attacker.position = attacker.targetPoint = {1, 0, 0};
    near.position = near.targetPoint = {2, 0, 0};
    thrownOnly.position = {9, 0, 0};
    thrownOnly.targetPoint = {11, 0, 0};  // inside by position, outside by aim point
    outside.position = outside.targetPoint = {10.5f, 0, 0};
    invalid.position = invalid.targetPoint = {1, 0, 0};
    // Stands on the same spot as the attacker, so only this flag can be the reason it is left
    // alone.
    invalid.valid = false;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(
            Return(std::vector<base::Ref<core::IUnitHelper>>{attacker, near, thrownOnly, outside, invalid}));

    TargetableObstacle crate;
    crate.position = {0, 0, 5};
    TargetableObstacle wreck;
    wreck.health = 0;
    FakeObstacle plain;  // not a targetable

    core::AreaOfEffectDamageController model;
    model.Init(10);
    model.SetTeamsHelper(teams);
    // Expected by distance: attacker 100 / 1 = 100, near 100 / 4 = 25 and crate 100 / 25 = 4.
    model.ApplyAoEDamage(attacker, 10, {0, 0, 0}, {crate, wreck, plain});

    ASSERT_EQ(attacker.damage.size(), 1u);  // its own blast hurts it too
    EXPECT_EQ(attacker.damage[0].first, &attacker);
    EXPECT_FLOAT_EQ(attacker.damage[0].second, 100);
    ASSERT_EQ(near.damage.size(), 1u);
    EXPECT_FLOAT_EQ(near.damage[0].second, 25);
    EXPECT_EQ(near.damage[0].first, &attacker);
    ASSERT_EQ(thrownOnly.damage.size(), 1u);
    // Position 9 is inside the radius, so the unit is hit and thrown, but its target point at 11
    // makes the amount 0. The damage call is still made.
    EXPECT_FLOAT_EQ(thrownOnly.damage[0].second, 0);
    EXPECT_EQ(thrownOnly.thrown, 1);
    EXPECT_TRUE(outside.damage.empty());
    EXPECT_EQ(outside.thrown, 0);
    EXPECT_TRUE(invalid.damage.empty());
    EXPECT_EQ(invalid.thrown, 0);

    ASSERT_EQ(crate.taken.size(), 1u);
    EXPECT_FLOAT_EQ(crate.taken[0], 4);
    // The depleted wreck gets no call at all, while the plain obstacle, which is not a targetable,
    // gets one with 0.
    EXPECT_TRUE(wreck.taken.empty());
    ASSERT_EQ(plain.taken.size(), 1u);
    EXPECT_FLOAT_EQ(plain.taken[0], 0);
}

}  // namespace
