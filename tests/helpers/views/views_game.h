#pragma once
/// The in-game views in a match on the shipped Forest arena, worked by pointer events:
/// finding a widget's and a world point's place on the screen, and dragging between them.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/battle/configured_battle.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"

#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/games/shipped_arena.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/ui/canvas.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/mouse_drag.h"

namespace views_game {

/// The centre of a widget on the screen, pixels from the bottom left, laid out as it stands now.
inline std::array<float, 2> ScreenCentre(::stage::Stage& stage, ::stage::Object& widget) {
    stage.Get<::stage::ui::Ui>().Layout();
    auto* rect = widget.GetComponent<::stage::ui::RectTransform>();
    auto* canvas = widget.GetComponentInParent<::stage::ui::Canvas>();
    const float scale = stage.Get<::stage::ui::Ui>().ScaleOf(*canvas);
    const ::stage::Vec2 centre = rect->CanvasRect().Centre() * scale;
    return {centre.x, centre.y};
}

/// Where the main camera shows a world point, pixels from the bottom left.
inline std::array<float, 2> ScreenPoint(::stage::Stage& stage, const std::array<float, 3>& world) {
    auto* camera = stage.FindWithTag("MainCamera")->GetComponent<::stage::Camera>();
    const ::stage::Vec3 screen = camera->WorldToScreenPoint(::stage::ToVec3(world));
    return {screen.x, screen.y};
}

/// Presses the left button at one screen point and drags to another over 20 frames, still held.
inline void Hold(::stage::Stage& stage, std::array<float, 2> from, std::array<float, 2> to) {
    auto& input = stage.Get<::stage::Input>();
    input.Feed(::stage::MouseMoveEvent{from});
    input.Feed(::stage::MouseButtonEvent{0, true, from});
    stage.Tick(1.0f / 60);
    for (int i = 1; i <= 20; ++i) {
        input.Feed(::stage::MouseMoveEvent{
            {from[0] + (to[0] - from[0]) * i / 20, from[1] + (to[1] - from[1]) * i / 20}});
        stage.Tick(1.0f / 60);
    }
}

/// A mouse drag with the left button from one screen point to another over 20 frames.
inline void Drag(::stage::Stage& stage, std::array<float, 2> from, std::array<float, 2> to) {
    testing_support::MouseDrag(stage, 0, from, {to[0] - from[0], to[1] - from[1]}, 20);
}

/// A match of a person (team 0) against the computer on the shipped arena, with the
/// in-game views; a test fails on any error logged.
class ViewsMatch : public testing::Test {
protected:
    /// Starts it with that many units a placement and waits for the person's first turn.
    void StartMatch(int startUnitCount) {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.startUnitCount = startUnitCount;
        battle.Start(settings);
        for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
            Tick();
        ASSERT_TRUE(battle.IsRunning()) << Errors();
        turns = battle.Manager()->GetTurnControllerHelper();
        WaitForPlayersTurn();
    }
    /// Until team 0's turn waits for the person's input.
    void WaitForPlayersTurn() {
        auto* input = stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::PlayerInputHelper>();
        for (int i = 0; i < 3600 && !(turns->GetActiveTeamId() == 0 && input->GetController().WaitForInput());
             ++i)
            Tick();
        ASSERT_EQ(turns->GetActiveTeamId(), 0) << Errors();
    }
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }

    ::stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    varnholt::kestrane::core::stage_helpers::TurnControllerHelper* turns = nullptr;
};

}  // namespace views_game
