#pragma once
/// A list that the pointer drags (and the wheel scrolls) inside its own rectangle.
/// `content` is the moved child; give the scroll rect's object a `RectMask` to clip
/// it. Released, the content glides on and slows (`deceleration`: the share of speed
/// kept per second), and springs back inside the view when dragged past an end.

#include "base/event.h"
#include "stage/ui/pointer_target.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class ScrollRect : public Component, public PointerTarget {
public:
    static void Describe(Schema<ScrollRect>& schema);

    base::Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool interactable = true;
    float deceleration = 0.135f;
    float wheelStep = 60;  // canvas units per wheel notch

    void Awake() override;
    void Update() override;

    /// How far the content is scrolled past its start, canvas units (down for vertical lists).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// The furthest offset the content allows.
    Vec2 MaxOffset() const;

    bool AcceptsPress() const override { return interactable && IsActiveAndEnabled(); }
    bool WantsDrag() const override { return true; }
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Vec2 Clamped(Vec2 offset) const;
    void Apply();

    Vec2 offset_{0, 0};
    Vec2 velocity_{0, 0};
    Vec2 startPosition_{0, 0};
    bool dragging_ = false;
    bool hovered_ = false;
};

}  // namespace stage::ui
