/*
 * Computes a vertical offset that swings around zero, one fixed step per UpdatePosition call.
 */
#include "core/tutorials/tutorial_pointer_view_controller.h"

#include <cmath>

namespace varnholt::kestrane::core {

float TutorialPointerViewController::GetPositionMax() {
    if (!tutorialPointerViewHelper)
        return 0;
    return static_cast<float>(tutorialPointerViewHelper->GetScreenHeight()) * 50.0f / 800.0f;
}

// On an 800-pixel screen ten calls take the offset from 0 to -50, where the direction flips;
// twenty more reach 50.
void TutorialPointerViewController::UpdatePosition(float) {
    currentAnimationPosition[1] += animationSpeedY * currentDirectionY;
    const float max = GetPositionMax();
    if (std::abs(currentAnimationPosition[1]) >= max)
        currentDirectionY = -currentDirectionY;
}

}  // namespace varnholt::kestrane::core
