/*
 * Checks how a team's resource grows, is capped and is reset. The controller and the fake resource
 * refer to each other: AddDelta and the value getters go to the controller, and its changes come
 * back through HandleResourceValueChanged, which logs them. Once Attach has joined them, the tests
 * raise round end, game start and game end on the mocks, whose return values decide whether the
 * team earns.
 */
#include "core/resources/resource_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/resources/i_resource_helper.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using battle_fakes::UnitStub;
using core::ResourceController;
using testing::NiceMock;
using testing::Return;

class FakeResource : public base::Trackable, public core::IResourceHelper {
public:
    explicit FakeResource(ResourceController& c) : controller(c) {}
    std::string GetResourceName() override { return "oil"; }
    void AddDelta(int delta) override { controller.Add(delta); }
    int GetValue() override { return controller.GetValue(); }
    int GetBasicReward() override { return 2; }
    int GetRoundEndReward() override { return controller.GetRoundEndReward(); }
    int GetCommandPoints() override { return controller.GetCommandPoints(); }
    void HandleResourceValueChanged(int value) override { changes.push_back(value); }
    core::ResourceValueChangedHandler& OnResourceValueChanged() override { return changed; }
    ResourceController& controller;
    core::ResourceValueChangedHandler changed;
    std::vector<int> changes;
};

// The unit and base terms add up: no units and two bases give 2 + 2. Four units have a unit term
// of 0, so those rows show the base term alone, which is 3 at both 3 and 5 bases and 4 from 6. The
// pairs 11 and 12, and 23 and 24, pin the counts at which the unit term drops.
TEST(ResourceRewardTest, FewerUnitsAndMoreBasesEarnMore) {
    struct Case {
        int units, bases, reward;
    };
    // A team without units earns as a team of one: bounded, and the most the unit
    // term gives.
    const Case cases[] = {{0, 0, 2},   {1, 0, 2},   {2, 0, 1},   {3, 1, 2},   {4, 0, 0}, {11, 0, 0},
                          {12, 0, -1}, {23, 0, -1}, {24, 0, -2}, {47, 0, -2}, {4, 1, 1}, {4, 2, 2},
                          {4, 3, 3},   {4, 5, 3},   {4, 6, 4},   {4, 10, 4},  {0, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ResourceController::RoundEndReward(c.units, c.bases, core::OilRules()), c.reward)
            << c.units << " units, " << c.bases << " bases";
}

class ResourceControllerTest : public testing::Test {
protected:
    void SetUp() override {
        team.Behave(1);
        team.active = true;
        ON_CALL(team, IsEnabled()).WillByDefault(Return(true));
        ON_CALL(team, GetBases()).WillByDefault(Return(std::vector<base::Ref<core::ITeamBaseHelper>>{&base}));
        ON_CALL(game, GetGameIsRunning()).WillByDefault(Return(true));
        // Held through unique_ptr so that the addresses in the team's list stay valid while this
        // vector grows.
        for (int i = 0; i < 3; ++i) {
            units.push_back(std::make_unique<UnitStub<base::Trackable>>());
            team.units.emplace_back(units.back().get());
        }
        controller.Attach(&resource, &turns, &team, &game);
    }
    void RoundEnd() { turns.roundEnd.Raise(core::RoundEventArgs{}); }

    // Has to be declared before resource, which binds a reference to it; members are constructed
    // in declaration order.
    ResourceController controller{core::OilRules()};
    FakeResource resource{controller};
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockGameControllerHelper> game;
    NiceMock<battle_fakes::MockTeam> team;
    NiceMock<battle_fakes::MockBase> base{1};
    std::vector<std::unique_ptr<UnitStub<base::Trackable>>> units;
};

TEST_F(ResourceControllerTest, AddingStopsAtTheCapAndHasNoFloor) {
    controller.Add(180);
    controller.Add(50);
    EXPECT_EQ(controller.GetValue(), 200);
    controller.Add(-210);
    controller.Add(-30);
    EXPECT_EQ(controller.GetValue(), -40);
    // From -40 the sum is 2147483607, which still fits an int, and is then cut to the cap.
    controller.Add(std::numeric_limits<int>::max());
    EXPECT_EQ(controller.GetValue(), 200);
    EXPECT_EQ(resource.changes, (std::vector<int>{180, 200, -10, -40, 200}));
    EXPECT_EQ(controller.GetCommandPoints(), 1000);
}

TEST_F(ResourceControllerTest, ARoundEndPaysTheBasicAndTheRoundEndReward) {
    RoundEnd();
    // Three units and one base: 2 + (1 + 1), told as two changes.
    EXPECT_EQ(resource.changes, (std::vector<int>{2, 4}));
    // 4 + 195 is 199, so the basic reward alone already meets the cap and the second payment adds
    // nothing.
    controller.Add(195);
    RoundEnd();
    EXPECT_EQ(controller.GetValue(), 200);
}

TEST_F(ResourceControllerTest, OnlyARunningGameAndAPlayingOwnTeamEarn) {
    struct Case {
        const char* what;
        bool running, enabled, active, mine;
    };
    const Case cases[] = {{"game not running", false, true, true, true},
                          {"team disabled", true, false, true, true},
                          {"team out of the game", true, true, false, true},
                          {"team of another client", true, true, true, false}};
    // A row switches off one condition and sets all four anew. The value is not reset in between,
    // so a wrong payment fails its own row and those after it.
    for (const Case& c : cases) {
        ON_CALL(game, GetGameIsRunning()).WillByDefault(Return(c.running));
        ON_CALL(team, IsEnabled()).WillByDefault(Return(c.enabled));
        team.active = c.active;
        ON_CALL(team, IsMine()).WillByDefault(Return(c.mine));
        RoundEnd();
        EXPECT_EQ(controller.GetValue(), 0) << c.what;
    }
}

TEST_F(ResourceControllerTest, AGameStartResetsAndTheEndStopsIncome) {
    controller.Add(50);
    game.started.Raise(core::GameEventArgs{});
    EXPECT_EQ(controller.GetValue(), 0);
    EXPECT_EQ(resource.changes.back(), 0);
    game.ended.Raise(core::GameEventArgs{});
    RoundEnd();
    game.started.Raise(core::GameEventArgs{});
    controller.Add(7);
    game.started.Raise(core::GameEventArgs{});
    // After the end the controller ignores both events: had the round still paid its 4, the value
    // would be 11, and had the last start still reset it, 0.
    EXPECT_EQ(controller.GetValue(), 7);
}

}  // namespace
