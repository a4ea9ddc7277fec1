/*
 * Saves one picture of the screen as a PNG. Start launches a routine that waits for the end of a
 * frame, reads the pixels back, writes them and finishes.
 */
#include "helpers/camera/camera_output_helper.h"

#include <filesystem>

#include "base/log.h"
#include "stage/render/image.h"
#include "stage/render/renderer.h"
#include "stage/world/stage.h"

namespace varnholt::core::stage {

namespace {
const bool registered = ::stage::RegisterComponent<CameraOutputHelper>("CameraOutputHelper");
}

void CameraOutputHelper::Start() {
    StartRoutine(WriteScreen());
}

::stage::Routine CameraOutputHelper::WriteScreen() {
    co_await ::stage::EndOfFrame{};
    auto* renderer = GetStage().TryGet<::stage::Renderer>();
    const ::stage::Image image = renderer ? renderer->ReadPixels() : ::stage::Image{};
    // A stage without a renderer and a read that gives no pixels both arrive here as an empty
    // image.
    if (image.rgba.empty()) {
        GetStage().Log().Warning(std::string("No drawn frame to write to ") + kFile + ".");
        co_return;
    }
    const std::filesystem::path file(kFile);
    std::filesystem::create_directories(file.parent_path());
    ::stage::WritePng(image, file);
}

}  // namespace varnholt::core::stage
