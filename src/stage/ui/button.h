#pragma once
/// A button: a click (press and release over it) runs `onClick` and raises `Clicked`.
/// With `dragEvents` on it also takes drags that start on it (a unit dragged from a
/// deploy button onto the map): `DragBegan`, `Dragged`, `DragEnded` carry the
/// pointer; a drag is not a click.

#include "base/event.h"
#include "stage/ui/selectable.h"

namespace stage::ui {

class Button : public Selectable {
public:
    static void Describe(Schema<Button>& schema);

    Binding onClick;
    bool dragEvents = false;

    base::Event<Button&> Clicked;
    base::Event<Button&, const PointerEvent&> DragBegan;
    base::Event<Button&, const PointerEvent&> Dragged;
    base::Event<Button&, const PointerEvent&> DragEnded;

    /// Clicks it from code, as a press and release over it would.
    void Click();

    bool WantsDrag() const override { return dragEvents; }
    void OnClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override { DragBegan.Raise(*this, event); }
    void OnDrag(const PointerEvent& event) override { Dragged.Raise(*this, event); }
    void OnEndDrag(const PointerEvent& event) override { DragEnded.Raise(*this, event); }
};

}  // namespace stage::ui
