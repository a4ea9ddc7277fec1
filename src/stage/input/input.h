#pragma once
/// The stage's input: mouse, keys, touches and the one pointer, read by components
/// during a frame.
///
/// Whoever has events feeds them (`Feed`): the window between frames, a test driver or a
/// tool at any time. What was fed before a frame's updates is what that frame reads.
/// "Pressed" and "released" hold for exactly one frame. A control changes state at most
/// once a frame: a click shorter than a frame reads as pressed (and held) in one frame and
/// released in the next, and a finger that comes down and lifts in one frame reads Began,
/// then Ended. Screen positions are pixels of the drawable, origin bottom left, y up.
///
/// The axes: "Mouse X" and "Mouse Y" are the mouse's movement this frame in pixels times
/// the sensitivity (0.1 unless set); "Mouse ScrollWheel" is the wheel's notches this frame
/// times 0.1, positive scrolling up. Any other axis name is a programming error and throws.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stage/input/input_events.h"
#include "stage/input/pointer.h"
#include "stage/world/stage.h"

namespace stage {

struct Touch {
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    std::array<float, 2> position{};
    /// Movement since the last frame, in pixels.
    std::array<float, 2> delta{};
};

class Input final : public Module {
public:
    explicit Input(Stage& /*stage*/) {}

    void Feed(const InputEvent& event);

    // ---- mouse; buttons 0 left, 1 right, 2 middle (others read as never pressed)
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    std::array<float, 2> MousePosition() const { return mousePosition_; }
    /// Throws `std::invalid_argument` naming an unknown axis.
    float GetAxis(std::string_view name) const;
    void SetMouseSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

    // ---- keys
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    /// The text typed since the last frame (UTF-8, in the order it came); empty after it.
    const std::string& TypedText() const { return typed_; }

    // ---- touches, in the order the fingers came down
    std::span<const Touch> Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch of a finger, or null.
    const Touch* FindTouch(std::int64_t finger) const;

    // ---- the pointer that mouse, first touch and headset ray all feed
    Pointer& GetPointer() { return pointer_; }
    const Pointer& GetPointer() const { return pointer_; }
    /// The user interface says here whether a pointer is over one of its widgets.
    void SetWidgetTest(std::function<bool(const Pointer&)> test) { widgetTest_ = std::move(test); }
    bool PointerIsOverWidget() const { return widgetTest_ && widgetTest_(pointer_); }

    // ---- the headset's hand controllers
    /// The last state of a hand's controller; not valid while none has been heard of.
    const XRController& GetXRController(XRNode node) const {
        return controllers_[static_cast<std::size_t>(node)];
    }

    /// Ends the frame's presses and releases, then lets in what had to wait for a new frame.
    void EndFrame() override;

private:
    /// A control whose state may change once a frame.
    struct Edge {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool Changed() const { return pressed || released; }
        void Set(bool down);
        void NewFrame() { pressed = released = false; }
    };
    /// What an event would change, to keep later events of the same control in order.
    struct Control {
        enum Kind : std::uint8_t { Mouse, KeyControl, Finger, Ray } kind;
        std::int64_t id;
        bool operator==(const Control&) const = default;
    };

    /// Applies `event` now or puts it in the queue for the next frame. A `fresh` event has
    /// just happened; one that waited has not, so its position is out of date.
    void Accept(const InputEvent& event, bool fresh);
    /// False when the event must wait for the next frame.
    bool Apply(const InputEvent& event, bool fresh);
    bool ApplyTouch(const TouchEvent& event);
    void PointerDown(PointerSource source, std::int64_t finger);
    void PointerUp(PointerSource source, std::int64_t finger);
    static std::optional<Control> ControlOf(const InputEvent& event);
    bool IsWaiting(const Control& control) const;

    std::array<Edge, kMouseButtons> mouse_{};
    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    Edge trigger_{};
    std::array<float, 2> mousePosition_{};
    std::array<float, 2> mouseMotion_{};
    float wheel_ = 0;
    std::string typed_;
    float sensitivity_ = 0.1f;
    std::vector<Touch> touches_;
    std::vector<InputEvent> waiting_;
    Pointer pointer_;
    std::array<XRController, 2> controllers_{};
    std::function<bool(const Pointer&)> widgetTest_;
};

}  // namespace stage
