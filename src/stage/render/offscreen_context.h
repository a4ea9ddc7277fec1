#pragma once
/// A drawing context with no display, for tests and tools: an OpenGL 3.3 core context
/// on a pixel buffer of a fixed size, made through EGL (Mesa's surfaceless platform, so
/// it runs on machines without a screen, in software when there is no graphics chip).

#include <array>
#include <memory>

#include "stage/render/surface.h"

namespace stage {

class OffscreenContext final : public Surface {
public:
    /// Throws `RenderError` saying why when no context can be made.
    OffscreenContext(int width, int height);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent() override;
    std::array<int, 2> DrawableSize() const override { return {width_, height_}; }
    void Present() override {}

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
};

}  // namespace stage
