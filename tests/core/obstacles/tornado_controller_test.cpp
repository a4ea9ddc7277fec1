/*
 * Checks how a tornado picks a destination, moves toward it and tells which units it reaches. The
 * caller passes in the position and the time step, while the destination and heading stay in the
 * controller, so SetDestination comes before Step, and Step before GetDirection.
 */
#include "core/obstacles/tornado_controller.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnholt::kestrane::core {
namespace {

TEST(TornadoController, DrawsADestinationAtTheStartAndOnArrivalKeepingItsHeight) {
    TornadoController tornado;
    EXPECT_TRUE(tornado.NeedsDestination({5, 2, 5})) << "no destination yet";
    // Drawing at the ends of the clamps: both are reachable.
    const Vector3 low = tornado.DrawDestination({5, 2, 5}, [](float lo, float) { return lo; });
    // The lambda takes the place of a random source and returns the lower bound, so x and z land
    // on -300 while y keeps the height passed in.
    EXPECT_EQ(low, (Vector3{-300, 2, -300}));
    tornado.SetDestination({10, 2, 0});
    EXPECT_FALSE(tornado.NeedsDestination({5, 2, 0}));
    // 10 - 9.2 leaves 0.8 to go.
    EXPECT_TRUE(tornado.NeedsDestination({9.2f, 2, 0})) << "within 1 counts as arrived";
}

TEST(TornadoController, StepsTowardItsDestinationAtItsSpeedAndStopsOnIt) {
    TornadoController tornado;
    tornado.SetDestination({0, 0, 10});
    const Vector3 step = tornado.Step({0, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(step[2], 0.5f);  // 1 a second
    EXPECT_FLOAT_EQ(tornado.GetDirection()[2], 1);
    EXPECT_EQ(tornado.FlingTorque(), (Vector3{0, 20, 0}));
    EXPECT_EQ(tornado.FlingForce(), (Vector3{0, 20, 0}));
    // The offset to the destination has length 0 here, and normalising it would give NaN.
    EXPECT_EQ(tornado.Step({0, 0, 10}, 0.5f), (Vector3{0, 0, 0})) << "no heading on the spot";
}

TEST(TornadoController, OnlyDestinationsInsideTheClampsCouldHaveBeenDrawn) {
    TornadoController tornado;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits themselves are allowed, and the height 7 has no part in them. A NaN height is
    // refused all the same.
    EXPECT_TRUE(tornado.IsDrawable({300, 7, -300}));
    EXPECT_FALSE(tornado.IsDrawable({301, 0, 0}));
    EXPECT_FALSE(tornado.IsDrawable({0, 0, -300.5f}));
    EXPECT_FALSE(tornado.IsDrawable({0, nan, 0}));
}

TEST(TornadoController, ReachesUnitsWithinItsDistance) {
    TornadoController tornado;
    // 6 and 8 make a distance of exactly 10, which still counts. With 8.1 it is about 10.08.
    EXPECT_TRUE(tornado.InReach({0, 0, 0}, {6, 0, 8}));
    EXPECT_FALSE(tornado.InReach({0, 0, 0}, {6, 0, 8.1f}));
}

}  // namespace
}  // namespace varnholt::kestrane::core
