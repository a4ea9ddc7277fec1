#pragma once
/// What a widget that reacts to the pointer implements. The user interface finds the
/// target of the pointer by walking up from the topmost graphic under it.
///
/// A press goes to the first target upwards that accepts presses; the release goes to
/// that same target wherever the pointer is then, with `over` telling whether it is
/// still over it (only then is it a click). A drag goes to the first target upwards
/// that wants drags, once the pointer has moved `DragThreshold` pixels from the press;
/// when that is another target than the pressed one (a list behind its buttons), the
/// press is cancelled: the pressed target gets its release with `over` false.

#include "stage/ui/rect.h"

namespace stage::ui {

class Canvas;

struct PointerEvent {
    Vec2 screen{0, 0};      // pixels, y up
    Vec2 point{0, 0};       // canvas units in the target's canvas
    Vec2 delta{0, 0};       // canvas units since the last event of this press
    Vec2 pressPoint{0, 0};  // canvas units where the press began
    const Canvas* canvas = nullptr;
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    /// Takes presses now (interactable, active).
    virtual bool AcceptsPress() const = 0;
    virtual bool WantsDrag() const { return false; }
    /// Pixels the pointer must move before a drag begins.
    virtual float DragThreshold() const { return 10; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*over*/) {}
    virtual void OnClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    /// Keyboard focus: the last pressed target that accepts it gets the keys.
    virtual bool TakesFocus() const { return false; }
    virtual void OnFocus(bool /*focused*/) {}
};

}  // namespace stage::ui
