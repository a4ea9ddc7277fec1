/*
 * Registers both marker components by name; the second registration runs only when the first
 * returns true.
 */
#include "helpers/views/canvas_markers.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<CrossPlatformEntityHelper>("CrossPlatformEntityHelper") &&
                        ::stage::RegisterComponent<TutorialCanvasHelper>("TutorialCanvasHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
