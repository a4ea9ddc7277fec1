#include "core/morale/team_morale_meter_controller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using varnholt::kestrane::core::TeamMoraleMeterController;

TEST(Morale, TheTeamOnTurnDrainsAndTheOthersShareItsLoss) {
    struct Case {
        int team, active, teams;
        float expected;  // per second
    };
    const Case cases[] = {
        {0, 0, 2, -2},       {1, 0, 2, 2},                  // two teams: all of it to the other
        {0, 0, 3, -2},       {2, 0, 3, 1},                  // three: shared
        {3, 1, 4, 2.0f / 3}, {0, -1, 3, 0}, {1, -1, 3, 0},  // no team on turn: nothing flows
        {0, 0, 1, 0},                                       // a team alone has nobody to lose to
    };
    for (const Case& c : cases) {
        const float delta = TeamMoraleMeterController::FrameDelta(c.team, c.active, c.teams, 0.5f);
        EXPECT_TRUE(std::isfinite(delta));
        EXPECT_FLOAT_EQ(delta, c.expected * 0.5f) << c.team << " " << c.active << " " << c.teams;
    }
    EXPECT_FLOAT_EQ(TeamMoraleMeterController::ShareOfLeaver(60, 2), 30);
    EXPECT_EQ(TeamMoraleMeterController::ShareOfLeaver(60, 0), 0);

    TeamMoraleMeterController meter;
    meter.AddTeamMorale(25);  // no cap
    EXPECT_EQ(meter.GetTeamMorale(), 125);
    meter.Deactivate();
    EXPECT_EQ(meter.GetTeamMorale(), 0);
}

}  // namespace
