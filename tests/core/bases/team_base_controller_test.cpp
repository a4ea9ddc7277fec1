/*
 * Checks who owns a base after a capture attempt, with the units in its circle made up from a list
 * of team numbers. The mock base hands owner calls back to the controller and answers unit queries
 * from that list, so TryCaptureBase() runs against real state. A successful attempt changes the
 * owner and is reported through HandleBaseCaptured().
 */
#include "core/bases/team_base_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using battle_fakes::UnitStub;
using testing::NiceMock;

class TeamBaseControllerTest : public testing::Test {
protected:
    void SetUp() override {
        ON_CALL(base, GetOwner()).WillByDefault([this] { return controller.GetOwner(); });
        ON_CALL(base, SetOwner(testing::_)).WillByDefault([this](int id) { controller.SetOwner(id); });
        ON_CALL(base, GetTeamUnitsAtBase(testing::_)).WillByDefault([this](int id) { return At(id, true); });
        ON_CALL(base, GetEnemyUnitsAtBase(testing::_)).WillByDefault([this](int id) {
            return At(id, false);
        });
        controller.SetTeamBaseHelper(&base);
    }
    /// Units in the circle, in the order the overlap reports them.
    void Stand(std::vector<int> teams) {
        units.clear();
        for (int id : teams) {
            units.push_back(std::make_unique<UnitStub<base::Trackable>>());
            units.back()->teamId = id;
        }
    }
    // Keeps the order of units, which matters because the first enemy found becomes the owner.
    // With teams {2, 1, 3}, At(1, true) gives the one unit of team 1 and At(1, false) gives those
    // of 2 and 3.
    std::vector<base::Ref<core::IUnitHelper>> At(int teamId, bool same) {
        std::vector<base::Ref<core::IUnitHelper>> found;
        for (auto& unit : units)
            if ((unit->teamId == teamId) == same)
                found.emplace_back(unit.get());
        return found;
    }

    core::TeamBaseController controller;
    NiceMock<battle_fakes::MockBase> base;
    std::vector<std::unique_ptr<UnitStub<base::Trackable>>> units;
};

TEST_F(TeamBaseControllerTest, TheUnitsInTheCircleDecideTheOwner) {
    struct Case {
        const char* what;
        int owner;
        std::vector<int> inside;
        int after;
        bool captured;
    };
    const std::vector<Case> cases = {
        {"empty circle", 1, {}, 1, false},
        {"empty neutral circle", -1, {}, -1, false},
        {"owner holds against enemies", 1, {2, 1, 3}, 1, false},
        {"an enemy alone takes it", 1, {2}, 2, true},
        {"the first enemy reported decides", 1, {3, 2}, 3, true},
        {"a neutral base goes to the first unit", -1, {0, 2}, 0, true},
    };
    for (const Case& c : cases) {
        controller.SetOwner(c.owner);
        Stand(c.inside);
        // The argument is the owner before the attempt, not the new one: 1 when team 2 takes over
        // from team 1.
        EXPECT_CALL(base, HandleBaseCaptured(c.owner)).Times(c.captured ? 1 : 0);
        EXPECT_EQ(controller.TryCaptureBase(), c.captured) << c.what;
        EXPECT_EQ(controller.GetOwner(), c.after) << c.what;
        // Settles the count for this case and drops its expectation, so the next case counts from
        // zero; the ON_CALL defaults stay.
        testing::Mock::VerifyAndClearExpectations(&base);
    }
}

TEST_F(TeamBaseControllerTest, SettingTheOwnerUpdatesTheLook) {
    EXPECT_EQ(controller.GetOwner(), -1);
    EXPECT_CALL(base, UpdateView());
    controller.SetOwner(2);
    EXPECT_EQ(controller.GetOwner(), 2);
}

}  // namespace
