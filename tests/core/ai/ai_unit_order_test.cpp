/*
 * Checks the comparison functions that order AI units, reading each result as a sign: negative
 * puts the first argument ahead, positive puts the second ahead, zero is a tie. The fixture's Unit
 * method wires a mock AI unit to a mock unit and a fixed health, and the fixture owns all three
 * until the test ends. The units of a test share one mock team, so commander and squad lookups are
 * staged on that single object, before the comparisons that depend on them.
 */
#include "core/ai/ai_unit_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../unit/unit_mocks.h"
#include "ai_mocks.h"
#include "core/destruction/i_unit_destruct_helper.h"

namespace varnholt::kestrane::core {
namespace {

using ::testing::NiceMock;
using ::testing::Return;
using testing_support::MockAITeam;
using testing_support::MockAIUnit;
using testing_support::MockUnit;

// Health that stays at the value it was built with: damage, healing and reset do nothing, so the
// product of health and rank is fixed for the whole test.
class FixedHealth : public base::Trackable, public IUnitDestructHelper {
public:
    explicit FixedHealth(float health) : health_(health) {}
    int GetInstanceId() override { return 0; }
    float GetHealth() override { return health_; }
    float GetResistivity() override { return 0; }
    void ApplyDamage(float) override {}
    void AddHealth(float) override {}
    void ResetHealth() override {}
    bool HealthDepleted() override { return health_ <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    Vector3 GetPosition() override { return {}; }
    HealthChangedEventHandler& OnHealthChanged() override { return changed_; }
    DestructEventHandler& OnDestruct() override { return destruct_; }

private:
    float health_;
    HealthChangedEventHandler changed_;
    DestructEventHandler destruct_;
};

/// AI units of one team with health, rank, ranges and squads of their own.
class AIUnitOrderTest : public ::testing::Test {
protected:
    base::Ref<IAIUnitHelper> Unit(float health, int rank, float combatRange = 10, float moveRange = 10,
                                  Guid squad = {}) {
        // Each fake sits behind its own unique_ptr, so the references taken here and the addresses
        // handed to the mocks stay valid when a later call makes the vectors grow.
        auto& u = *units_.emplace_back(std::make_unique<NiceMock<MockUnit>>());
        auto& h = *healths_.emplace_back(std::make_unique<FixedHealth>(health));
        auto& ai = *aiUnits_.emplace_back(std::make_unique<NiceMock<MockAIUnit>>());
        ON_CALL(u, Validate()).WillByDefault(Return(true));
        // The size is read after the new unit was added, so ids run 1, 2, 3 in order of creation
        // and no two units of a test share one.
        ON_CALL(u, GetInstanceId()).WillByDefault(Return(static_cast<int>(units_.size())));
        ON_CALL(u, GetDestructHelper()).WillByDefault(Return(base::Ref<IUnitDestructHelper>(&h)));
        ON_CALL(u, GetUnitRank()).WillByDefault(Return(rank));
        ON_CALL(u, GetCombatRange()).WillByDefault(Return(combatRange));
        ON_CALL(u, GetMoveRange()).WillByDefault(Return(moveRange));
        ON_CALL(ai, GetUnit()).WillByDefault(Return(base::Ref<IUnitHelper>(&u)));
        ON_CALL(ai, GetAITeam()).WillByDefault(Return(base::Ref<IAITeamHelper>(&team_)));
        ON_CALL(ai, GetCurrentSquad()).WillByDefault(Return(squad));
        return &ai;
    }

    NiceMock<MockAITeam> team_;

private:
    std::vector<std::unique_ptr<NiceMock<MockUnit>>> units_;
    std::vector<std::unique_ptr<FixedHealth>> healths_;
    std::vector<std::unique_ptr<NiceMock<MockAIUnit>>> aiUnits_;
};

// Reduces a comparison to -1, 0 or 1, so the tests depend on the direction and not the size of the
// result: 20 gives 1 - 0 = 1, -20 gives 0 - 1 = -1.
int Sign(int order) {
    return (order > 0) - (order < 0);
}

TEST_F(AIUnitOrderTest, HealthTimesRankThenRanges) {
    const auto veteran = Unit(60, 2, 12, 14);         // 120
    const auto fresh = Unit(100, 1, 8, 10);           // 100
    const auto equalShortRange = Unit(40, 3, 6, 12);  // 120
    EXPECT_EQ(Sign(AIUnitOrder::CompareHealthTimesRank(veteran, fresh)), -1);
    EXPECT_EQ(Sign(AIUnitOrder::CompareHealthTimesRank(fresh, veteran)), 1);
    // 60 * 2 and 40 * 3 both make 120, so this pair ties here, and the range checks below then
    // separate it: 6 against 12 in combat, 12 against 14 in movement.
    EXPECT_EQ(AIUnitOrder::CompareHealthTimesRank(veteran, equalShortRange), 0);
    EXPECT_EQ(Sign(AIUnitOrder::CompareCombatRange(equalShortRange, veteran)), -1)
        << "the shorter range first";
    EXPECT_EQ(Sign(AIUnitOrder::CompareMoveRange(equalShortRange, veteran)), -1) << "the smaller move first";
    EXPECT_EQ(AIUnitOrder::CompareHealthTimesRank(nullptr, nullptr), 0);
    EXPECT_EQ(Sign(AIUnitOrder::CompareHealthTimesRank(nullptr, fresh)), 1) << "a unit that is gone counts 0";
}

TEST_F(AIUnitOrderTest, TheCommanderAndSquadLeadersFirst) {
    base::Random random(3);
    // The test needs only an id that differs from the empty Guid, which is what the loner carries
    // by default.
    const Guid squadId = Guid::New(random);
    Squad squad(squadId);
    const auto leader = Unit(100, 1, 10, 10, squadId);
    const auto member = Unit(100, 1, 10, 10, squadId);
    const auto loner = Unit(100, 1);
    squad.SetLeader(leader);
    ON_CALL(team_, FindSquad(squadId)).WillByDefault(Return(&squad));
    ON_CALL(team_, FindSquad(Guid{})).WillByDefault(Return(nullptr));

    // This has to run before the commander is staged: until then gMock answers with a
    // default-constructed, empty Ref.
    EXPECT_EQ(AIUnitOrder::CompareCommanderFirst(leader, member), 0) << "no commander";
    ON_CALL(team_, GetCurrentCommander()).WillByDefault(Return(member));
    EXPECT_EQ(Sign(AIUnitOrder::CompareCommanderFirst(member, leader)), -1);
    EXPECT_EQ(Sign(AIUnitOrder::CompareCommanderFirst(loner, member)), 1);
    // A commander exists by now, but neither of these two is it, so they tie.
    EXPECT_EQ(AIUnitOrder::CompareCommanderFirst(loner, leader), 0);

    EXPECT_EQ(Sign(AIUnitOrder::CompareLeadersFirst(leader, member)), -1);
    EXPECT_EQ(Sign(AIUnitOrder::CompareLeadersFirst(member, leader)), 1);
    EXPECT_EQ(AIUnitOrder::CompareLeadersFirst(leader, loner), 0) << "only when both have a squad";
}

}  // namespace
}  // namespace varnholt::kestrane::core
