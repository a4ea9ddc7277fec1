#pragma once
/// The one pointer of a client, for widgets and for the world. The mouse (button 0), the
/// first finger on the screen and the headset's ray with its trigger all move and press
/// it; the last of them to act is its source. Only the source that pressed it releases it.
///
/// The user interface records on a press what was pressed (`SetPressedTarget`), so the
/// release goes to that widget wherever the pointer is then; the record lasts until the
/// end of the frame of the release.

#include <array>
#include <cstdint>

#include "base/ref.h"

namespace stage {

enum class PointerSource : std::uint8_t { None, Mouse, Touch, Ray };

class Pointer {
public:
    PointerSource Source() const { return source_; }
    /// Screen pixels, origin bottom left, y up; the last place the mouse or the first
    /// finger put it.
    std::array<float, 2> Position() const { return position_; }
    /// The headset ray (world space), meaningful once the ray has fed the pointer.
    std::array<float, 3> RayOrigin() const { return rayOrigin_; }
    std::array<float, 3> RayDirection() const { return rayDirection_; }

    bool Pressed() const { return pressed_; }
    bool Held() const { return held_; }
    bool Released() const { return released_; }

    void SetPressedTarget(base::Ref<base::Trackable> target) { pressedTarget_ = std::move(target); }
    /// What was pressed, while held and in the frame of the release; empty otherwise or
    /// when it was destroyed.
    const base::Ref<base::Trackable>& PressedTarget() const { return pressedTarget_; }

private:
    friend class Input;

    PointerSource source_ = PointerSource::None;
    PointerSource pressedBy_ = PointerSource::None;
    std::int64_t finger_ = -1;  // the finger that moves it, while a touch does
    std::array<float, 2> position_{};
    std::array<float, 3> rayOrigin_{};
    std::array<float, 3> rayDirection_{0, 0, 1};
    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    base::Ref<base::Trackable> pressedTarget_;
};

}  // namespace stage
