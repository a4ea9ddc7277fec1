#pragma once
/// The in-game views in a match on the shipped Forest arena, worked by pointer events:
/// finding a widget's and a world point's place on the screen, and dragging between them.

#include <array>
#include <string>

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

/// The centre of a widget on the screen, pixels from the bottom left.
inline std::array<float, 2> ScreenCentre(::stage::Stage& stage, ::stage::Object& widget) {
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

}  // namespace views_game
