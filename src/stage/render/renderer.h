#pragma once
/// The stage's drawing: each frame's `Present` draws every enabled camera, lowest
/// `depth` first, into the surface (or a camera's texture), when drawing is on and a
/// surface is set, with the user interface's world canvases in them and its screen
/// canvases over them. Tests and tools turn drawing on only
/// for the frames they look at; planning (culling, detail levels, batching) and the figures it yields need no
/// context.
///
/// The renderer does not own the surface: whoever sets one keeps it alive until it is
/// unset or the stage ends, and its context must be current when the renderer is
/// destroyed (the GL objects go with it).

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "stage/render/draw_list.h"
#include "stage/render/image.h"
#include "stage/render/lighting.h"
#include "stage/render/surface.h"
#include "stage/render/view.h"
#include "stage/world/stage.h"

namespace stage {

class GlDevice;
class CanvasPass;
class WorldCanvasPass;

struct RendererOptions {
    /// Multisampling of the targets (clamped to what the context offers).
    int samples = 4;
    /// Texels a side of the sun's shadow map.
    int shadowResolution = 2048;
};

class Renderer : public Module {
public:
    explicit Renderer(Stage& stage);
    ~Renderer() override;

    /// Sets (or with null, unsets) the surface to draw into; resets the GL objects,
    /// which belong to the old surface's context.
    void SetSurface(Surface* surface, RendererOptions options = {});
    Surface* GetSurface() const { return surface_; }
    std::optional<std::array<int, 2>> SurfaceSize() const;

    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool Drawing() const { return drawing_; }

    /// Tells the user interface the surface's size before it lays out and takes the pointer.
    void BeginFrame() override;
    /// Lets the mouse and fingers reach world canvases: the user interface's screen ray
    /// goes through the topmost enabled camera that draws to the screen at that point.
    /// The renderer does it for its stage when a frame begins; headless tests call it.
    static void InstallScreenRay(Stage& stage);
    /// Draws the cameras' views when drawing is on; a drawing fault is logged once and
    /// turns drawing off.
    void Present() override;

    /// The views of the enabled cameras, lowest depth first.
    std::vector<View> CameraViews() const;
    /// The scene's light as the next frame would use it.
    SceneLighting GatherLighting() const;
    /// What `view` would draw now; needs no context.
    DrawList Plan(const View& view) const;
    /// What each of `views` would draw now, from one look at the scene (as a drawn frame
    /// does); needs no context.
    std::vector<DrawList> Plan(std::span<const View> views) const;
    /// Draws `views` in order and shows the surface; throws `RenderError` without a surface.
    void Draw(std::span<const View> views);

    /// Draw calls and triangles of each view of the last drawn frame.
    const std::vector<ViewStats>& LastStats() const { return lastStats_; }
    /// Draw calls of the screen canvases over the views in the last drawn frame.
    int LastOverlayDrawCalls() const;

    /// The surface's last drawn picture (top row first); empty before the first draw.
    Image ReadPixels();
    /// A camera texture's last drawn picture.
    Image ReadPixels(const RenderTexture& texture);

private:
    bool screenRayInstalled_ = false;
    void ReleaseDevice();

    Stage& stage_;
    Surface* surface_ = nullptr;
    RendererOptions options_;
    std::unique_ptr<GlDevice> device_;
    std::unique_ptr<CanvasPass> canvas_;
    int overlayDrawCalls_ = 0;
    std::unique_ptr<WorldCanvasPass> worldCanvas_;
    bool drawing_ = false;
    std::vector<ViewStats> lastStats_;
};

}  // namespace stage
