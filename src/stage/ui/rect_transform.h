#pragma once
/// The rectangle of a widget inside its parent's, in canvas units (reference pixels of
/// a screen canvas), y up.
///
/// The anchors are fractions of the parent's rectangle (0,0 its bottom left, 1,1 its
/// top right). With both anchors on one point the widget has the size `size`, and its
/// pivot sits `position` away from that point; with the anchors apart the widget
/// stretches between them, and `size` is added to the stretched size (negative
/// values inset it). The pivot is the fraction of the widget's own rectangle that
/// `position` places. A layout group in the parent sets the rectangle instead.

#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class RectTransform : public Component {
public:
    static void Describe(Schema<RectTransform>& schema);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    /// Stretches over the whole parent, `inset` canvas units in from each side.
    void Fill(float inset = 0);

    /// The rectangle in canvas space, laid out anew first when the frame has begun since
    /// the last layout.
    const Rect& CanvasRect() const;
    /// The rectangle as the last layout placed it, for the layout itself.
    const Rect& LaidOutRect() const { return rect_; }

    /// The anchors' rule applied to a parent rectangle.
    Rect Place(const Rect& parent) const;

    /// The layout pass sets it, when a frame's widgets are read and whenever asked to lay out.
    void SetCanvasRect(const Rect& rect) { rect_ = rect; }

private:
    Rect rect_;
};

/// Sizes a layout group gives a child instead of its `RectTransform::size`.
class LayoutElement : public Component {
public:
    static void Describe(Schema<LayoutElement>& schema);

    float preferredWidth = -1;  // -1: the rect's own width
    float preferredHeight = -1;
    float flexibleWidth = 0;  // shares of the space left over
    float flexibleHeight = 0;
    bool ignoreLayout = false;  // placed by its own anchors
};

}  // namespace stage::ui
