#pragma once
/// Where a widget is on the screen, and a mouse click there, for tests that press the
/// game's widgets as a player does, also those on a canvas in the world.

#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/ui/canvas.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace testing_support {

/// The widget's centre in pixels from the bottom left: by the scale of its root canvas
/// on a screen canvas, else through `camera`, which draws the canvas in the world.
inline ::stage::Vec2 WidgetOnScreen(::stage::Stage& stage, ::stage::Object& widget,
                                    const ::stage::Camera& camera) {
    const auto& rect = widget.GetComponent<::stage::ui::RectTransform>()->CanvasRect();
    const ::stage::ui::Canvas* canvas = nullptr;
    for (::stage::Object* o = &widget; o; o = o->Parent())
        if (auto* c = o->GetComponent<::stage::ui::Canvas>())
            canvas = c;
    if (canvas->Space() == ::stage::ui::CanvasSpace::Screen)
        return rect.Centre() * stage.Get<::stage::ui::Ui>().ScaleOf(*canvas);
    const ::stage::Vec3 at = camera.WorldToScreenPoint(canvas->CanvasToWorld(rect.Centre()));
    return {at.x, at.y};
}

/// A press and release of the left mouse button at that point, a frame after each.
inline void MouseClick(::stage::Stage& stage, ::stage::Vec2 at) {
    auto& input = stage.Get<::stage::Input>();
    input.Feed(::stage::MouseMoveEvent{{at.x, at.y}});
    stage.Tick(1.0f / 60);
    input.Feed(::stage::MouseButtonEvent{0, true, {at.x, at.y}});
    stage.Tick(1.0f / 60);
    input.Feed(::stage::MouseButtonEvent{0, false, {at.x, at.y}});
    stage.Tick(1.0f / 60);
}

}  // namespace testing_support
