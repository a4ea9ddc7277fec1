#pragma once
/// A value from `min` to `max` chosen by pressing or dragging along the widget's width.
/// `fill` stretches from the left to the value and `handle` sits on it (both rects
/// under the slider, anchored by it). A change runs `onValueChanged` with the value
/// and raises `Changed`.

#include "base/event.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/selectable.h"

namespace stage::ui {

class Slider : public Selectable {
public:
    static void Describe(Schema<Slider>& schema);

    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
    base::Ref<RectTransform> fill;
    base::Ref<RectTransform> handle;
    Binding onValueChanged;
    base::Event<Slider&, float> Changed;

    void Awake() override;

    /// Clamped (and rounded when whole); `notify` runs the bindings when it changed.
    void SetValue(float v, bool notify = true);
    void Set(float v) { SetValue(v); }
    /// Where the value lies between min and max, 0 to 1.
    float NormalizedValue() const;

    bool WantsDrag() const override { return true; }
    float DragThreshold() const override { return 0; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void FollowPointer(const PointerEvent& event);
    void Place();
};

}  // namespace stage::ui
