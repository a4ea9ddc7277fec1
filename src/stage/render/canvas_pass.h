#pragma once
/// Draws the user interface's list of quads over the 3D views: rounded rectangles
/// with outlines and fill cuts, and glyphs from the text atlas, each clipped to its
/// rectangle. Colours are display colours, blended over what is already drawn.
/// Needs the renderer's context current while it lives and when it is destroyed.

#include <cstdint>
#include <memory>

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

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace stage
