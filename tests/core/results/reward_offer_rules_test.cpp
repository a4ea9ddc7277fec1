// Who the in-game video offers may help: short resources, hurt units, units that stand
// alone, and where a dropped unit lands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/results/reward_offer_rules.h"
#include "core/results/video_reward_controller.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::RewardOfferRules;

/// A unit with a place, a health and a weapon range of its own.
class PlacedUnit : public battle_fakes::UnitStub<base::Trackable> {
public:
    class Health : public profile_fakes::HealthStub {
    public:
        float GetHealth() override { return value; }
        float value = 100;
    };
    class Weapon : public profile_fakes::CombatStub {
    public:
        float GetRange() override { return range; }
        float range = 5;
    };
    PlacedUnit(int id, core::Vector3 at, float range = 5, float health = 100) : id(id), at(at) {
        weapon.range = range;
        hp.value = health;
    }
    int GetInstanceId() override { return id; }
    core::Vector3 GetPosition() override { return at; }
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return &hp; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return &weapon; }
    int id;
    core::Vector3 at;
    Health hp;
    Weapon weapon;
};

TEST(RewardOfferRules, AResourceIsShortWhenItCannotPayARiflemanAtEveryBase) {
    struct Case {
        int value, cost, bases;
        bool low;
    };
    const Case cases[] = {
        {20, 10, 2, true}, {21, 10, 2, false}, {0, 10, 0, true}, {1, 10, 0, false},
        {-3, 10, 0, true}, {0, 0, 3, true},    {4, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " of a cost " << c.cost << " at " << c.bases << " bases");
        EXPECT_EQ(RewardOfferRules::IsLowResource(c.value, c.cost, c.bases), c.low);
    }
    // By name, in the team's order; a resource the rifleman is not priced in is short
    // only when it has run out.
    profile_fakes::ResourceStub oil("oil", 20), provisions("provisions", 25), fuel("fuel", 0);
    profile_fakes::CostStub oilCost("oil", 10), provisionsCost("provisions", 12);
    const auto low =
        RewardOfferRules::LowResources({&oil, &provisions, &fuel}, {&provisionsCost, &oilCost}, 2);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low[0].Get(), &oil);
    EXPECT_EQ(low[1].Get(), &fuel);
}

TEST(RewardOfferRules, OnlyLivingUnitsAt65HealthOrLessMayBeHealed) {
    PlacedUnit hurt(1, {}, 5, 65), barely(2, {}, 5, 65.5f), gone(3, {}, 5, 10);
    gone.valid = false;
    const auto list = RewardOfferRules::HurtUnits({&hurt, &barely, &gone});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), &hurt);
}

TEST(RewardOfferRules, AUnitIsAloneBeyondTwiceTheOtherUnitsRange) {
    core::TransformationHelper transformation;
    {
        PlacedUnit a(1, {0, 0, 0}, 6), b(2, {10, 0, 0}, 5);
        // b's range 5: 10 is not less than 10, so a stands alone; a's range 6 keeps b company.
        const auto lone = RewardOfferRules::LoneUnits({&a, &b}, transformation);
        ASSERT_EQ(lone.size(), 1u);
        EXPECT_EQ(lone[0].Get(), &a);
    }
    {
        PlacedUnit a(1, {0, 0, 0}, 5), b(2, {10, 0, 0}, 6), c(3, {60, 0, 0}, 5);
        const auto lone = RewardOfferRules::LoneUnits({&a, &b, &c}, transformation);
        ASSERT_EQ(lone.size(), 2u);
        EXPECT_EQ(lone[0].Get(), &b);
        EXPECT_EQ(lone[1].Get(), &c);
    }
    {
        // A lost unit keeps no one company, and is no candidate itself.
        PlacedUnit a(1, {0, 0, 0}, 5), b(2, {1, 0, 0}, 5);
        b.valid = false;
        const auto lone = RewardOfferRules::LoneUnits({&a, &b}, transformation);
        ASSERT_EQ(lone.size(), 1u);
        EXPECT_EQ(lone[0].Get(), &a);
    }
}

TEST(RewardOfferRules, ADropLandsAtItsDistanceAndNeverOffTheArena) {
    const core::Vector3 centre{10, 0, -10};
    // In the open: the distance and the angle as drawn, the height kept.
    const core::Vector3 open = RewardOfferRules::DropPoint({0, 3, 0}, centre, 200, 20, 90);
    EXPECT_NEAR(open[0], 0, 1e-4);
    EXPECT_FLOAT_EQ(open[1], 3);
    EXPECT_NEAR(open[2], 20, 1e-4);
    // At the edge of an arena 200 across round (10, -10): held on its side, x in [-90, 110].
    for (float angle = 0; angle < 360; angle += 15) {
        const core::Vector3 p = RewardOfferRules::DropPoint({108, 0, -108}, centre, 200, 30, angle);
        EXPECT_GE(p[0], -90.0f);
        EXPECT_LE(p[0], 110.0f);
        EXPECT_GE(p[2], -110.0f);
        EXPECT_LE(p[2], 90.0f);
    }
    EXPECT_FLOAT_EQ(RewardOfferRules::DropPoint({108, 0, 0}, centre, 200, 30, 0)[0], 110);
    // An unset size counts as 200.
    EXPECT_FLOAT_EQ(RewardOfferRules::DropPoint({0, 0, 0}, {0, 0, 0}, -1, 500, 180)[0], -100);
}

}  // namespace

namespace {

class TimedView : public base::Trackable, public core::IRewardViewHelper {
public:
    void Reset() override { events.push_back("reset"); }
    void HideRewardVideoView() override { events.push_back("hide"); }
    std::vector<std::string> events;
};

TEST(VideoRewardController, AnArmedTimerResetsAndHidesItsViewOnceAtItsEnd) {
    core::VideoRewardController timer;
    TimedView view;
    timer.SetRewardViewHelper(&view);
    timer.Update(40);  // not armed: nothing
    EXPECT_TRUE(view.events.empty());
    timer.Init();
    for (int i = 0; i < 29 * 60; ++i)
        timer.Update(1.0f / 60);
    EXPECT_TRUE(view.events.empty());
    for (int i = 0; i < 2 * 60; ++i)
        timer.Update(1.0f / 60);
    EXPECT_EQ(view.events, (std::vector<std::string>{"reset", "hide"}));
    EXPECT_FALSE(timer.active);
    // Without a view it runs out all the same.
    core::UnitVideoRewardController alone;
    alone.Init();
    alone.Update(31);
    EXPECT_FALSE(alone.active);
}

}  // namespace
