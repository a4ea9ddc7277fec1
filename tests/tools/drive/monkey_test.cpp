#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../../helpers/games/shipped_arena.h"
#include "driver.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "script.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

// The monkey in a match on the shipped arena: it says whose turns it played in, holds a
// script to both when asked, and stops at a ghost that no held figure explains.
TEST(DriveMonkey, SaysWhoseTurnsItPlayedInAndStopsAtAStrayGhost) {
    testing_support::TempFolder shots;
    stage::Stage stage{shipped_arena::Options()};
    stage.Log().ClearSinks();
    shipped_arena::AddContent(stage);
    std::ostringstream out;
    drive::Driver driver(stage, out, shots.Path(), 3);
    const auto run = [&](const std::string& script) {
        return driver.RunAll(drive::ParseScript(script), "m.drive");
    };
    ASSERT_EQ(run("battle arena_forest LastManStanding Human,AI\nwait game start\nwait camera still 10\n"),
              "");

    EXPECT_EQ(run("monkey 2 both turns\n"), "m.drive:1: the monkey never played in the AI's turn");
    EXPECT_THAT(out.str(), HasSubstr("in 2 s (2 s in a person's turns, 0 s in the AI's, across 1 turns)"));

    stage::Object* stray = nullptr;
    for (auto* ghost :
         stage.FindObjectsOfType<varnholt::kestrane::core::stage_helpers::UnitGhostViewHelper>(true))
        if (ghost->Owner().Path().find("/Team 1/") != std::string::npos)
            stray = &ghost->Owner();
    ASSERT_NE(stray, nullptr);
    stray->SetActive(true);
    EXPECT_THAT(run("monkey 1\n"),
                HasSubstr("m.drive:1: a ghost stands that is not the held figure's: " + stray->Path()));
    EXPECT_TRUE(stage.Log().Errors().empty()) << stage.Log().Errors().front();
}

}  // namespace
