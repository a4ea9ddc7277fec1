#pragma once
/// A fade of the whole screen to black and back, for the game's flows and scene data:
/// the fade (scene field "OutTransitionHelper") works a full-screen black image.

#include <functional>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class FadeOutTransitionHelper;

class FaidToBlack : public ::stage::Component {
public:
    static void Describe(::stage::Schema<FaidToBlack>& schema);

    /// Transparent to opaque at `speed` alpha a second, then `complete`.
    void StarFaidToBlack(float speed, std::function<void()> complete = {});
    /// Opaque to transparent, then `complete`.
    void StartFaidFromBlack(float speed, std::function<void()> complete = {});

private:
    base::Ref<FadeOutTransitionHelper> outTransitionHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
