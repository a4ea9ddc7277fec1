#pragma once
/// The renderer's drawing backend: OpenGL objects for meshes, pictures, the shadow map
/// and the multisampled targets, and the passes that draw a planned view. Needs the
/// context current while it lives and when it is destroyed.
///
/// Each target (the surface, or a camera's texture) has a multisampled buffer that the
/// frame's views draw into in order, so a view that clears only depth stacks on the one
/// before; `Finish` resolves every buffer drawn this frame into its target.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "stage/render/draw_list.h"
#include "stage/render/image.h"
#include "stage/render/lighting.h"
#include "stage/render/view.h"

namespace base {
class Log;
}

namespace stage {

class Content;

class GlDevice {
public:
    /// Pictures named by materials are read from under the content's root; faults go
    /// to `log`. Both belong to the stage and outlive the device.
    GlDevice(const Content& content, base::Log& log, int samples, int shadowResolution);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    int ShadowResolution() const { return shadowResolution_; }
    /// Draws one view into its target's buffer; the surface is `surfaceSize` pixels.
    void DrawView(const View& view, const DrawList& list, const SceneLighting& lighting,
                  std::array<int, 2> surfaceSize);
    /// Runs `draw` with the buffer of `view`'s target bound and its viewport set, after
    /// `DrawView`, for what the view shows beside its meshes (world canvases).
    void DrawInView(const View& view, std::array<int, 2> surfaceSize, const std::function<void()>& draw);
    /// Runs `draw` with the surface's buffer bound (cleared first when no view drew into it
    /// this frame), for what goes over the views: the user interface.
    void DrawOverlay(std::array<int, 2> surfaceSize, const std::function<void(int width, int height)>& draw);
    /// Resolves the buffers drawn since the last call into their targets.
    void Finish();
    /// The surface's picture as of the last `Finish`; empty before any.
    Image ReadSurface();
    /// A camera texture's picture as of the last `Finish`; empty when never drawn.
    Image ReadTexture(const RenderTexture& texture);

private:
    struct Target;
    struct GpuMesh;
    struct Program;

    Target& TargetFor(const View& view, std::array<int, 2> surfaceSize);
    const GpuMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const std::string& name);
    void UploadInstances(const DrawList& list);
    void BindInstances(std::uint32_t firstInstance);
    void DrawShadowMap(const DrawList& list);
    void DrawSky(const View& view, const SceneLighting& lighting);
    /// `blended`: the transparent pass, where an instance's fade lowers its alpha.
    void DrawBatches(const std::vector<DrawBatch>& batches, const View& view, const DrawList& list,
                     const SceneLighting& lighting, bool blended);
    Image Read(Target& target);

    const Content& content_;
    base::Log& log_;
    int samples_;
    int shadowResolution_;
    std::unique_ptr<Program> lit_;
    std::unique_ptr<Program> shadow_;
    std::unique_ptr<Program> sky_;
    std::unique_ptr<Target> surface_;
    struct TextureTarget {
        std::weak_ptr<const RenderTexture> owner;
        std::unique_ptr<Target> target;
    };
    std::map<const RenderTexture*, TextureTarget> textureTargets_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::uint64_t frame_ = 0;  // frames finished, to let go of meshes no longer drawn
    std::map<std::string, unsigned, std::less<>> textures_;
    unsigned whiteTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    unsigned emptyVao_ = 0;
};

}  // namespace stage
