/*
 * Both fades are passed to the transition helper, whose alpha rises in a fade in and falls in a
 * fade out.
 */
#include "helpers/views/faid_to_black.h"

#include "helpers/views/fade_out_transition_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void FaidToBlack::Describe(::stage::Schema<FaidToBlack>& schema) {
    schema.Field("OutTransitionHelper", &FaidToBlack::outTransitionHelper_);
}

namespace {
const bool registered = ::stage::RegisterComponent<FaidToBlack>("FaidToBlack");
}

void FaidToBlack::StarFaidToBlack(float speed, std::function<void()> complete) {
    // The helper's "in" brings in the black image, so fading to black is its fade in and fading
    // back its fade out.
    outTransitionHelper_->StartFadeIn(speed, std::move(complete));
}

void FaidToBlack::StartFaidFromBlack(float speed, std::function<void()> complete) {
    outTransitionHelper_->StartFadeOut(speed, std::move(complete));
}

}  // namespace varnholt::kestrane::core::stage_helpers
