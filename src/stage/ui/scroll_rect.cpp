/*
 * Holds a scroll offset and turns it into the content's position. Drag events and the wheel change
 * the offset directly; while no drag is on, Update also adds the glide and the pull back from an
 * end. Each route ends in Apply, which places the content relative to the position Awake recorded,
 * so a position written to the content from elsewhere is overwritten at the next Update.
 */
#include "stage/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "stage/input/input.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/stage.h"

namespace stage::ui {

void ScrollRect::Describe(Schema<ScrollRect>& schema) {
    schema.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("interactable", &ScrollRect::interactable)
        .Field("deceleration", &ScrollRect::deceleration)
        .Field("wheelStep", &ScrollRect::wheelStep);
}
const bool registeredScroll = RegisterComponent<ScrollRect>("ScrollRect");

void ScrollRect::Awake() {
    if (const RectTransform* moved = content.Get())
        startPosition_ = moved->position;
}

// Content 500 high in a view 300 high can scroll 200. Content smaller than the view, or an axis
// switched off, gives 0, which makes Clamped pin that axis to the start.
Vec2 ScrollRect::MaxOffset() const {
    const auto* view = GetComponent<RectTransform>();
    const RectTransform* moved = content.Get();
    if (!view || !moved)
        return {0, 0};
    const Vec2 room = moved->CanvasRect().Size() - view->CanvasRect().Size();
    return {horizontal ? std::max(room.x, 0.0f) : 0.0f, vertical ? std::max(room.y, 0.0f) : 0.0f};
}

Vec2 ScrollRect::Clamped(Vec2 offset) const {
    return glm::clamp(offset, Vec2(0, 0), MaxOffset());
}

void ScrollRect::Apply() {
    if (RectTransform* moved = content.Get()) {
        // Offsets run right and down; the content moves left and up.
        moved->position = startPosition_ + Vec2(-offset_.x, offset_.y);
    }
}

void ScrollRect::SetOffset(Vec2 offset) {
    offset_ = Clamped(offset);
    velocity_ = {0, 0};
    Apply();
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    Vec2 step{horizontal ? -event.delta.x : 0.0f, vertical ? event.delta.y : 0.0f};
    // Past an end the content follows at half the pointer's pace.
    const Vec2 over = offset_ - Clamped(offset_);
    // The product is positive only when the step leads further out on the side already overshot,
    // so dragging back inside keeps the full pace.
    for (int axis = 0; axis < 2; ++axis)
        if (over[axis] * step[axis] > 0)
            step[axis] *= 0.5f;
    offset_ += step;
    // The floor keeps a frame of zero length from dividing by zero. Averaging with the old
    // velocity evens out jumps between single events.
    const float dt = std::max(GetStage().GetClock().UnscaledDeltaTime(), 1e-3f);
    velocity_ = velocity_ * 0.5f + (step / dt) * 0.5f;
    Apply();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::Update() {
    const float dt = GetStage().GetClock().UnscaledDeltaTime();
    if (hovered_ && interactable)
        if (const Input* input = GetStage().TryGet<Input>()) {
            const float notches = input->GetAxis("Mouse ScrollWheel") * 10.0f;
            if (notches != 0) {
                // The wheel works the vertical axis whenever that is on, and the horizontal one
                // only when it is alone. Its target is clamped, so unlike a drag it cannot
                // overshoot.
                offset_ =
                    Clamped(offset_ + Vec2(horizontal && !vertical ? -notches : 0, vertical ? -notches : 0) *
                                          wheelStep);
                velocity_ = {0, 0};
            }
        }
    if (!dragging_) {
        offset_ += velocity_ * dt;
        // Raising to the power of dt makes the slowing independent of frame rate: at 0.135, a
        // speed of 1000 is 135 after one second however many frames that took.
        velocity_ *= std::pow(deceleration, dt);
        if (glm::length(velocity_) < 1)
            velocity_ = {0, 0};
        const Vec2 inside = Clamped(offset_);
        if (inside != offset_) {
            velocity_ = {0, 0};
            // Closes a share of the remaining gap each frame, about 18% at 60 frames per second.
            // Such an approach never quite arrives, hence the jump to the end within half a unit.
            offset_ += (inside - offset_) * (1.0f - std::exp(-dt * 12.0f));
            if (glm::length(inside - offset_) < 0.5f)
                offset_ = inside;
        }
    }
    Apply();
}

}  // namespace stage::ui
