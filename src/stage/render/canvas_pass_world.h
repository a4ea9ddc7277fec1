#pragma once
/// Draws the user interface's world and curved canvases inside the 3D views: each
/// canvas's widgets are drawn by the canvas pass into a picture of their own, at the
/// pixels per canvas unit of the view that sees it largest (so text is laid out at the
/// size it is seen and stays sharp), and that picture is laid on a flat rectangle or a
/// section of a cylinder in the world, depth-tested against the scene, in the views
/// whose culling mask holds its object's layer. A canvas shows its front, the side its
/// object's -z faces.
/// Needs the renderer's context current while it lives and when it is destroyed.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "stage/render/view.h"
#include "stage/ui/draw_list.h"

namespace stage::ui {
class Canvas;
class GlyphAtlas;
}  // namespace stage::ui

namespace stage {

class CanvasPass;

/// One world canvas as this frame draws it.
struct WorldCanvasPlan {
    const ui::Canvas* canvas = nullptr;
    float scale = 1;  // picture pixels per canvas unit
    int width = 0;    // picture pixels
    int height = 0;
    ui::DrawList list;
};

/// Pixels per canvas unit at which `canvas` is seen largest by any of `views`, in
/// steps of a quarter octave (so a moving camera does not lay text out anew every
/// frame), and limited so that its picture is at most `largest` pixels a side; none
/// when no view has it in front.
std::optional<float> WorldCanvasScale(const ui::Canvas& canvas, std::span<const View> views, int largest);

/// The triangles (world positions, picture coordinates) that carry a canvas: two for a
/// flat canvas, a strip of columns for a curved one.
struct CanvasVertex {
    Vec3 position;
    Vec2 uv;
};
std::vector<CanvasVertex> CanvasSurface(const ui::Canvas& canvas);

class WorldCanvasPass {
public:
    WorldCanvasPass();
    ~WorldCanvasPass();
    WorldCanvasPass(const WorldCanvasPass&) = delete;
    WorldCanvasPass& operator=(const WorldCanvasPass&) = delete;

    /// Draws each planned canvas into its picture; leaves no framebuffer bound.
    void Prepare(std::span<const WorldCanvasPlan> plans, CanvasPass& pass, const ui::GlyphAtlas& atlas);
    /// Lays the prepared pictures into the bound target of `view`.
    void Draw(const View& view);

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace stage
