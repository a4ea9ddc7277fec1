/*
 * Checks the plans that say which team, how many units and which base go on each placement, for
 * campaigns and for matches. Each plan is flattened to a short text so that a whole layout can be
 * compared in one line, with team -1 meaning nobody's.
 */
#include "core/game_builders/build_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace core = varnholt::kestrane::core;
using core::GameModeId;
using core::PlayerTypeId;

/// "p<placement>:<team>x<units>" and "+T<id>" for a team base, "+N<id>" for a neutral one.
std::string Text(const std::vector<core::BuildStep>& steps) {
    // Steps keep the plan's order, so a changed order fails as well. A base name is added only
    // when there is one.
    std::string text;
    for (const auto& s : steps) {
        text += (text.empty() ? "" : " ") + ("p" + std::to_string(s.placement)) + ":" +
                std::to_string(s.teamId) + "x" + std::to_string(s.unitCount);
        if (s.createBase)
            text += (s.neutralBase ? "+N" : "+T") + std::to_string(s.baseId);
        if (!s.baseName.empty())
            text += "=" + s.baseName;
    }
    return text;
}

// Team 1, with expertise 0, is the friendly one. With placement 2 as the centre its four units are
// dropped and the base turns neutral, while its other placement 3 is untouched.
TEST(BuildPlanTest, CampaignGivesAFriendlyTeamsCentrePlacementANeutralBase) {
    const std::vector<core::PlanTeam> teams = {
        {.teamId = 0, .playerType = PlayerTypeId::Human, .expertise = 1, .placements = {{0, 3}, {1, 2}}},
        {.teamId = 1, .playerType = PlayerTypeId::AI, .expertise = 0, .placements = {{2, 4}, {3, 1}}}};
    EXPECT_EQ(Text(core::CampaignBuildPlan(teams, 2, GameModeId::CaptureTheBase)),
              "p0:0x3+T0 p1:0x2+T1 p2:-1x0+N2 p3:1x1+T3");
    // The centre held by a team that is not friendly changes nothing.
    EXPECT_EQ(Text(core::CampaignBuildPlan(teams, 0, GameModeId::CaptureTheBase)),
              "p0:0x3+T0 p1:0x2+T1 p2:1x4+T2 p3:1x1+T3");
    // This mode has no bases, yet the friendly team's centre placement is still emptied.
    EXPECT_EQ(Text(core::CampaignBuildPlan(teams, 2, GameModeId::LastManStanding)),
              "p0:0x3 p1:0x2 p2:-1x0 p3:1x1");
}

// The match's own unit count, 2, replaces the 9 in the placements. Base names count up within a
// team, so team 1 gets team_1_base_0 and team_1_base_1, while neutral bases stay unnamed.
TEST(BuildPlanTest, MatchFillsEmptySlotsAndNeutralPlacementsWithNeutralBases) {
    const std::vector<core::PlanTeam> teams = {
        {.teamId = 0, .playerType = PlayerTypeId::Human, .placements = {{0, 9}}},
        {.teamId = 1, .playerType = PlayerTypeId::AI, .placements = {{1, 9}, {2, 9}}},
        {.teamId = 2, .playerType = PlayerTypeId::None, .placements = {{3, 9}}}};
    const std::vector<core::PlanPlacement> neutral = {{4, 0}};
    EXPECT_EQ(
        Text(core::MatchBuildPlan(teams, neutral, GameModeId::CaptureTheBase, 2, true)),
        "p0:0x2+T0=team_0_base_0 p1:1x2+T1=team_1_base_0 p2:1x2+T2=team_1_base_1 p3:-1x0+N3 p4:-1x0+N4");
    // With a count of 0 the placements keep their teams but get no units, and neither bases nor
    // names appear.
    EXPECT_EQ(Text(core::MatchBuildPlan(teams, neutral, GameModeId::LastManStanding, 0, false)),
              "p0:0x0 p1:1x0 p2:1x0 p3:-1x0 p4:-1x0");
}

}  // namespace
