/*
 * Turns anchors, pivot, position and size into rectangles, and registers the two layout components
 * under their schema names. Place only computes; readers get the rectangle that SetCanvasRect last
 * stored, which CanvasRect first lets the Ui refresh.
 */
#include "stage/ui/rect_transform.h"

#include "stage/ui/ui.h"
#include "stage/world/stage.h"

namespace stage::ui {

void RectTransform::Describe(Schema<RectTransform>& schema) {
    schema.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("position", &RectTransform::position)
        .Field("size", &RectTransform::size);
}
const bool registeredRect = RegisterComponent<RectTransform>("RectTransform");

void LayoutElement::Describe(Schema<LayoutElement>& schema) {
    schema.Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}
const bool registeredElement = RegisterComponent<LayoutElement>("LayoutElement");

// The inset counts twice because size is added to the whole stretched span; the centred pivot then
// splits it evenly between both sides.
void RectTransform::Fill(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    position = {0, 0};
    size = {-2 * inset, -2 * inset};
}

// Without a Ui on the stage this returns the last stored rectangle unchanged.
const Rect& RectTransform::CanvasRect() const {
    if (const Ui* ui = GetStage().TryGet<Ui>())
        ui->LayOutIfStale();
    return rect_;
}

// In a parent 0 to 200 wide, anchors 0 and 1, size -20 and a centred pivot give width 180, pivot
// point 100 and edges 10 and 190.
Rect RectTransform::Place(const Rect& parent) const {
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorLow = parent.min + parentSize * anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    const Vec2 ownSize = (anchorHigh - anchorLow) + size;
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + position;
    Rect r;
    r.min = pivotPoint - ownSize * pivot;
    r.max = r.min + ownSize;
    return r;
}

}  // namespace stage::ui
