/*
 * Shows canvases in the 3D scene in two stages: their widgets are first drawn flat into textures,
 * then those textures are laid on triangles in world space. `WorldCanvasScale` gives the pixel
 * density for a picture, from which a caller can size its plan. `Prepare` fills one texture per
 * plan and records it with its layer bit and the triangles from `CanvasSurface`. `Draw` reads only
 * those records, so it can run for several views after one `Prepare`, and the plans need not
 * outlive that call.
 */
#include "stage/render/canvas_pass_world.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "stage/render/canvas_pass.h"
#include "stage/render/gl_program.h"
#include "stage/render/render_error.h"
#include "stage/render/shaders.h"
#include "stage/ui/canvas.h"
#include "stage/world/object.h"

namespace stage {

namespace {

// Positions arrive already in world space, so there is no model matrix. Locations 0 and 1 must
// match the attribute pointers set in the constructor.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The picture holds display colours with premultiplied alpha, as the canvas pass draws them.
const char* const kSurfaceFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() {
    vec4 texel = texture(uPicture, vUv);
    if (texel.a < 0.004)
        discard;
    fragColour = texel;
}
)";

/// A curved canvas bends in columns of at most this many degrees.
constexpr float kColumnDegrees = 2.5f;

}  // namespace

std::optional<float> WorldCanvasScale(const ui::Canvas& canvas, std::span<const View> views, int largest) {
    const ui::Rect area = canvas.AreaFor({0, 0});
    if (area.Empty())
        return std::nullopt;
    // The scale is sampled at the centre and four corners, since perspective can make one end of a
    // canvas much larger than the other.
    const Vec2 probes[] = {
        area.Centre(), area.min, area.max, {area.min.x, area.max.y}, {area.max.x, area.min.y}};
    // Measured over a step of several units, so the figure is not lost in rounding.
    const float step = std::max(1.0f, std::min(area.Width(), area.Height()) * 0.05f);
    const std::uint32_t layer = 1u << canvas.Owner().Layer();
    float best = 0;
    for (const View& view : views) {
        if ((view.cullingMask & layer) == 0)
            continue;
        for (Vec2 p : probes) {
            const Vec3 at = WorldToScreenPoint(view, canvas.CanvasToWorld(p));
            // Only depth is tested, so a canvas beyond the screen's side edges still gets a scale.
            // The negated comparison also rejects a NaN depth.
            if (!(at.z > view.nearClip) || at.z > view.farClip)
                continue;
            for (Vec2 along : {Vec2(step, 0), Vec2(0, step)}) {
                const Vec3 next = WorldToScreenPoint(view, canvas.CanvasToWorld(p + along));
                const float pixels = std::hypot(next.x - at.x, next.y - at.y) / step;
                if (std::isfinite(pixels))
                    best = std::max(best, pixels);
            }
        }
    }
    if (!(best > 0))
        return std::nullopt;
    // Rounds up to the next quarter power of two, so the picture is not coarser than the view
    // needs: 100 pixels per unit has log2 6.64, which becomes 6.75 and gives about 107.6.
    float scale = std::exp2(std::ceil(std::log2(best) * 4) / 4);
    const float side = std::max(area.Width(), area.Height());
    // Applied after the rounding, so the size limit wins: a side of 1000 units with `largest` 2048
    // gets at most 2.048.
    scale = std::min(scale, static_cast<float>(largest) / side);
    return scale;
}

std::vector<CanvasVertex> CanvasSurface(const ui::Canvas& canvas) {
    const ui::Rect area = canvas.AreaFor({0, 0});
    int columns = 1;
    if (canvas.Space() == ui::CanvasSpace::Curved) {
        // Width in metres over the radius is the arc in radians, here turned into degrees. 1000
        // units at 500 per metre on a radius of 2 is 1 radian, 57.3 degrees, hence 23 columns.
        const float degrees = area.Width() / canvas.unitsPerMetre / canvas.curveRadius * 57.2957795f;
        columns = std::clamp(static_cast<int>(std::ceil(degrees / kColumnDegrees)), 1, 256);
    }
    std::vector<CanvasVertex> triangles;
    triangles.reserve(static_cast<std::size_t>(columns) * 6);
    // Neighbouring columns compute their shared edge from the same column number, so their
    // vertices coincide and no crack opens.
    const auto at = [&](int column, int row) {
        const float u = static_cast<float>(column) / columns;
        const Vec2 point{area.min.x + area.Width() * u, row ? area.max.y : area.min.y};
        return CanvasVertex{canvas.CanvasToWorld(point), {u, static_cast<float>(row)}};
    };
    // Both triangles of a column wind the same way. `Draw` culls back faces, so reversing the
    // order would change the side from which the canvas is visible.
    for (int c = 0; c < columns; ++c)
        for (const auto& [column, row] :
             {std::pair{c, 0}, {c + 1, 0}, {c + 1, 1}, {c, 0}, {c + 1, 1}, {c, 1}})
            triangles.push_back(at(column, row));
    return triangles;
}

struct WorldCanvasPass::Gl {
    GLuint program = 0;
    GLint viewProjection = -1;
    GLint picture = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint fbo = 0;
    // Texture 0 means none has been made yet; width and height are those of the storage last
    // allocated.
    struct Picture {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Picture> pictures;  // one per planned canvas, reused frame to frame
    // Borrows its texture from `pictures`, so it holds only until the next `Prepare`. Plans
    // without a size are skipped, so indices here need not match those of `pictures`.
    struct Prepared {
        GLuint texture;
        std::uint32_t layer;  // the canvas's layer bit, for the views' culling masks
        std::vector<CanvasVertex> surface;
    };
    std::vector<Prepared> prepared;
};

WorldCanvasPass::WorldCanvasPass() : gl_(std::make_unique<Gl>()) {
    gl_->program = LinkProgram({shaders::kPrelude, kSurfaceVertex}, {shaders::kPrelude, kSurfaceFragment},
                               "world canvas");
    gl_->viewProjection = glGetUniformLocation(gl_->program, "uViewProjection");
    gl_->picture = glGetUniformLocation(gl_->program, "uPicture");
    glGenVertexArrays(1, &gl_->vao);
    glGenBuffers(1, &gl_->vbo);
    // The vertex array remembers the layout and the buffer it reads from, so `Draw` only has to
    // refill that buffer.
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<const void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<const void*>(offsetof(CanvasVertex, uv)));
    glBindVertexArray(0);
    glGenFramebuffers(1, &gl_->fbo);
}

WorldCanvasPass::~WorldCanvasPass() {
    // A slot whose plan never had a size still holds texture 0, which OpenGL ignores on deletion.
    for (const Gl::Picture& p : gl_->pictures)
        glDeleteTextures(1, &p.texture);
    glDeleteFramebuffers(1, &gl_->fbo);
    glDeleteBuffers(1, &gl_->vbo);
    glDeleteVertexArrays(1, &gl_->vao);
    glDeleteProgram(gl_->program);
}

void WorldCanvasPass::Prepare(std::span<const WorldCanvasPlan> plans, CanvasPass& pass,
                              const ui::GlyphAtlas& atlas) {
    // Dropped first, because these records name textures that may be deleted just below.
    gl_->prepared.clear();
    // Pictures of canvases no longer drawn are let go; the others are reused in order.
    for (std::size_t i = plans.size(); i < gl_->pictures.size(); ++i)
        glDeleteTextures(1, &gl_->pictures[i].texture);
    gl_->pictures.resize(plans.size());
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->fbo);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const WorldCanvasPlan& plan = plans[i];
        if (plan.width <= 0 || plan.height <= 0)
            continue;
        Gl::Picture& picture = gl_->pictures[i];
        if (!picture.texture)
            glGenTextures(1, &picture.texture);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        // Pictures belong to positions in `plans`, not to canvases, so storage is remade only when
        // the size at a position changes.
        if (picture.width != plan.width || picture.height != plan.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, plan.width, plan.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            picture.width = plan.width;
            picture.height = plan.height;
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw RenderError("a world canvas's picture cannot be drawn into");
        glViewport(0, 0, plan.width, plan.height);
        // Cleared to transparent black, which adds nothing under premultiplied blending where no
        // widget is drawn.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        pass.Draw(plan.list, atlas, plan.width, plan.height);
        // Bound again because the canvas pass may have bound the atlas or other pictures. The
        // mipmaps must follow the drawing, as they are built from the full-size level and the
        // minifying filter reads them.
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        glGenerateMipmap(GL_TEXTURE_2D);
        gl_->prepared.push_back(
            {picture.texture, 1u << plan.canvas->Owner().Layer(), CanvasSurface(*plan.canvas)});
    }
    // Detached so that this framebuffer does not keep a texture alive after it is deleted.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldCanvasPass::Draw(const View& view) {
    if (gl_->prepared.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Canvases are hidden by nearer scene surfaces but write no depth, so overlapping ones blend
    // in plan order.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Colour is already multiplied by alpha: a half-covered white texel of 0.5 over 0.2 gives 0.5
    // + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl_->program);
    const Mat4 viewProjection = view.ViewProjection();
    glUniformMatrix4fv(gl_->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(gl_->picture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    for (const Gl::Prepared& p : gl_->prepared) {
        if ((view.cullingMask & p.layer) == 0)
            continue;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.surface.size() * sizeof(CanvasVertex)),
                     p.surface.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(p.surface.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must come back on, since the mask would also block a later depth clear. Depth
    // testing and face culling stay enabled.
    glDepthMask(GL_TRUE);
}

}  // namespace stage
