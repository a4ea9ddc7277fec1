/*
 * Checks free functions that turn positions into answers: which base lies nearest, what point,
 * heading and speed an aircraft gets, and whether a release counts as from the air. The inputs sit
 * on or just beside each limit. Only the base lookup needs mocks, and those do nothing but report
 * a fixed position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/non_player_actions/fly_over_route.h"
#include "core/non_player_actions/linked_base.h"
#include "core/unit/unit_spawn_controller.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using testing::NiceMock;
using testing::Return;

std::shared_ptr<NiceMock<battle_fakes::MockBase>> BaseAt(core::Vector3 position) {
    auto base = std::make_shared<NiceMock<battle_fakes::MockBase>>();
    ON_CALL(*base, GetPosition()).WillByDefault(Return(position));
    return base;
}

TEST(LinkedBaseTest, TheNearestBaseWithinFiftyIsLinked) {
    auto atFifty = BaseAt({50, 0, 0});
    auto beyond = BaseAt({0, 0, -50.01f});
    auto nearer = BaseAt({0, 30, 0});
    const core::Vector3 action{0, 0, 0};
    struct Case {
        std::vector<base::Ref<core::ITeamBaseHelper>> bases;
        core::ITeamBaseHelper* linked;
    };
    // The distances from the origin are 50, 50.01 and 30, so the limit itself still links. A null
    // entry is skipped and does not end the search, and an empty list gives null.
    const std::vector<Case> cases = {
        {{atFifty.get()}, atFifty.get()},
        {{beyond.get()}, nullptr},
        {{atFifty.get(), beyond.get(), nearer.get()}, nearer.get()},
        {{nullptr, beyond.get(), atFifty.get()}, atFifty.get()},
        {{}, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(core::FindLinkedBase(cases[i].bases, action).Get(), cases[i].linked) << "case " << i;
}

TEST(FlyOverRouteTest, AnAircraftKeepsItsHeightFacesItsWayAndIsTimedToArrive) {
    EXPECT_EQ(core::FlyOverPoint({5, -2, 7}, {100, 30, 0}), (core::Vector3{5, 30, 7}));
    EXPECT_EQ(core::FacingDirection({0, 10, 0}, {0, 10, 4}), (core::Vector3{0, 0, 1}));
    // Points about 0.000005 apart give no heading, where plain normalising would give {0, 0, 1}.
    EXPECT_EQ(core::FacingDirection({1, 1, 1}, {1, 1, 1.000005f}), (core::Vector3{0, 0, 0}));
    // 200 units in 10 seconds make a speed of 20. A time of 0 gives 0 instead of a division by
    // zero.
    EXPECT_FLOAT_EQ(core::SpeedToCover({0, 30, 0}, {0, 30, 200}, 10), 20);
    EXPECT_EQ(core::SpeedToCover({0, 0, 0}, {0, 0, 200}, 0), 0);
}

TEST(AirReleaseTest, ADeploymentTwoOrMoreAboveTheGroundIsReleasedFromTheAir) {
    // 3 - 1 = 2 just meets the limit, while 2.9 - 1 = 1.9 misses it.
    EXPECT_TRUE(core::IsReleasedFromAir({0, 3, 0}, {0, 1, 0}));
    EXPECT_FALSE(core::IsReleasedFromAir({0, 2.9f, 0}, {0, 1, 0}));
    EXPECT_FALSE(core::IsReleasedFromAir({0, 0, 0}, {0, 0, 0}));
}

}  // namespace
