// Whose turn the banner announces: the person at this screen, or the team by its name.

#include <gtest/gtest.h>

#include "core/views/turn_banner_rules.h"

namespace {

using varnholt::kestrane::core::GameOverLine;
using varnholt::kestrane::core::GameOverLineFor;
using varnholt::kestrane::core::TurnBannerLine;
using varnholt::kestrane::core::TurnBannerLineFor;
using varnholt::kestrane::core::TurnBannerTurn;

// Offline, a human's turn is "yours" only with one human team; online, the active team must equal
// the local one.
TEST(TurnBannerRules, SaysYourTurnOnlyToThePersonWhoseTurnItIs) {
    struct Case {
        const char* name;
        TurnBannerTurn turn;
        TurnBannerLine line;
    };
    // In the first row the id -1 outweighs a human flag and a single human team, which would
    // otherwise give YourTurn. The last row leaves localTeamId at its default, so no seat matches
    // team 0.
    const Case cases[] = {
        {"between turns", {.activeTeamId = -1, .activeIsHuman = true, .humanTeams = 1}, TurnBannerLine::None},
        {"the one person offline",
         {.activeTeamId = 0, .activeIsHuman = true, .humanTeams = 1},
         TurnBannerLine::YourTurn},
        {"the AI", {.activeTeamId = 1, .activeIsHuman = false, .humanTeams = 1}, TurnBannerLine::TeamTurn},
        {"an AI-only game",
         {.activeTeamId = 2, .activeIsHuman = false, .humanTeams = 0},
         TurnBannerLine::TeamTurn},
        {"two people at one screen",
         {.activeTeamId = 1, .activeIsHuman = true, .humanTeams = 2},
         TurnBannerLine::TeamTurn},
        {"online, the local team",
         {.activeTeamId = 1, .activeIsHuman = true, .humanTeams = 2, .online = true, .localTeamId = 1},
         TurnBannerLine::YourTurn},
        {"online, the other player",
         {.activeTeamId = 0, .activeIsHuman = true, .humanTeams = 2, .online = true, .localTeamId = 1},
         TurnBannerLine::TeamTurn},
        {"online, not seated",
         {.activeTeamId = 0, .activeIsHuman = true, .humanTeams = 2, .online = true},
         TurnBannerLine::TeamTurn},
    };
    // The row's name is printed on failure, and EXPECT_EQ lets the remaining rows run.
    for (const Case& c : cases)
        EXPECT_EQ(TurnBannerLineFor(c.turn), c.line) << c.name;
}

// The arguments are the teams left, the winner's id and the id of the team at this screen.
TEST(TurnBannerRules, NamesTheWinnerOnlyWhenOneTeamIsLeft) {
    EXPECT_EQ(GameOverLineFor(1, 0, 0), GameOverLine::YouWin);
    // One team is left, but it is 2 and this screen plays 0, so the winner is named.
    EXPECT_EQ(GameOverLineFor(1, 2, 0), GameOverLine::TeamWins);
    EXPECT_EQ(GameOverLineFor(1, 2, -1), GameOverLine::TeamWins);  // nobody at this screen plays
    // Winner and local team are both 1, yet two teams remain: the count is decisive before the ids
    // are compared.
    EXPECT_EQ(GameOverLineFor(2, 1, 1), GameOverLine::Over);       // a round limit, several left
    // With no team left there is no winner to name, whatever the local id.
    EXPECT_EQ(GameOverLineFor(0, -1, 0), GameOverLine::Over);
}

}  // namespace
