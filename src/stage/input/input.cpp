/*
 * Turns a stream of raw device events into state that stays stable for a frame:
 * held/pressed/released edges, a touch list, summed mouse and wheel movement, and one shared
 * pointer. `Feed` and `EndFrame` both go through `Accept`, which either lets `Apply` change the
 * state at once or parks the event in `waiting_`. An event is parked when its control has already
 * changed this frame, or when an earlier event of that control is parked. `EndFrame` clears the
 * one-frame flags and sums first and only then replays the parked events, so their changes belong
 * to the next frame.
 */
#include "stage/input/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace stage {
namespace {

// Merges several lambdas into one visitor. Overload resolution prefers a lambda naming the exact
// event type to a generic one, which is why `ControlOf` can end with a catch-all.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

// Values outside the enum share slot 0, the one of `Key::Unknown`, so the array index is in range
// for reads as well as writes.
std::size_t KeySlot(Key key) {
    const auto slot = static_cast<std::size_t>(key);
    return slot < static_cast<std::size_t>(Key::Count) ? slot : 0;
}

constexpr float kWheelScale = 0.1f;

}  // namespace

// Setting the state it already has raises no flag. `Apply` tests `Changed()` before calling this,
// so `pressed` and `released` are not both set in one frame.
void Input::Edge::Set(bool down) {
    if (down == held)
        return;
    held = down;
    (down ? pressed : released) = true;
}

std::string_view XRNodeName(XRNode node) {
    return node == XRNode::LeftHand ? "LeftHand" : "RightHand";
}

std::optional<XRNode> XRNodeFromName(std::string_view name) {
    if (name == "LeftHand")
        return XRNode::LeftHand;
    if (name == "RightHand")
        return XRNode::RightHand;
    return std::nullopt;
}

// Movement, wheel and text belong to no control: they add up within a frame and never wait. The
// explicit return types are needed because `std::visit` wants the same type from each alternative.
// A new event type lands in the catch-all unless it gets its own lambda.
std::optional<Input::Control> Input::ControlOf(const InputEvent& event) {
    return std::visit(Overloaded{
                          [](const MouseButtonEvent& e) -> std::optional<Control> {
                              return Control{Control::Mouse, e.button};
                          },
                          [](const KeyEvent& e) -> std::optional<Control> {
                              return Control{Control::KeyControl, static_cast<std::int64_t>(e.key)};
                          },
                          [](const TouchEvent& e) -> std::optional<Control> {
                              return Control{Control::Finger, e.finger};
                          },
                          [](const RayEvent& e) -> std::optional<Control> {
                              return Control{Control::Ray, static_cast<std::int64_t>(e.node)};
                          },
                          [](const auto&) -> std::optional<Control> { return std::nullopt; },
                      },
                      event);
}

bool Input::IsWaiting(const Control& control) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const InputEvent& e) { return ControlOf(e) == control; });
}

void Input::Feed(const InputEvent& event) {
    Accept(event, true);
}

void Input::Accept(const InputEvent& event, bool fresh) {
    // Events of a control that already waits keep their order behind it.
    if (auto control = ControlOf(event); control && IsWaiting(*control)) {
        waiting_.push_back(event);
        return;
    }
    // For a click within one frame, the down event sets `held` and `pressed`; the up event finds
    // `Changed()` true, gets false here and is queued. `EndFrame` replays it, and the next frame
    // reads `released`.
    if (!Apply(event, fresh))
        waiting_.push_back(event);
}

// True means the event is dealt with, including repeats and invalid buttons that change nothing.
// False hands it back to `Accept` for the queue.
bool Input::Apply(const InputEvent& event, bool fresh) {
    return std::visit(
        Overloaded{
            [&](const MouseButtonEvent& e) {
                // A fresh click moves the pointer even if its button change has to wait. A
                // replayed one must not, since later moves may have updated the position and the
                // old one would pull the pointer back.
                if (fresh) {
                    mousePosition_ = e.position;
                    pointer_.position_ = e.position;
                }
                if (!ValidButton(e.button))
                    return true;
                Edge& edge = mouse_[static_cast<std::size_t>(e.button)];
                if (edge.held == e.down)
                    return true;
                if (edge.Changed())
                    return false;
                edge.Set(e.down);
                if (e.button == 0)
                    e.down ? PointerDown(PointerSource::Mouse, -1) : PointerUp(PointerSource::Mouse, -1);
                return true;
            },
            [&](const MouseMoveEvent& e) {
                mouseMotion_[0] += e.position[0] - mousePosition_[0];
                mouseMotion_[1] += e.position[1] - mousePosition_[1];
                mousePosition_ = e.position;
                // While a finger steers the pointer, mouse movement still counts for the axes and
                // `MousePosition` but leaves the pointer alone. Once `PointerUp` resets `finger_`
                // to -1, the mouse may take over again.
                if (pointer_.source_ != PointerSource::Touch || pointer_.finger_ < 0) {
                    pointer_.source_ = PointerSource::Mouse;
                    pointer_.position_ = e.position;
                }
                return true;
            },
            [&](const MouseWheelEvent& e) {
                wheel_ += e.notches;
                return true;
            },
            [&](const KeyEvent& e) {
                Edge& edge = keys_[KeySlot(e.key)];
                if (edge.held == e.down)
                    return true;
                if (edge.Changed())
                    return false;
                edge.Set(e.down);
                return true;
            },
            [&](const TextEvent& e) {
                typed_ += e.text;
                return true;
            },
            [&](const TouchEvent& e) { return ApplyTouch(e); },
            [&](const RayEvent& e) {
                // Tested before anything is written, so a ray event that must wait leaves neither
                // controller nor pointer half updated. Only the right hand's trigger has an edge;
                // left-hand events are applied at once.
                if (e.node == XRNode::RightHand && trigger_.held != e.trigger && trigger_.Changed())
                    return false;
                XRController& controller = controllers_[static_cast<std::size_t>(e.node)];
                controller.valid = true;
                controller.rayOrigin = e.origin;
                controller.rayDirection = e.direction;
                // With `trigger` set, a value of 0.6 stays 0.6, 1.4 is capped to 1, and -1 becomes
                // 1.
                controller.trigger =
                    e.triggerValue >= 0 ? std::min(e.triggerValue, 1.0f) : (e.trigger ? 1.0f : 0.0f);
                if (e.node != XRNode::RightHand)
                    return true;
                pointer_.rayOrigin_ = e.origin;
                pointer_.rayDirection_ = e.direction;
                if (trigger_.held == e.trigger) {
                    // A ray that merely moves does not take the source away from whoever holds the
                    // press.
                    if (pointer_.pressedBy_ == PointerSource::None)
                        pointer_.source_ = PointerSource::Ray;
                    return true;
                }
                if (trigger_.Changed())
                    return false;
                trigger_.Set(e.trigger);
                pointer_.source_ = PointerSource::Ray;
                e.trigger ? PointerDown(PointerSource::Ray, -1) : PointerUp(PointerSource::Ray, -1);
                return true;
            },
        },
        event);
}

// Keeps one entry per finger in `touches_`. Ended entries stay until `EndFrame` so the frame can
// read them, and new events of that finger wait meanwhile.
bool Input::ApplyTouch(const TouchEvent& e) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == e.finger; });
    const bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (it == touches_.end()) {
        if (ending || e.phase == TouchPhase::Stationary)
            return true;  // a finger we never saw come down
        // A Moved event of an unknown finger also starts a touch, and is recorded as Began.
        touches_.push_back(Touch{e.finger, TouchPhase::Began, e.position, {}});
        // Only a finger that finds the list empty gets the pointer; a second one is tracked as a
        // touch but does not steer it.
        if (touches_.size() == 1)
            PointerDown(PointerSource::Touch, e.finger);
        if (pointer_.finger_ == e.finger)
            pointer_.position_ = e.position;
        return true;
    }
    Touch& touch = *it;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        return false;  // the same finger again: after this frame
    if (e.phase == TouchPhase::Began)
        return true;  // already down
    if (ending && touch.phase == TouchPhase::Began)
        return false;  // came down this frame: it ends in the next
    // Several moves in one frame add up: from x 10 to 14 and then 15 gives a delta of 5. A touch
    // that began this frame keeps the phase Began while its delta grows.
    touch.delta[0] += e.position[0] - touch.position[0];
    touch.delta[1] += e.position[1] - touch.position[1];
    touch.position = e.position;
    if (ending)
        touch.phase = e.phase;
    else if (touch.phase != TouchPhase::Began && (touch.delta[0] != 0 || touch.delta[1] != 0))
        touch.phase = TouchPhase::Moved;
    if (pointer_.finger_ == e.finger) {
        pointer_.position_ = e.position;
        if (ending)
            PointerUp(PointerSource::Touch, e.finger);
    }
    return true;
}

void Input::PointerDown(PointerSource source, std::int64_t finger) {
    pointer_.source_ = source;
    if (source == PointerSource::Touch)
        pointer_.finger_ = finger;
    // The newcomer becomes the source but presses nothing. If the mouse holds the pointer and a
    // finger comes down, `pressedBy_` stays Mouse, so lifting the finger does not release the
    // mouse's press.
    if (pointer_.held_ || pointer_.pressed_ || pointer_.released_)
        return;  // held by another source, or already changed this frame
    pointer_.held_ = pointer_.pressed_ = true;
    pointer_.pressedBy_ = source;
    pointer_.pressedTarget_ = {};
}

void Input::PointerUp(PointerSource source, std::int64_t finger) {
    // The finger is let go even when another source holds the press; otherwise mouse moves would
    // stay locked out of the pointer.
    if (source == PointerSource::Touch && pointer_.finger_ == finger)
        pointer_.finger_ = -1;
    if (!pointer_.held_ || pointer_.pressedBy_ != source)
        return;
    pointer_.held_ = false;
    pointer_.released_ = true;
    pointer_.pressedBy_ = PointerSource::None;
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && mouse_[static_cast<std::size_t>(button)].pressed;
}
bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && mouse_[static_cast<std::size_t>(button)].held;
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && mouse_[static_cast<std::size_t>(button)].released;
}

bool Input::GetKeyDown(Key key) const {
    return keys_[KeySlot(key)].pressed;
}
bool Input::GetKey(Key key) const {
    return keys_[KeySlot(key)].held;
}
bool Input::GetKeyUp(Key key) const {
    return keys_[KeySlot(key)].released;
}

// With the default sensitivity of 0.1, 20 pixels of movement read as 2; three wheel notches read
// as 0.3, whatever the sensitivity.
float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X")
        return mouseMotion_[0] * sensitivity_;
    if (name == "Mouse Y")
        return mouseMotion_[1] * sensitivity_;
    if (name == "Mouse ScrollWheel")
        return wheel_ * kWheelScale;
    throw std::invalid_argument("no input axis named '" + std::string(name) + "'");
}

// The result points into `touches_`, so use it before the next `Feed` or `EndFrame`, which may
// move or erase entries.
const Touch* Input::FindTouch(std::int64_t finger) const {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::EndFrame() {
    for (Edge& edge : mouse_)
        edge.NewFrame();
    for (Edge& edge : keys_)
        edge.NewFrame();
    trigger_.NewFrame();
    mouseMotion_ = {};
    wheel_ = 0;
    typed_.clear();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    // Must run before `released_` is cleared below, so that the target lasts through the frame of
    // the release and no longer.
    if (pointer_.released_)
        pointer_.pressedTarget_ = {};
    pointer_.pressed_ = pointer_.released_ = false;

    // What waited for this frame comes in now, in order; a control that changes again
    // waits for yet another frame, and so do the events behind it.
    std::vector<InputEvent> waiting;
    // The swap empties `waiting_` before the replay. `Accept` may push to it again during the
    // loop, and `IsWaiting` must see only events put off anew.
    waiting.swap(waiting_);
    for (const InputEvent& event : waiting)
        Accept(event, false);
}

}  // namespace stage
