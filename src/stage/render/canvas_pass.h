#pragma once
/// Draws the user interface's list of quads over the 3D views (or into a world
/// canvas's picture): rounded rectangles with outlines and fill cuts, glyphs from the
/// text atlas and pieces of pictures, each clipped to its rectangle. Quads in order
/// that need no other picture share a draw call. Colours are display colours, blended over what is already
/// drawn. Needs the renderer's context current while it lives and when it is destroyed.

#include <cstdint>
#include <memory>

namespace stage {
struct Image;
}

namespace stage::ui {
struct DrawList;
class GlyphAtlas;
}  // namespace stage::ui

namespace stage {

class CanvasPass {
public:
    CanvasPass();
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    /// Draws `list` into the bound framebuffer of `width` x `height` pixels.
    void Draw(const ui::DrawList& list, const ui::GlyphAtlas& atlas, int width, int height);
    /// Draw calls of the last `Draw`.
    int LastDrawCalls() const { return lastDrawCalls_; }

private:
    unsigned PictureTexture(const std::shared_ptr<const Image>& picture);

    struct Gl;
    std::unique_ptr<Gl> gl_;
    int lastDrawCalls_ = 0;
};

}  // namespace stage
