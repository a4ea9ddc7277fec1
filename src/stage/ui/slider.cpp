/*
 * Maps the pointer's x to a value and the value to the anchors of the fill and handle. Presses and
 * drags both go through FollowPointer to SetValue, which stores the value and moves the parts
 * before it notifies, so listeners see the slider already updated.
 */
#include "stage/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "stage/ui/rect_transform.h"

namespace stage::ui {

void Slider::Describe(Schema<Slider>& schema) {
    DescribeSelectable(schema);
    schema.Field("min", &Slider::min)
        .Field("max", &Slider::max)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::Set);
}
const bool registeredSlider = RegisterComponent<Slider>("Slider");

void Slider::Awake() {
    Selectable::Awake();
    // Brings the described value into range silently, so waking does not run the bindings.
    SetValue(value, false);
    Place();
}

float Slider::NormalizedValue() const {
    return max > min ? (value - min) / (max - min) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
    if (!std::isfinite(v))
        return;
    // std::clamp needs its bounds in order, so they are sorted in case min exceeds max.
    v = std::clamp(v, std::min(min, max), std::max(min, max));
    if (wholeNumbers)
        v = std::round(v);
    // Compared after clamping and rounding, so dragging on beyond an end does not notify again.
    const bool changed = v != value;
    value = v;
    Place();
    if (changed && notify) {
        onValueChanged.Invoke(base::Value(v));
        Changed.Raise(*this, v);
    }
}

void Slider::Place() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* f = fill.Get()) {
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {t, f->anchorMax.y};
    }
    if (RectTransform* h = handle.Get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    const auto* own = GetComponent<RectTransform>();
    if (!own || own->CanvasRect().Width() <= 0)
        return;
    const Rect& r = own->CanvasRect();
    // On a slider from x 50 to 250, a pointer at 100 gives 0.25; with values 0 to 10 that is 2.5,
    // or 3 when whole.
    const float t = std::clamp((event.point.x - r.min.x) / r.Width(), 0.0f, 1.0f);
    SetValue(min + (max - min) * t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    FollowPointer(event);
}

}  // namespace stage::ui
