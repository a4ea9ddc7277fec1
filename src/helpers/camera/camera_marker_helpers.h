#pragma once
/// Marker components that scene data puts on camera objects: the camera of the
/// start-up screens (`CameraStartupHelper`) and a camera that draws a preview into a
/// texture (`CameraPreviewHelper`). Neither does anything itself.

#include <memory>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class RenderTexture;
}

namespace varnholt::core::stage {

class CameraStartupHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CameraStartupHelper>&) {}
};

class CameraPreviewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CameraPreviewHelper>&) {}
    std::shared_ptr<::stage::RenderTexture> previewRenderTexture;
};

}  // namespace varnholt::core::stage
