#pragma once
/// The bobbing offset of the tutorial pointer, in pixels: up and down at
/// animationSpeedY a call, turning where it reaches a sixteenth of the screen height
/// (50 pixels on an 800-pixel screen). The per-frame update leaves it at rest, so the
/// pointer sits on its focus point.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/tutorials/i_tutorial_views.h"

namespace varnholt::kestrane::core {

class TutorialPointerViewController {
public:
    void SetTutorialPointerHelper(base::Ref<ITutorialPointerViewHelper> pointer) {
        tutorialPointerViewHelper = pointer;
    }
    void Reset() { currentAnimationPosition = {0, 0, 0}; }
    Vector3 GetCurrentAnimationPosition() const { return currentAnimationPosition; }
    void Update(float) {}
    /// One bobbing step; deltaTime is not used, the step is animationSpeedY.
    void UpdatePosition(float deltaTime);
    /// The screen height x 50 / 800; 0 without a view.
    float GetPositionMax();

    base::Ref<ITutorialPointerViewHelper> tutorialPointerViewHelper;
    Vector3 currentAnimationPosition{0, 0, 0};
    float currentDirectionY = -1;
    float animationSpeedY = 5;
};

/// The highlight needs no rules of its own; the class keeps the usual split.
class TutorialHighlightViewController {};

}  // namespace varnholt::kestrane::core
