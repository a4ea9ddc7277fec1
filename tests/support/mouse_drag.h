#pragma once
/// A mouse drag fed to a stage's input as a player makes it: press at `from`, move by
/// `by` pixels in `frames` even steps with a frame after each, let go, one more frame.

#include <array>

#include "stage/input/input.h"
#include "stage/world/stage.h"

namespace testing_support {

inline void MouseDrag(::stage::Stage& stage, int button, std::array<float, 2> from, std::array<float, 2> by,
                      int frames) {
    auto& input = stage.Get<::stage::Input>();
    input.Feed(::stage::MouseMoveEvent{from});
    input.Feed(::stage::MouseButtonEvent{button, true, from});
    stage.Tick(1.0f / 60);
    for (int i = 1; i <= frames; ++i) {
        input.Feed(::stage::MouseMoveEvent{{from[0] + by[0] * i / frames, from[1] + by[1] * i / frames}});
        stage.Tick(1.0f / 60);
    }
    input.Feed(::stage::MouseButtonEvent{button, false, {from[0] + by[0], from[1] + by[1]}});
    stage.Tick(1.0f / 60);
}

}  // namespace testing_support
