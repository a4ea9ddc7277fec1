#pragma once
/// The full-screen cover of the in-game screen while a game is being created: a line
/// of text and the wait spinner over an opaque image. The game manager sets the text
/// when it starts creating the game and fades the cover out once the game is built;
/// the cover then switches its own object off. It shows the spinner on its first frame.
///
/// Scene fields: "OutTransitionHelper" (the fade of the cover's image),
/// "screenOverlayText", "waitProgressView".

#include <string>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class FadeOutTransitionHelper;
class WaitProgressView;

class ScreenOverlayHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ScreenOverlayHelper>& schema);

    void Start() override;

    void SetScreenOverlayText(const std::string& text);
    /// Hides the spinner and the text now, fades the image out at `speed` alpha a
    /// second, then deactivates the overlay's object.
    void StartScreenOverlayFadeOut(float speed);

private:
    base::Ref<FadeOutTransitionHelper> outTransitionHelper_;
    base::Ref<::stage::ui::Text> screenOverlayText_;
    base::Ref<WaitProgressView> waitProgressView_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
