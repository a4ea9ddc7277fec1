/*
 * Checks where a V formation places its followers and which units count as standing in it. The
 * fixture sets leader, spacing, maximum and focus, but positions exist only after
 * InitFormationPositions, which reads those values and has to be called again when they change.
 * The later queries match units against the positions laid out then, by straight distance or, for
 * ground units, by the path lengths set in `navigation`.
 */
#include "core/ai/v_formation_controller.h"

#include <gtest/gtest.h>

#include "core/ai/ai_logger.h"
#include "squad_fakes.h"

namespace {

using namespace squad_fakes;

class VFormation : public testing::Test {
protected:
    void SetUp() override {
        leaderUnit.instanceId = 100;  // the followers are 0: the leader is told apart by it
        formation.SetLeader(leader);
        formation.SetSpacing(3, 2);
        formation.SetFormationCountMax(3);
        formation.SetFocus({0, 0, 20});
    }
    std::vector<Vector3> Positions() {
        std::vector<Vector3> positions;
        // The first index without a position ends the list, so the positions have to be numbered
        // without gaps.
        for (int i = 0; formation.GetFormationPosition(i); ++i)
            positions.push_back(*formation.GetFormationPosition(i));
        return positions;
    }

    Navigation navigation;
    Unit leaderUnit;
    AIUnit leader{leaderUnit};
    core::VFormationController formation{navigation};
    core::AILogger logger;
};

TEST_F(VFormation, LaysItsWingsOutRowByRowTowardsTheFocusFromWhereTheLeaderStandsNow) {
    EXPECT_FALSE(formation.GetFormationPosition(0)) << "nothing is laid out before it is asked";
    formation.InitFormationPositions();
    // Column 0 on one side, column 1 on the other; each row one step further out and forward.
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{3, 0, 2}, {-3, 0, 2}, {6, 0, 4}}));
    // The smaller of the two spacings, 3 and 2.
    EXPECT_FLOAT_EQ(formation.GetMinSpacing(), 2);

    leaderUnit.position = {10, 0, 0};
    formation.SetFocus({10, 0, -20});  // now facing -z: the sides swap
    formation.SetSpacing(3, -2);       // a negative forward step trails behind the leader
    formation.InitFormationPositions();
    // Sideways 10 - 3 = 7 and 10 + 3 = 13, since facing -z swaps the sides. The step of -2 along
    // -z gives z = 2, and the second row doubles both offsets: 10 - 6 = 4 and z = 4.
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{7, 0, 2}, {13, 0, 2}, {4, 0, 4}}));
}

TEST_F(VFormation, AGroundLeaderLeavesOutPositionsTooCloseAlongTheMesh) {
    leaderUnit.ground = true;
    navigation.pathLengths[{-3, 0, 2}] = 1.0f;  // not above half the smaller spacing
    navigation.pathLengths[{3, 0, 2}] = 1.01f;
    formation.InitFormationPositions();
    // The dropped position is not made up for by another further out: two remain of a maximum of
    // three.
    EXPECT_EQ(Positions(), (std::vector<Vector3>{{3, 0, 2}, {6, 0, 4}}));
}

TEST_F(VFormation, CountsAwakeFollowersWithinAThirdOfTheirRangeOneAPosition) {
    formation.InitFormationPositions();
    Unit nearUnit, farUnit, groundUnit, groundFarUnit, lastUnit;
    nearUnit.position = {3, 0, 5};  // 3 from (3, 0, 2): within 3.3
    // 3.5 from the same position, so just outside.
    farUnit.position = {3, 0, 5.5f};
    // Ground units measure along the mesh, but only to positions within their combat range.
    navigation.pathLengths[{-3, 0, 2}] = 0.0f;
    groundUnit.ground = true;
    groundUnit.position = {-3, 0, 11.9f};
    groundFarUnit.ground = true;
    // Exactly 10 away in a straight line, against 9.9 for the unit above. The mesh length of 0 is
    // the same for both, so the combat range alone keeps this one out.
    groundFarUnit.position = {-3, 0, 12};
    lastUnit.position = {6, 0, 4};
    AIUnit near{nearUnit}, far{farUnit}, ground{groundUnit}, groundFar{groundFarUnit}, last{lastUnit};

    EXPECT_TRUE(formation.UnitIsFormedUp(near, {}));
    EXPECT_FALSE(formation.UnitIsFormedUp(far, {}));
    EXPECT_TRUE(formation.UnitIsFormedUp(ground, {}));
    EXPECT_FALSE(formation.UnitIsFormedUp(groundFar, {}));
    near.awake = false;
    EXPECT_FALSE(formation.UnitIsFormedUp(near, {})) << "a unit asleep";
    near.awake = true;
    leaderUnit.combatRange = 100;  // the leader would stand within its tolerance of a wing
    EXPECT_FALSE(formation.UnitIsFormedUp(leader, {})) << "the leader is no follower";

    const Refs team{leader, far, near, groundFar, ground};
    EXPECT_EQ(formation.GetUnitsInFormation(team), (Refs{near, ground}));
    EXPECT_FALSE(formation.FormationIsComplete(team, logger));
    // The first two positions are held by `near` and `ground`, which leaves the third.
    EXPECT_EQ(formation.GetNextFormationPosition(team), (Vector3{6, 0, 4}));
    const Refs full{near, ground, last, far};
    EXPECT_TRUE(formation.FormationIsComplete(full, logger));
    EXPECT_FALSE(formation.GetNextFormationPosition(full));
    // Three of these units stand on positions, yet the lower maximum caps the result without a new
    // layout.
    formation.SetFormationCountMax(2);
    EXPECT_EQ(formation.GetFormationUnits(full).size(), 2u) << "no more units than positions";
}

// Zero of zero places are taken, which counts as complete, so nobody is sent looking for a place
// that does not exist.
TEST_F(VFormation, WithoutPositionsItIsCompleteAtOnceAndOffersNone) {
    formation.SetFormationCountMax(0);
    Unit followerUnit;
    AIUnit follower{followerUnit};
    EXPECT_TRUE(formation.FormationIsComplete({follower}, logger));
    EXPECT_FALSE(formation.GetNextFormationPosition({follower}));
    EXPECT_TRUE(Positions().empty());
}

}  // namespace
