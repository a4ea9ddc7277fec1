/*
 * Draws a UI draw list over the current target with one shader program for shapes, glyphs and
 * pictures. Draw brings the glyph atlas up to date, resolves each picture to a cached texture,
 * expands the quads into vertices grouped in batches, then uploads them in one buffer and issues
 * one draw call per batch. Colours are premultiplied by alpha from picture upload through shader
 * output to blending, so these three must change together. Construction, drawing and destruction
 * all need the GL context to be current.
 */
#include "stage/render/canvas_pass.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/render/gl_program.h"
#include "stage/render/image.h"
#include "stage/render/render_error.h"
#include "stage/render/shaders.h"
#include "stage/ui/draw_list.h"
#include "stage/ui/text/glyph_atlas.h"

namespace stage {

namespace {

// Maps pixels to clip space with y up: on a screen 800 wide, x 200 becomes -0.5. Clip, shape and
// fill are equal at all corners of a quad, so interpolation hands them to the fragments unchanged.
const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;   // pixels
layout(location = 1) in vec2 aLocal;      // pixels from the quad's centre
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aClip;       // min x, min y, max x, max y in pixels
layout(location = 5) in vec4 aShape;      // half width, half height, radius, border
layout(location = 6) in vec4 aFill;       // kind, amount, reverse, texture (0 none, 1 glyphs, 2 picture)
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColour;
out vec4 vClip;
out vec4 vShape;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColour = aColour;
    vClip = aClip;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture kind arrives as an interpolated float, hence the tests at 0.5 and 1.5 instead of
// equality. For a plain shape, coverage falls from 1 to 0 across the pixel centred on the edge. A
// border keeps only a ring: with width 2, a distance of -1 gives full coverage, while -5 gives
// clamp(-2.5) = 0. Picture colour is divided by its alpha before tinting, because the last line
// multiplies by the combined alpha again.
const char* const kCanvasFragment = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColour;
in vec4 vClip;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
out vec4 fragColour;

// Distance to a rounded rectangle's edge: negative inside.
float RoundedDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 pixel = gl_FragCoord.xy;
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x > vClip.z || pixel.y > vClip.w)
        discard;
    float coverage = 1.0;
    vec3 colour = vColour.rgb;
    if (vFill.w > 1.5) {
        // Pictures are uploaded with premultiplied alpha, so filtering bleeds no fringes.
        vec4 texel = texture(uPicture, vUv);
        coverage = texel.a;
        colour *= texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0);
    } else if (vFill.w > 0.5) {
        coverage = texture(uGlyphs, vUv).r;
    } else {
        float d = RoundedDistance(vLocal, vShape.xy, vShape.z);
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0)
            coverage *= clamp(d + vShape.w + 0.5, 0.0, 1.0);
    }
    int kind = int(vFill.x + 0.5);
    if (kind != 0) {
        vec2 along = (vLocal + vShape.xy) / max(2.0 * vShape.xy, vec2(1e-4));
        float t = kind == 1 ? along.x : kind == 2 ? along.y : 0.0;
        if (kind == 3) {
            float angle = atan(vLocal.x, vLocal.y);  // 0 at the top, clockwise
            if (angle < 0.0)
                angle += 6.28318530718;
            t = angle / 6.28318530718;
        }
        if (vFill.z > 0.5)
            t = 1.0 - t;
        if (t > vFill.y)
            discard;
    }
    float alpha = vColour.a * coverage;
    if (alpha <= 0.0)
        discard;
    fragColour = vec4(colour * alpha, alpha);
}
)";

// Settings of the whole quad are repeated in each vertex, so quads of different shape, clip or
// fill can share a draw call. The members must match the attribute sizes set up in the constructor
// and the locations in the vertex shader.
struct Vertex {
    float position[2];
    float local[2];
    float uv[2];
    float colour[4];
    float clip[4];
    float shape[4];
    float fill[4];
};

}  // namespace

struct CanvasPass::Gl {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint atlas = 0;
    GLint screen = -1;
    GLint glyphs = -1;
    GLint picture = -1;
    /// Textures of the pictures drawn, kept while their pictures live.
    std::map<const Image*, std::pair<std::weak_ptr<const Image>, GLuint>> pictures;
    // Version and size of what the atlas texture holds now; a difference in any of the three makes
    // Draw upload it again.
    std::uint64_t atlasVersion = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    // Kept between draws so that its memory is reused.
    std::vector<Vertex> vertices;
};

CanvasPass::CanvasPass() : gl_(std::make_unique<Gl>()) {
    gl_->program =
        LinkProgram({shaders::kPrelude, kCanvasVertex}, {shaders::kPrelude, kCanvasFragment}, "canvas");
    gl_->screen = glGetUniformLocation(gl_->program, "uScreen");
    gl_->glyphs = glGetUniformLocation(gl_->program, "uGlyphs");
    gl_->picture = glGetUniformLocation(gl_->program, "uPicture");

    glGenVertexArrays(1, &gl_->vao);
    glGenBuffers(1, &gl_->vbo);
    glBindVertexArray(gl_->vao);
    // Must be bound before the attributes are described: each glVertexAttribPointer records the
    // buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    const auto attribute = [](GLuint index, int count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 2, offsetof(Vertex, uv));
    attribute(3, 4, offsetof(Vertex, colour));
    attribute(4, 4, offsetof(Vertex, clip));
    attribute(5, 4, offsetof(Vertex, shape));
    attribute(6, 4, offsetof(Vertex, fill));
    glBindVertexArray(0);

    // The texture gets its storage on the first upload in Draw, not here.
    glGenTextures(1, &gl_->atlas);
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

CanvasPass::~CanvasPass() {
    for (const auto& [key, entry] : gl_->pictures)
        glDeleteTextures(1, &entry.second);
    glDeleteTextures(1, &gl_->atlas);
    glDeleteBuffers(1, &gl_->vbo);
    glDeleteVertexArrays(1, &gl_->vao);
    glDeleteProgram(gl_->program);
}

// The cache is keyed by address, so a picture whose pixels change while it lives keeps its first
// texture. A new texture is left bound on the active unit, which is why Draw binds the atlas again
// before drawing.
GLuint CanvasPass::PictureTexture(const std::shared_ptr<const Image>& picture) {
    auto& pictures = gl_->pictures;
    // Let go of the textures of pictures that are gone (their address may be reused).
    for (auto it = pictures.begin(); it != pictures.end();)
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    if (auto it = pictures.find(picture.get()); it != pictures.end())
        return it->second.second;
    std::vector<std::uint8_t> premultiplied(picture->rgba);
    // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. The bound on i + 3 leaves an incomplete last pixel alone.
    for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
        const unsigned a = premultiplied[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Set explicitly because the atlas upload leaves the alignment at 1; RGBA rows are always a
    // multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    // The minifying filter set next reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The weak pointer lets the picture die while cached; its texture is then deleted by the sweep
    // in a later call, or by the destructor.
    pictures.emplace(picture.get(), std::make_pair(std::weak_ptr<const Image>(picture), texture));
    return texture;
}

void CanvasPass::Draw(const ui::DrawList& list, const ui::GlyphAtlas& atlas, int width, int height) {
    // Reset before the early returns, so a draw that does nothing reports no calls.
    lastDrawCalls_ = 0;
    if (list.quads.empty() || width <= 0 || height <= 0)
        return;
    // Glyphs are drawn at the size they were rendered, one texel to a pixel: no filtering.
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    if (gl_->atlasVersion != atlas.Version() || gl_->atlasWidth != atlas.Width() ||
        gl_->atlasHeight != atlas.Height()) {
        // Atlas rows are one byte per texel. With an alignment of 4, a width of 510 would be read
        // as rows of 512 bytes and the glyphs would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        gl_->atlasVersion = atlas.Version();
        gl_->atlasWidth = atlas.Width();
        gl_->atlasHeight = atlas.Height();
    }
    // Runs parallel to list.pictures, so a quad's picture index works on both; a null picture
    // keeps its place as 0.
    std::vector<GLuint> textures;
    textures.reserve(list.pictures.size());
    for (const auto& picture : list.pictures)
        textures.push_back(picture ? PictureTexture(picture) : 0);

    // Quads draw in order; a run of them shares one draw call until a quad needs
    // another picture than the run's (glyphs and plain shapes go with any).
    struct Batch {
        GLuint picture = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // For a glyph, picture A, a plain shape and picture B, the first batch starts without a
    // picture, takes on A and also holds the shape; B opens the second. That makes two draw calls
    // in the original order.
    std::vector<Batch> batches;
    std::vector<Vertex>& v = gl_->vertices;
    v.clear();
    v.reserve(list.quads.size() * 6);
    for (const ui::DrawQuad& q : list.quads) {
        const ui::Rect clip =
            q.clip.Intersect({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}});
        // Skipping empty rects also keeps them out of the divisions by half further down.
        if (clip.Empty() || q.rect.Empty())
            continue;
        const bool picture = q.texture == ui::QuadTexture::Picture;
        const GLuint texture = picture && q.picture < textures.size() ? textures[q.picture] : 0;
        // Reached for a null picture as well as for an index past the list.
        if (picture && texture == 0)
            continue;
        if (batches.empty() ||
            (texture != 0 && batches.back().picture != 0 && batches.back().picture != texture))
            batches.push_back({texture, v.size(), 0});
        if (texture != 0)
            batches.back().picture = texture;
        // Half a pixel more all round, so the smoothed edge is not cut.
        const float pad = q.texture == ui::QuadTexture::None ? 1.0f : 0.0f;
        const Vec2 centre = q.rect.Centre();
        const Vec2 half = q.rect.Size() * 0.5f;
        // A slice of a picture measures its fill cut on the whole picture.
        const ui::Rect cutRect = picture && !q.fillRect.Empty() ? q.fillRect : q.rect;
        const Vec2 cutCentre = cutRect.Centre();
        const Vec2 cutHalf = cutRect.Size() * 0.5f;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const float sx = corners[i][0], sy = corners[i][1];
            const Vec2 local{sx * (half.x + pad), sy * (half.y + pad)};
            // Only plain shapes are padded, and they ignore the texture coordinates, so t is 0 or
            // 1 at the corners of glyphs and pictures.
            const Vec2 t{(local.x + half.x) / (2 * half.x), (local.y + half.y) / (2 * half.y)};
            Vertex& out = quad[i];
            out.position[0] = centre.x + local.x;
            out.position[1] = centre.y + local.y;
            // For a picture spanning x 0 to 100 with a slice from 50 to 100, the slice's left edge
            // measures 75 - 25 - 50 = 0 from the whole's centre. The shader turns that into (0 +
            // 50) / 100 = 0.5, so a horizontal fill of 0.6 ends at x 60, inside the slice.
            const Vec2 measured = picture ? centre + local - cutCentre : local;
            out.local[0] = measured.x;
            out.local[1] = measured.y;
            out.uv[0] = q.uv.min.x + (q.uv.max.x - q.uv.min.x) * t.x;
            out.uv[1] = q.uv.min.y + (q.uv.max.y - q.uv.min.y) * t.y;
            out.colour[0] = q.colour.r;
            out.colour[1] = q.colour.g;
            out.colour[2] = q.colour.b;
            out.colour[3] = q.colour.a;
            out.clip[0] = clip.min.x;
            out.clip[1] = clip.min.y;
            out.clip[2] = clip.max.x;
            out.clip[3] = clip.max.y;
            out.shape[0] = picture ? cutHalf.x : half.x;
            out.shape[1] = picture ? cutHalf.y : half.y;
            out.shape[2] = q.cornerRadius;
            out.shape[3] = q.borderWidth;
            // The enum's numbers go straight to the shader, which expects 0 for no cut, 1 along x,
            // 2 along y and 3 around the centre. The texture kind below is passed by number in the
            // same way.
            out.fill[0] = static_cast<float>(q.fill);
            out.fill[1] = q.fillAmount;
            out.fill[2] = q.fillReverse ? 1.0f : 0.0f;
            out.fill[3] = static_cast<float>(q.texture);
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (int index : {0, 1, 2, 0, 2, 3})
            v.push_back(quad[index]);
        batches.back().count += 6;
    }
    if (v.empty())
        return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is one because the shader has already multiplied colour by alpha;
    // GL_SRC_ALPHA would darken soft edges by applying it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl_->program);
    glUniform2f(gl_->screen, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    glUniform1i(gl_->glyphs, 0);
    glUniform1i(gl_->picture, 1);
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STREAM_DRAW);
    for (const Batch& batch : batches) {
        if (batch.count == 0)
            continue;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.picture != 0 ? batch.picture : gl_->atlas);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        ++lastDrawCalls_;
    }
    // Depth writes must come back on, since the depth mask also governs clearing the depth buffer.
    // Face culling, the viewport and the program stay as this draw set them.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace stage
