/*
 * Pins down the rules for where a new unit is deployed: which base comes first, which of the
 * places round its capture circle is vacant, and how far from the centre the unit finally appears.
 * The base order and the final point are checked with plain numbers. The checks on places use a
 * fixture that builds mock units and keeps them alive, because the rules receive only references
 * to them.
 */
#include "core/ai/deploy_unit_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../unit/unit_mocks.h"

namespace varnholt::kestrane::core {
namespace {

using ::testing::NiceMock;
using ::testing::Return;
using testing_support::MockMove;
using testing_support::MockUnit;

TEST(DeployUnitRules, TheBaseThatNeedsAUnitMostComesFirst) {
    struct Case {
        const char* what;
        int ownX, enemyX, ownY, enemyY;
        int expected;  // sign: negative when x comes first
    };
    // Ratios are own units over enemy units. In the third row x has 6 / 5 = 1.2 and y has 4 / 1 =
    // 4, yet y comes first because both are above 1 and 4 own units are fewer than 6.
    const Case cases[] = {
        {"ratio 2 after ratio 0.5", 2, 1, 1, 2, 1},
        {"no enemies near either: fewer own units first", 3, 0, 1, 0, 1},
        {"both above 1: fewer own units first, though x's ratio is lower", 6, 5, 4, 1, 1},
        {"equal ratios of 1: fewer own units first", 1, 1, 2, 2, -1},
        {"nobody near counts as lowest against an outnumbered base", 0, 0, 1, 2, -1},
        {"nobody near against a safe base: fewer own units first", 0, 0, 2, 0, -1},
        {"nobody near either", 0, 0, 0, 0, 0},
        {"outnumbered before even", 1, 3, 2, 2, -1},
    };
    for (const Case& c : cases) {
        const int order = DeployUnitRules::CompareBasesToDeploy(c.ownX, c.enemyX, c.ownY, c.enemyY);
        // Reduces the result to -1, 0 or 1, since only its sign is promised. The swapped call must
        // give the opposite sign, which sorting with this comparison relies on.
        EXPECT_EQ((order > 0) - (order < 0), c.expected) << c.what;
        const int reverse = DeployUnitRules::CompareBasesToDeploy(c.ownY, c.enemyY, c.ownX, c.enemyX);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected) << c.what << ", swapped";
    }
}

class DeployUnitRulesSpawn : public ::testing::Test {
protected:
    /// A valid unit with a move range of 8 (it blocks places within 2) standing at xyz.
    base::Ref<IUnitHelper> UnitAt(const Vector3& xyz, bool valid = true) {
        auto move = std::make_unique<NiceMock<MockMove>>();
        ON_CALL(*move, GetRange()).WillByDefault(Return(8.0f));
        auto unit = std::make_unique<NiceMock<MockUnit>>();
        ON_CALL(*unit, Validate()).WillByDefault(Return(valid));
        ON_CALL(*unit, GetPosition()).WillByDefault(Return(xyz));
        ON_CALL(*unit, GetMoveHelper()).WillByDefault(Return(base::Ref<IUnitMoveHelper>(move.get())));
        // Taken before the pointer is moved into the list; the unit itself does not move, so the
        // reference stays valid.
        base::Ref<IUnitHelper> ref(unit.get());
        moves_.push_back(std::move(move));
        units_.push_back(std::move(unit));
        return ref;
    }

    Vector3 Place(int index) { return DeployUnitRules::GetSpawnPlace(base_, 4, index); }

    const Vector3 base_{10, 1, 20};

private:
    // The units hand out references to these, so both must live as long as the test.
    std::vector<std::unique_ptr<MockMove>> moves_;
    std::vector<std::unique_ptr<MockUnit>> units_;
};

// Places are 60 degrees apart, starting along x. With radius 4, index 1 lies at 10 + 4 x 0.5 = 12
// and 20 + 4 x 0.866 = 23.46; the height is that of the base.
TEST_F(DeployUnitRulesSpawn, PlacesGoRoundTheCaptureCircle) {
    const Vector3 first = Place(0);
    EXPECT_FLOAT_EQ(first[0], 14);
    EXPECT_FLOAT_EQ(first[1], 1);
    EXPECT_FLOAT_EQ(first[2], 20);
    const Vector3 second = Place(1);
    EXPECT_NEAR(second[0], 12, 1e-5f);
    EXPECT_NEAR(second[2], 20 + 4 * std::sqrt(3.0f) / 2, 1e-5f);
}

TEST_F(DeployUnitRulesSpawn, TheFirstFreePlaceOrTheLastWhenAllAreTaken) {
    const Vector3 zero = Place(0);
    // 1.5 away is within the blocking distance of 2. Neighbouring places are 4 apart, and this
    // unit is about 4.9 from place 1, so it blocks place 0 only.
    const Vector3 nearZero{zero[0] + 1.5f, zero[1], zero[2]};
    std::vector<base::Ref<IUnitHelper>> units{UnitAt(nearZero)};
    EXPECT_EQ(DeployUnitRules::GetUnitCountAtSpawnXYZ(zero, units), 1);
    EXPECT_EQ(DeployUnitRules::GetVacantSpawnPlace(base_, 4, units), Place(1))
        << "a unit on the 0-degree place";

    // A unit out of reach of its quarter range, and one that is no longer valid, leave
    // the place free.
    const std::vector<base::Ref<IUnitHelper>> notBlocking{UnitAt({zero[0] + 2.5f, zero[1], zero[2]}),
                                                          UnitAt(zero, false)};
    EXPECT_EQ(DeployUnitRules::GetUnitCountAtSpawnXYZ(zero, notBlocking), 0);
    EXPECT_EQ(DeployUnitRules::GetVacantSpawnPlace(base_, 4, notBlocking), zero);

    // Starts at 1 because the list already holds the unit that blocks place 0.
    for (int i = 1; i < DeployUnitRules::kSpawnPlaces; ++i)
        units.push_back(UnitAt(Place(i)));
    EXPECT_EQ(DeployUnitRules::GetVacantSpawnPlace(base_, 4, units), Place(5)) << "all six taken";
}

// The results with a direction fit 0.7 times the smaller of the path length and 0.9 of the radius:
// a length of 4 is cut to 3.6 and gives 2.52, while a length of 2 stays and gives 1.4.
TEST(DeployUnitRules, TheSpawnPointStaysInsideTheCircleAndFallsBackToTheCentre) {
    const Vector3 center{0, 0, 0};
    // Open ground: the way reaches the place 4 away; 0.7 x 0.9 x 4 = 2.52.
    Vector3 point = DeployUnitRules::GetSpawnPointOnWay(center, {4, 0, 0}, 4, 4);
    EXPECT_NEAR(point[0], 0.63f * 4, 1e-5f);
    // Stopped after 2 of the 4: 0.7 of the walkable 2.
    point = DeployUnitRules::GetSpawnPointOnWay(center, {0, 0, 2}, 2, 4);
    EXPECT_NEAR(point[2], 1.4f, 1e-5f);
    // No path to the walkable end: 0.9 of the distance stands in.
    point = DeployUnitRules::GetSpawnPointOnWay(center, {4, 0, 0}, std::numeric_limits<float>::max(), 4);
    EXPECT_NEAR(point[0], 2.52f, 1e-5f);
    // Blocked at the centre: no direction, so the centre itself, never a NaN.
    point = DeployUnitRules::GetSpawnPointOnWay({3, 1, 3}, {3, 1, 3}, 0, 4);
    EXPECT_EQ(point, (Vector3{3, 1, 3}));
}

}  // namespace
}  // namespace varnholt::kestrane::core
