#pragma once
/// The plain events the input module is fed with: by the window from its device events,
/// by a test driver or a tool directly. Positions are in pixels of the drawable, with the
/// origin at the bottom left and y pointing up.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "stage/input/xr.h"

namespace stage {

/// Keys by their place on the keyboard (a US layout names them), not by the character
/// they type.
enum class Key : std::uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Count
};

/// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtons = 3;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct MouseButtonEvent {
    int button = 0;
    bool down = false;
    std::array<float, 2> position{};
};

struct MouseMoveEvent {
    std::array<float, 2> position{};
};

/// Wheel notches: positive away from the player (scrolling up).
struct MouseWheelEvent {
    float notches = 0;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = false;
};

/// Characters typed, UTF-8, as the keyboard, a system keyboard or an input method made
/// them: apart from the keys, which name places on the keyboard and type nothing.
struct TextEvent {
    std::string text;
};

/// A finger coming down (Began), moving (Moved), lifting (Ended) or taken away by the
/// system (Canceled). Finger ids are unique among the fingers on the screen.
struct TouchEvent {
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    std::array<float, 2> position{};
};

/// A headset hand's ray: where it starts and points, in world space, and whether its
/// trigger is pulled. `triggerValue` is how far (0 to 1) for a controller that tells;
/// below 0 it follows `trigger` (1 pulled, 0 not). The right hand's ray moves and
/// presses the pointer; the left hand's is only kept as its controller's state.
struct RayEvent {
    std::array<float, 3> origin{};
    std::array<float, 3> direction{0, 0, 1};
    bool trigger = false;
    float triggerValue = -1;
    XRNode node = XRNode::RightHand;
};

using InputEvent = std::variant<MouseButtonEvent, MouseMoveEvent, MouseWheelEvent, KeyEvent, TextEvent,
                                TouchEvent, RayEvent>;

}  // namespace stage
