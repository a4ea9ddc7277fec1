/*
 * Runs a screen cover made of a text, a spinner and a fading image, all bound through the schema.
 * Starting the fade removes the spinner and the text at once, while the owning object goes
 * inactive only in the callback handed to the fade helper.
 */
#include "helpers/views/screen_overlay_helper.h"

#include "helpers/views/fade_out_transition_helper.h"
#include "helpers/views/wait_progress_view.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void ScreenOverlayHelper::Describe(::stage::Schema<ScreenOverlayHelper>& schema) {
    schema.Field("OutTransitionHelper", &ScreenOverlayHelper::outTransitionHelper_)
        .Field("screenOverlayText", &ScreenOverlayHelper::screenOverlayText_)
        .Field("waitProgressView", &ScreenOverlayHelper::waitProgressView_);
}

namespace {
const bool registered = ::stage::RegisterComponent<ScreenOverlayHelper>("ScreenOverlayHelper");
}

void ScreenOverlayHelper::Start() {
    if (waitProgressView_)
        waitProgressView_->Show();
}

void ScreenOverlayHelper::SetScreenOverlayText(const std::string& text) {
    if (screenOverlayText_)
        screenOverlayText_->SetText(text);
}

void ScreenOverlayHelper::StartScreenOverlayFadeOut(float speed) {
    if (waitProgressView_)
        waitProgressView_->Hide();
    if (screenOverlayText_)
        screenOverlayText_->SetEnabled(false);
    // The callback keeps its own reference to the object instead of `this`, and tests it when it
    // runs, since the object may be gone by then.
    base::Ref<::stage::Object> overlay(Owner());
    outTransitionHelper_->StartFadeOut(speed, [overlay] {
        if (overlay)
            overlay->SetActive(false);
    });
}

}  // namespace varnholt::kestrane::core::stage_helpers
