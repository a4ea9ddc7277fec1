// The need-for-support decision: never a yes, and its queries of the units round a unit.

#include "helpers/ai/support_decisions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ai/decision_fakes.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using namespace decision_fakes;

std::vector<int> IdsOf(const std::vector<base::Ref<IUnitHelper>>& units) {
    std::vector<int> ids;
    for (const auto& unit : units)
        ids.push_back(unit->GetInstanceId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(NeedSupportDecisionTest, AnswersNoEvenForALoneUnitAmongEnemiesAndFindsTheUnitsInSupportRange) {
    AITeam team;
    // Weapon range 10 and no command range: the support range is a quarter of 10.
    AIUnit& lone = team.Add({0, 0, 0});
    AIUnit& near = team.Add({2, 0, 0});
    team.Add({2.6f, 0, 0});  // just outside
    Unit& close = team.AddEnemy({0, 0, 2.5f});
    team.AddEnemy({0, 0, -3});
    for (int i = 0; i < 5; ++i)
        team.AddEnemy({1, 0, 1});

    NeedSupportDecision decision;
    EXPECT_FALSE(decision.Decide(base::Ref<ITreeOwner>(&lone)));
    EXPECT_FLOAT_EQ(decision.GetDetectRange(lone.GetUnit()), 100);  // the threat range

    const std::vector<base::Ref<IUnitHelper>> enemies = decision.GetEnemyUnitsInSupportRange(&lone);
    EXPECT_EQ(enemies.size(), 6u);
    EXPECT_NE(std::find(enemies.begin(), enemies.end(), base::Ref<IUnitHelper>(&close)), enemies.end());
    EXPECT_EQ(IdsOf(decision.GetTeamUnitsInSupportRange(&lone)), IdsOf({lone.GetUnit(), near.GetUnit()}));
    EXPECT_EQ(IdsOf(decision.GetAllyUnitsInCommandRange(&lone)), IdsOf({near.GetUnit()}));

    // A unit that is gone has nobody round it.
    lone.unit->valid = false;
    EXPECT_TRUE(decision.GetAllyUnitsInCommandRange(&lone).empty());
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
