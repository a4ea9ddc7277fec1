// The unit action panel and the quit dialog in a match on the shipped arena, played
// with the mouse: a hold on an own unit brings the panel up over it, its buttons go
// through the real modes and turn actions, and the dialog quits through the game manager.

#include <gtest/gtest.h>

#include <cmath>

#include "core/input/i_input_mode_helper.h"
#include "core/input/player_input_mode_id.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/player_input_view_helper.h"
#include "helpers/views/wait_progress_view.h"
#include "in_game_views.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/world/scenes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using in_game_views::Click;
using in_game_views::OnScreen;
using in_game_views::Tick;

// These paths are relative to "Game GUI/", which OnScreen and Click put in front. Code that calls
// stage.Find itself has to add that prefix.
constexpr const char* kPanel = "Player Input/Root/Panel";
constexpr const char* kMoveButton = "Player Input/Root/Panel/Move Button";
constexpr const char* kCombatButton = "Player Input/Root/Panel/Combat Button";
constexpr const char* kConfirm = "Player Input/Root/Panel/Confirm Button";
constexpr const char* kCancel = "Player Input/Root/Panel/Cancel Button";

// Each test plays a fresh match with a human as team 0 and an AI as team 1, and starts once team 0
// is being asked for input. The log must still hold no errors at the end, so an error logged
// anywhere in a test fails it.
class ActionPanel : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        ASSERT_TRUE(shipped_arena::StartMatch(stage, battle,
                                              {core::PlayerTypeId::Human, core::PlayerTypeId::AI,
                                               core::PlayerTypeId::None, core::PlayerTypeId::None},
                                              1, 0x5eed))
            << Errors();
        input = stage.FindObjectOfType<helpers::PlayerInputHelper>();
        panel = stage.FindObjectOfType<helpers::PlayerInputViewHelper>();
        ASSERT_TRUE(input && panel);
        turns = battle.Manager()->GetTurnControllerHelper();
        // The manager hands out the camera helper through an interface, while the tests need the
        // concrete class for GetCamera(). The cast gives null for any other type, hence the
        // assertion.
        camera =
            dynamic_cast<varnholt::core::stage::CameraHelper*>(battle.Manager()->GetCameraHelper().Get());
        ASSERT_NE(camera, nullptr);
        // Counts every end of input from here on, so a test that checks the count sets ends back
        // to 0 just before the step it measures.
        input->OnPlayerInputEnd().Add([this] { ++ends; });
        WaitForTurnOf(0);
    }
    void TearDown() override { EXPECT_TRUE(stage.Log().Errors().empty()) << Errors(); }

    std::string Errors() { return shipped_arena::Joined(stage.Log().Errors()); }
    // Waits at most 3600 frames, a minute of game time. For team 0 the input must also be waiting
    // for the player, and for another team it must not be, so a turn that has begun but does not
    // yet take orders is not enough.
    void WaitForTurnOf(int team) {
        for (int i = 0; i < 3600 && !(turns->GetActiveTeamId() == team &&
                                      input->GetController().WaitForInput() == (team == 0));
             ++i)
            Tick(stage);
        ASSERT_EQ(turns->GetActiveTeamId(), team) << Errors();
    }
    // Gives the first unit of the team that is still valid, or null when there is none.
    base::Ref<core::IUnitHelper> UnitOf(int team) {
        for (base::Ref<core::IUnitHelper> unit : turns->GetTeam(team)->GetTeamUnits())
            if (unit && unit->Validate())
                return unit;
        return nullptr;
    }
    // The result is in the same pixels, y up, as the rectangles from OnScreen and the mouse
    // events, so it can be compared with the one and fed to the other unchanged. The depth is
    // dropped.
    std::array<float, 2> Screen(const core::Vector3& world) {
        const ::stage::Vec3 p = camera->GetCamera()->WorldToScreenPoint(::stage::ToVec3(world));
        return {p.x, p.y};
    }
    /// Presses at a point for a number of frames, then lets go.
    void Hold(std::array<float, 2> at, int frames) {
        auto& in = stage.Get<::stage::Input>();
        in.Feed(::stage::MouseMoveEvent{at});
        in.Feed(::stage::MouseButtonEvent{0, true, at});
        Tick(stage, frames);
        in.Feed(::stage::MouseButtonEvent{0, false, at});
        Tick(stage);
    }
    /// Holds the unit until the panel comes up for it.
    void Select(const base::Ref<core::IUnitHelper>& unit) {
        // 50 frames are about 0.83 s, long enough to count as a hold; a press of 3 frames, 0.05 s,
        // is taken as a tap instead.
        Hold(Screen(unit->GetTargetPointXYZ()), 50);
        ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    }
    bool Shows(const char* path) { return OnScreen(stage, path).has_value(); }

    ::stage::Stage stage{shipped_arena::Options()};
    // Declared after the stage it refers to, so it is built after the stage and destroyed before
    // it.
    game::ConfiguredBattle battle{stage};
    helpers::PlayerInputHelper* input = nullptr;
    helpers::PlayerInputViewHelper* panel = nullptr;
    helpers::TurnControllerHelper* turns = nullptr;
    varnholt::core::stage::CameraHelper* camera = nullptr;
    int ends = 0;
};

TEST_F(ActionPanel, AHeldUnitBringsThePanelOverItWithTheButtonOfTheOtherMode) {
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(Shows(kPanel));

    // While the press is held the spinner turns at the press point.
    const std::array<float, 2> at = Screen(unit->GetTargetPointXYZ());
    // The hold is played by hand here because Select gives no chance to look in the middle of it.
    // The 24 and 26 frames add up to the same 50.
    auto& in = stage.Get<::stage::Input>();
    in.Feed(::stage::MouseMoveEvent{at});
    in.Feed(::stage::MouseButtonEvent{0, true, at});
    Tick(stage, 24);
    const auto spinner = OnScreen(stage, "Player Input/Hold Timer/Spinner");
    ASSERT_TRUE(spinner) << "no spinner at 0.4 s of the hold";
    EXPECT_NEAR(spinner->Centre().x, at[0], 1.5f);
    EXPECT_NEAR(spinner->Centre().y, at[1], 1.5f);
    Tick(stage, 26);
    in.Feed(::stage::MouseButtonEvent{0, false, at});
    Tick(stage);
    ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    EXPECT_FALSE(Shows("Player Input/Hold Timer/Spinner"));

    // The panel stands beside the unit, Move is current, so Attack is offered.
    const auto box = OnScreen(stage, kPanel);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Centre().y, at[1], 40);
    // The panel's left edge has to lie 0 to 80 pixels right of the unit, so the panel neither
    // covers the unit nor drifts away from it.
    EXPECT_GT(box->min.x, at[0]);
    EXPECT_LT(box->min.x, at[0] + 80);
    EXPECT_TRUE(Shows(kCombatButton));
    EXPECT_FALSE(Shows(kMoveButton));
    EXPECT_TRUE(Shows(kConfirm) && Shows(kCancel));

    ASSERT_TRUE(Click(stage, kCombatButton));
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Combat);
    // The player input and the panel's controller each report a current mode, and a click has to
    // leave both on the same one.
    EXPECT_EQ(panel->GetController().GetCurrentPlayerInputId(), core::PlayerInputModeId::Combat);
    EXPECT_TRUE(Shows(kMoveButton));
    EXPECT_FALSE(Shows(kCombatButton));
    ASSERT_TRUE(Click(stage, kMoveButton));
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Move);
    EXPECT_TRUE(Shows(kCombatButton));

    // Near the right edge of the screen the panel goes to the unit's left, in full view.
    const ::stage::Ray edge = camera->GetCamera()->ScreenPointToRay({1230, 360, 0});
    // (Looked at before a frame passes: each frame puts the panel back beside the unit.)
    panel->SetPosition(::stage::ToArray(edge.origin + edge.direction * 30.0f));
    // OnScreen lays the canvas out itself, so the new position can be measured without a frame in
    // between.
    const auto flipped = OnScreen(stage, kPanel);
    ASSERT_TRUE(flipped);
    EXPECT_LT(flipped->max.x, 1230);
    EXPECT_GT(flipped->min.x, 0);
    // Left of the views on the right (the camera's reset, above the minimap) it goes to
    // the unit's left too, rather than under them; at the bottom edge it stays on screen.
    const auto place = [&](float x, float y) {
        const ::stage::Ray ray = camera->GetCamera()->ScreenPointToRay({x, y, 0});
        // Every point along the ray projects back to the pixel (x, y), so the factor 30 sets only
        // the depth and the panel is asked to stand at exactly that pixel.
        panel->SetPosition(::stage::ToArray(ray.origin + ray.direction * 30.0f));
        return OnScreen(stage, kPanel);
    };
    const auto reset = OnScreen(stage, "Camera Reset");
    ASSERT_TRUE(reset);
    const float besideX = reset->min.x - 130;
    const auto beside = place(besideX, reset->Centre().y);
    ASSERT_TRUE(beside);
    // The whole panel has to be left of its anchor, which shows that it changed sides and was not
    // just pushed along.
    EXPECT_LT(beside->max.x, besideX);
    EXPECT_TRUE(beside->Intersect(*reset).Empty());
    // An anchor 4 pixels above the bottom leaves no room for a panel centred on it, so the panel
    // has to be moved up. At x = 400 there is room on the right, so it keeps its usual side.
    const auto low = place(400, 4);
    ASSERT_TRUE(low);
    EXPECT_GE(low->min.y, 0);
    EXPECT_GT(low->min.x, 400);
    // Click measures the button before its first frame, and that frame puts the panel back beside
    // the unit. With the panel already back there, the measured centre is where the press lands.
    panel->SetPosition(unit->GetTargetPointXYZ());

    // Cancel drops the order through the real player input: the panel goes.
    ASSERT_TRUE(Click(stage, kCancel));
    EXPECT_FALSE(input->GetActiveUnit());
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::None);
    EXPECT_FALSE(Shows(kPanel));
    EXPECT_TRUE(input->GetController().WaitForInput()) << "a cancel keeps the turn";
}

TEST_F(ActionPanel, ThePanelFollowsTheGhostAndConfirmCommitsTheMove) {
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    Select(unit);
    const core::Vector3 start = unit->GetPosition();
    // A tap within the move's range, towards the arena's centre, puts the ghost there.
    const float range = unit->GetMoveHelper()->GetRange();
    // The arena's centre is taken as the world origin, so this is the unit's ground distance from
    // it, over x and z. The next check keeps the division below away from zero.
    const float away = std::hypot(start[0], start[2]);
    ASSERT_GT(away, 1.0f);
    // Steps 0.4 of the range along the line to the origin. A unit at x 30, z 40 with a range of 10
    // is 50 away and steps 4, to x 27.6, z 36.8.
    const core::Vector3 to{start[0] - start[0] / away * 0.4f * range, start[1],
                           start[2] - start[2] / away * 0.4f * range};
    Hold(Screen(to), 3);
    base::Ref<core::IUnitGhostViewHelper> ghost = unit->GetUnitViewHelper()->GetGhostView();
    ASSERT_TRUE(ghost);
    const core::Vector3 placed = ghost->GetPosition();
    // Only x and z are compared, so a difference in ground height does not count.
    ASSERT_LT(std::hypot(placed[0] - to[0], placed[2] - to[2]), 1.5f)
        << "the tap reached the ground, not the panel";
    const auto box = OnScreen(stage, kPanel);
    ASSERT_TRUE(box);
    // The anchor is now the ghost's position, no longer the target point of the unit, which has
    // not moved yet.
    const std::array<float, 2> over = Screen(ghost->GetPosition());
    EXPECT_NEAR(box->Centre().y, over[1], 40) << "the panel stays on the ghost";
    EXPECT_GT(box->min.x, over[0]);

    // Click returns true for any button that shows, even one that cannot be used, so whether it is
    // interactable has to be checked on the component.
    auto* confirm = stage.Find(std::string("Game GUI/") + kConfirm)->GetComponent<::stage::ui::Button>();
    ASSERT_TRUE(confirm->interactable) << "a move within range may be committed";
    ASSERT_TRUE(Click(stage, kConfirm));
    EXPECT_FALSE(Shows(kPanel)) << "the committed order ends the input";
    // Gives the move 15 s of game time to play out. The check after it asks for more than 2 units
    // of ground covered, not for arrival at the ghost.
    Tick(stage, 60 * 15);
    const core::Vector3 moved = unit->GetPosition();
    EXPECT_GT(std::hypot(moved[0] - start[0], moved[2] - start[2]), 2.0f);
}

TEST_F(ActionPanel, ADestroyedUnitUnderThePanelCancelsItsOrderOnce) {
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    Select(unit);
    // Selecting the unit may have counted already; from here only the destruction can add to it.
    ends = 0;
    unit->DestroyUnit();
    Tick(stage, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(panel->GetController().GetActiveUnit());
    EXPECT_FALSE(input->GetActiveUnit());
    // Half a second more shows that the panel does not cancel again on later frames while the unit
    // stays gone.
    Tick(stage, 30);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActionPanel, DuringAnAITurnConfirmAndCancelSendNothing) {
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    Select(unit);
    // Dropping the order does not end the turn, so the turn is still the player's on the next line
    // and has to be passed on by hand below.
    ASSERT_TRUE(Click(stage, kCancel));
    EXPECT_TRUE(panel->GetController().GetActivePlayerTeamModeHelper());
    turns->TurnComplete();
    turns->NextTurn();
    Tick(stage);
    ASSERT_EQ(turns->GetActiveTeamId(), 1);
    EXPECT_FALSE(panel->GetController().GetActivePlayerTeamModeHelper());
    ends = 0;
    // The panel is hidden after the cancel, so Click would find no button. The handlers are called
    // directly to show that they end no input while there is no active player team.
    panel->GetController().HandleConfirmButtonClick();
    panel->GetController().HandleCancelButtonClick();
    EXPECT_EQ(ends, 0);
}

TEST_F(ActionPanel, TheQuitDialogStaysOrLeavesForTheMainMenu) {
    EXPECT_FALSE(Shows("Exit Game/Dialog/Panel"));
    ASSERT_TRUE(Click(stage, "Exit Game/Exit Button"));
    EXPECT_TRUE(Shows("Exit Game/Dialog/Panel"));
    ASSERT_TRUE(Click(stage, "Exit Game/Dialog/Panel/Stay Button"));
    EXPECT_FALSE(Shows("Exit Game/Dialog/Panel"));
    // Ten frames give a departure wrongly begun by Stay the time to show.
    Tick(stage, 10);
    EXPECT_TRUE(battle.IsRunning());

    ASSERT_TRUE(Click(stage, "Exit Game/Exit Button"));
    ASSERT_TRUE(Click(stage, "Exit Game/Dialog/Panel/Leave Button"));
    // Leaving takes some frames, so the main menu gets up to 120 of them, 2 s, and the loop stops
    // as soon as it is loaded.
    for (int i = 0; i < 120 && !stage.GetScenes().IsLoaded(game::ConfiguredBattle::kMainMenuScene); ++i)
        Tick(stage);
    EXPECT_TRUE(stage.GetScenes().IsLoaded(game::ConfiguredBattle::kMainMenuScene));
    // The menu must replace the match, not load beside it: the in-game views and the game manager
    // are both gone.
    EXPECT_FALSE(stage.GetScenes().IsLoaded("game_gui"));
    EXPECT_FALSE(helpers::GameManagerHelper::Instance(stage));
}

}  // namespace
