/*
 * Turns a stage's enabled cameras, lights, meshes, particles and user interface into pictures on a
 * surface. A frame gathers the scene once, plans a draw list for each view from that one look, and
 * hands the lists to a GlDevice; world canvases are drawn inside each view, screen canvases over
 * the finished views. Planning on its own runs the same gathering code without a device. The
 * device and the two canvas passes are created on demand in Draw, with the surface's context
 * current, and ReleaseDevice drops them together.
 */
#include "stage/render/renderer.h"

#include "stage/render/canvas_pass.h"
#include "stage/render/canvas_pass_world.h"
#include "stage/ui/canvas.h"
#include "stage/ui/text/glyph_atlas.h"
#include "stage/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "stage/render/camera.h"
#include "stage/render/environment.h"
#include "stage/render/gl_device.h"
#include "stage/render/light.h"
#include "stage/render/lod_group.h"
#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/particle_system.h"
#include "stage/render/rain.h"
#include "stage/render/render_error.h"
#include "stage/world/clock.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace stage {

// A new renderer has no surface and drawing off, so Present does nothing until both SetSurface and
// SetDrawing(true) have been called.
Renderer::Renderer(Stage& stage) : stage_(stage) {}

// Defined here because the unique_ptr members need the complete types of GlDevice and the canvas
// passes to delete them.
Renderer::~Renderer() {
    ReleaseDevice();
}

// Leaves all three GL owners null on every path, so the next Draw builds them anew. Checking
// device_ alone is enough: Draw creates it before either canvas pass, so without it there are no
// passes.
void Renderer::ReleaseDevice() {
    if (!device_)
        return;
    if (surface_ && surface_->MakeCurrent()) {
        // Reverse order of creation, while the context is current for the GL deletes the
        // destructors make.
        worldCanvas_.reset();
        canvas_.reset();
        device_.reset();
        return;
    }
    // Without its context the GL objects are gone already, and GL cannot be called to
    // delete them: only the bookkeeping is dropped.
    [[maybe_unused]] CanvasPass* orphanCanvas = canvas_.release();
    // release() gives up the pointer without running the destructor, which is what keeps GL from
    // being called here.
    [[maybe_unused]] WorldCanvasPass* orphanWorld = worldCanvas_.release();
    [[maybe_unused]] GlDevice* orphan = device_.release();
}

// The old objects must go before surface_ changes, because ReleaseDevice makes the old surface's
// context current to delete them. Passing the same surface again is how new options take effect:
// they are handed to the device only when it is created.
void Renderer::SetSurface(Surface* surface, RendererOptions options) {
    ReleaseDevice();
    surface_ = surface;
    options_ = options;
}

std::optional<std::array<int, 2>> Renderer::SurfaceSize() const {
    if (!surface_)
        return std::nullopt;
    return surface_->DrawableSize();
}

// The stable sort keeps cameras of equal depth in the order the stage lists them, so their overlap
// does not flicker between frames. Cameras that draw into a texture are included.
std::vector<View> Renderer::CameraViews() const {
    std::vector<Camera*> cameras = stage_.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->Enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<View> views;
    views.reserve(cameras.size());
    for (const Camera* camera : cameras)
        views.push_back(camera->MakeView());
    return views;
}

// Colours are made linear before the intensity multiplies them, so intensity scales light and not
// the encoded value: a channel of 0.5 at intensity 2 gives about 0.43, not 1.
SceneLighting Renderer::GatherLighting() const {
    SceneLighting lighting;
    for (Light* light : stage_.FindObjectsOfType<Light>()) {
        if (!light->Enabled() || light->intensity <= 0)
            continue;
        const Vec3 color = SrgbToLinear(light->color) * light->intensity;
        if (light->Directional()) {
            // One sun at most: the first enabled directional light with a positive intensity wins
            // and later ones are ignored. Point lights are collected without a limit at this
            // stage.
            if (lighting.hasSun)
                continue;
            lighting.hasSun = true;
            lighting.sunDirection = Normalized(light->GetTransform().Forward());
            lighting.sunColor = color;
            lighting.sunShadows = light->castShadows;
            lighting.shadowDistance = light->shadowDistance;
            lighting.shadowSoftness = light->shadowSoftness;
        } else {
            lighting.points.push_back({light->GetTransform().Position(), light->range, color});
        }
    }
    // Without an Environment the sky, ambient and cloud values stay at the defaults of
    // SceneLighting.
    if (const Environment* environment = stage_.FindObjectOfType<Environment>()) {
        lighting.sky = SrgbToLinear(environment->skyColor);
        lighting.horizon = SrgbToLinear(environment->horizonColor);
        lighting.ground = SrgbToLinear(environment->groundColor);
        lighting.ambient = environment->ambientIntensity;
        lighting.exposure = environment->exposure;
        lighting.cloudCover = std::clamp(environment->cloudCover, 0.0f, 1.0f);
        lighting.cloudColor = SrgbToLinear(environment->cloudColor);
        lighting.cloudScale = environment->cloudScale;
        // Computed from the clock instead of added up frame by frame, so planning twice at one
        // moment gives the same clouds.
        lighting.cloudOffset = environment->cloudWind * static_cast<float>(stage_.GetClock().Time());
    }
    lighting.time = static_cast<float>(stage_.GetClock().Time());
    return lighting;
}

namespace {

// One look at the scene, shared by all views of a frame. The pointers are borrowed from the stage,
// and the struct lives no longer than the Plan or Draw call that made it.
struct Gathered {
    std::vector<MeshRenderer*> renderers;
    std::vector<LodGroup*> lodGroups;
    std::vector<ParticleSystem*> particles;
    std::vector<Rain*> rains;
    float time = 0;
};

Gathered Gather(Stage& stage) {
    Gathered g;
    g.renderers = stage.FindObjectsOfType<MeshRenderer>();
    std::erase_if(g.renderers, [](const MeshRenderer* r) { return !r->Enabled(); });
    g.lodGroups = stage.FindObjectsOfType<LodGroup>();
    std::erase_if(g.lodGroups, [](const LodGroup* l) { return !l->Enabled(); });
    g.particles = stage.FindObjectsOfType<ParticleSystem>();
    std::erase_if(g.particles, [](const ParticleSystem* p) { return !p->Enabled(); });
    g.rains = stage.FindObjectsOfType<Rain>();
    std::erase_if(g.rains, [](const Rain* r) { return !r->Enabled(); });
    g.time = static_cast<float>(stage.GetClock().Time());
    return g;
}

// An empty `shadow` tells PlanView to plan no shadow. With a shadow distance of 60, a view whose
// near clip is 0.1 gets a fitted one and a view starting at 80 does not. Plan passes the
// resolution asked for in the options, Draw the one the device reports, so a drawn frame's fit
// matches the device's map.
DrawList PlanWith(const View& view, const Gathered& scene, const SceneLighting& lighting,
                  int shadowResolution) {
    std::optional<ShadowSetup> shadow;
    // A view that starts beyond the shadow distance has no shadow to show.
    if (lighting.hasSun && lighting.sunShadows && view.nearClip < lighting.shadowDistance)
        shadow = FitShadow(view, lighting.sunDirection, lighting.shadowDistance, shadowResolution);
    return PlanView(view, {scene.renderers, scene.lodGroups, scene.particles, scene.rains, scene.time},
                    shadow);
}

}  // namespace

DrawList Renderer::Plan(const View& view) const {
    return PlanWith(view, Gather(stage_), GatherLighting(), options_.shadowResolution);
}

std::vector<DrawList> Renderer::Plan(std::span<const View> views) const {
    const Gathered scene = Gather(stage_);
    const SceneLighting lighting = GatherLighting();
    std::vector<DrawList> lists;
    lists.reserve(views.size());
    for (const View& view : views)
        lists.push_back(PlanWith(view, scene, lighting, options_.shadowResolution));
    return lists;
}

// The stage may have no user interface, hence TryGet. The ray is installed once, even when no
// surface is set yet, while the size is passed on every frame because a window can be resized.
void Renderer::BeginFrame() {
    if (ui::Ui* ui = stage_.TryGet<ui::Ui>()) {
        if (const auto size = SurfaceSize())
            ui->SetScreenSize({static_cast<float>((*size)[0]), static_cast<float>((*size)[1])});
        if (!screenRayInstalled_) {
            InstallScreenRay(stage_);
            screenRayInstalled_ = true;
        }
    }
}

void Renderer::InstallScreenRay(Stage& stage) {
    // The stage, not the renderer: the user interface may outlive this module.
    stage.Get<ui::Ui>().SetScreenRay([&stage](Vec2 pixels) -> std::optional<std::pair<Vec3, Vec3>> {
        // Looked up on every call, so cameras added, disabled or reordered since the last one
        // count at once. Cameras with a target texture are left out, as their picture is not on
        // the screen itself.
        std::vector<Camera*> cameras = stage.FindObjectsOfType<Camera>();
        std::erase_if(cameras, [](const Camera* c) { return !c->Enabled() || c->TargetTexture(); });
        // Highest depth first, the reverse of the drawing order: the camera drawn last lies on top
        // and must be asked first.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
        for (const Camera* camera : cameras) {
            const std::array<int, 2> size = camera->PixelSize();
            const float x = pixels.x / static_cast<float>(size[0]);
            const float y = pixels.y / static_cast<float>(size[1]);
            const Vec4& r = camera->rect;
            // `rect` holds x, y, width and height as fractions. With a pixel width of 1280, pixel
            // 960 gives x = 0.75, which lies within a rect that starts at 0.5 and is 0.5 wide.
            // Edges count as inside, so on a shared border the topmost camera takes the point.
            if (x < r.x || x > r.x + r.z || y < r.y || y > r.y + r.w)
                continue;
            const Ray ray = camera->ScreenPointToRay({pixels.x, pixels.y, 0});
            return std::make_pair(ray.origin, ray.direction);
        }
        return std::nullopt;
    });
}

// Only RenderError is caught; other exceptions pass through. After a fault, drawing stays off
// until SetDrawing(true) is called again.
void Renderer::Present() {
    if (!drawing_ || !surface_)
        return;
    const std::vector<View> views = CameraViews();
    try {
        Draw(views);
    } catch (const RenderError& e) {
        // A context or program that fails now fails every frame: say it once and stop.
        drawing_ = false;
        stage_.Log().Error(std::string("drawing stopped: ") + e.what());
    }
}

void Renderer::Draw(std::span<const View> views) {
    if (!surface_)
        throw RenderError("nothing to draw into: the renderer has no surface");
    if (!surface_->MakeCurrent())
        throw RenderError("the surface's drawing context is gone");
    // Waits for the first draw because building the device needs the context made current just
    // above.
    if (!device_)
        device_ = std::make_unique<GlDevice>(stage_.GetContent(), stage_.Log(), options_.samples,
                                             options_.shadowResolution);
    const Gathered scene = Gather(stage_);
    const SceneLighting lighting = GatherLighting();
    const std::array<int, 2> size = surface_->DrawableSize();

    // The user interface: world canvases at the size the views see them, the screen
    // canvases at the surface's size. Glyphs that one list adds may move the places of
    // those in the lists before it; then all are gathered again.
    ui::Ui* ui = stage_.TryGet<ui::Ui>();
    ui::DrawList widgets;
    std::vector<WorldCanvasPlan> worldCanvases;
    if (ui) {
        // Set again although BeginFrame does it, since Draw can be called on its own.
        ui->SetScreenSize({static_cast<float>(size[0]), static_cast<float>(size[1])});
        // If the atlas is at generation 7 when a pass starts and new glyphs move it to 8, lists
        // built earlier in that pass may hold old places, so all are rebuilt. The second pass
        // normally finds its glyphs present and stops. Four passes bound the work; the last lists
        // are then used.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const std::uint64_t generation = ui->Atlas().Generation();
            ui->Layout();
            worldCanvases.clear();
            // World canvases blend over one another without hiding each other: within
            // one sorting order the farthest from the top camera draws first.
            std::vector<const ui::Canvas*> inWorld = ui->WorldCanvases();
            if (!views.empty()) {
                // Present passes views lowest depth first, so the last one is the top camera.
                // Squared distances are enough for comparing.
                const Vec3 eye = views.back().eye;
                auto away = [&eye](const ui::Canvas* c) {
                    const Vec3 d = c->GetTransform().Position() - eye;
                    return d.x * d.x + d.y * d.y + d.z * d.z;
                };
                std::stable_sort(inWorld.begin(), inWorld.end(),
                                 [&away](const ui::Canvas* a, const ui::Canvas* b) {
                                     if (a->sortingOrder != b->sortingOrder)
                                         return a->sortingOrder < b->sortingOrder;
                                     return away(a) > away(b);
                                 });
            }
            for (const ui::Canvas* canvas : inWorld) {
                constexpr int kLargestPicture = 4096;
                const std::optional<float> scale = WorldCanvasScale(*canvas, views, kLargestPicture);
                if (!scale)
                    continue;
                const ui::Rect area = canvas->AreaFor({0, 0});
                // Rounded up so that a partly covered last pixel is kept: an area 50.5 high at
                // scale 2 needs 101 pixels.
                WorldCanvasPlan plan{canvas, *scale, static_cast<int>(std::ceil(area.Width() * *scale)),
                                     static_cast<int>(std::ceil(area.Height() * *scale)),
                                     ui->BuildCanvasDrawList(*canvas, *scale)};
                if (!plan.list.quads.empty())
                    worldCanvases.push_back(std::move(plan));
            }
            widgets = ui->DrawAsLaidOut();
            if (ui->Atlas().Generation() == generation)
                break;
        }
    }
    // World canvases need this pass too, since Prepare is given it. Neither pass is created while
    // there is nothing to draw with it.
    if ((!widgets.quads.empty() || !worldCanvases.empty()) && !canvas_)
        canvas_ = std::make_unique<CanvasPass>();
    if (!worldCanvases.empty()) {
        if (!worldCanvas_)
            worldCanvas_ = std::make_unique<WorldCanvasPass>();
        // Must follow the loop above, when glyph places have settled, and come before the views
        // that show these canvases.
        worldCanvas_->Prepare(worldCanvases, *canvas_, ui->Atlas());
    }

    // From here on one entry per view is added, in the order of `views`.
    lastStats_.clear();
    for (const View& view : views) {
        const DrawList list = PlanWith(view, scene, lighting, device_->ShadowResolution());
        device_->DrawView(view, list, lighting, size);
        if (!worldCanvases.empty())
            device_->DrawInView(view, size, [&] { worldCanvas_->Draw(view); });
        lastStats_.push_back(list.stats);
    }
    // The screen canvases go over the views, sized to the surface.
    overlayDrawCalls_ = 0;
    if (!widgets.quads.empty()) {
        device_->DrawOverlay(
            size, [&](int width, int height) { canvas_->Draw(widgets, ui->Atlas(), width, height); });
        overlayDrawCalls_ = canvas_->LastDrawCalls();
    }
    device_->Finish();
    surface_->Present();
}

int Renderer::LastOverlayDrawCalls() const {
    return overlayDrawCalls_;
}

// Reads only what an earlier Draw left behind: it never creates a device, and returns an empty
// image when there is none or the context is gone.
Image Renderer::ReadPixels() {
    if (!device_ || !surface_ || !surface_->MakeCurrent())
        return {};
    return device_->ReadSurface();
}

Image Renderer::ReadPixels(const RenderTexture& texture) {
    if (!device_ || !surface_ || !surface_->MakeCurrent())
        return {};
    return device_->ReadTexture(texture);
}

}  // namespace stage
