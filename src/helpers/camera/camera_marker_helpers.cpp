/*
 * Registers both marker components under their names during static initialisation, the preview one
 * only if the first registration succeeds.
 */
#include "helpers/camera/camera_marker_helpers.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraStartupHelper>("CameraStartupHelper") &&
                        ::stage::RegisterComponent<CameraPreviewHelper>("CameraPreviewHelper");
}

}  // namespace varnholt::core::stage
