#pragma once
/// Fades an image ("fadeOutImage") in or out over the frames that follow: its alpha
/// goes from 0 to 1 (`StartFadeIn`) or from 1 to 0 (`StartFadeOut`) at `fadeSpeed`
/// alpha per second of game time, whatever it was before; its red, green and blue stay.
/// `complete`, when given, runs once, on the frame the fade reaches its end.

#include <functional>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class FadeOutTransitionHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<FadeOutTransitionHelper>& schema);

    void StartFadeOut(float fadeSpeed, std::function<void()> complete = {});
    void StartFadeIn(float fadeSpeed, std::function<void()> complete = {});

    ::stage::ui::Image* GetFadeOutImage() const { return fadeOutImage_.Get(); }

private:
    ::stage::Routine DoFade(float fadeSpeed, int direction, std::function<void()> complete);

    base::Ref<::stage::ui::Image> fadeOutImage_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
