/*
 * Runs a fade as a routine that resumes once a frame and writes the image's colour; both public
 * methods start the same routine and differ only in the direction they pass.
 */
#include "helpers/views/fade_out_transition_helper.h"

#include <algorithm>

#include "stage/ui/image.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void FadeOutTransitionHelper::Describe(::stage::Schema<FadeOutTransitionHelper>& schema) {
    schema.Field("fadeOutImage", &FadeOutTransitionHelper::fadeOutImage_);
}

namespace {
const bool registered = ::stage::RegisterComponent<FadeOutTransitionHelper>("FadeOutTransitionHelper");
}

// The callback is moved into the routine, which keeps it alive across the frames after this call
// has returned.
void FadeOutTransitionHelper::StartFadeOut(float fadeSpeed, std::function<void()> complete) {
    StartRoutine(DoFade(fadeSpeed, -1, std::move(complete)));
}

void FadeOutTransitionHelper::StartFadeIn(float fadeSpeed, std::function<void()> complete) {
    StartRoutine(DoFade(fadeSpeed, 1, std::move(complete)));
}

::stage::Routine FadeOutTransitionHelper::DoFade(float fadeSpeed, int direction,
                                                 std::function<void()> complete) {
    ::stage::Vec4 start = fadeOutImage_->colour;
    ::stage::Vec4 end = start;
    start.a = direction > 0 ? 0.0f : 1.0f;
    end.a = direction > 0 ? 1.0f : 0.0f;
    float t = 0;
    while (t < 1) {
        // With a speed of 2 and frames of 0.25 seconds, t goes 0.5, then 1. The speed must be
        // above 0, or t never reaches 1 and `complete` never runs. The clamp below keeps a long
        // frame from overshooting.
        t += GetStage().GetClock().DeltaTime() * fadeSpeed;
        fadeOutImage_->colour = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        co_await ::stage::NextFrame{};
    }
    // Written again after the last wait, so the image holds the exact end colour when the callback
    // runs.
    fadeOutImage_->colour = end;
    if (complete)
        complete();
}

}  // namespace varnholt::kestrane::core::stage_helpers
