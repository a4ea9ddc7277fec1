/*
 * Draws planned views through OpenGL into multisampled buffers and copies the results to the
 * window, to textures and to memory. DrawView picks a buffer with TargetFor, uploads the view's
 * instances, fills the shadow map if there is one to draw, clears, then draws opaque batches
 * before transparent ones; DrawInView and DrawOverlay add to a buffer through a callback. Finish
 * resolves what was drawn, and reading back sees only resolved pictures. Meshes, pictures and
 * buffers are made on first use and cached. Making a target rebinds the framebuffer, so passes
 * bind theirs afterwards.
 */
#include "stage/render/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/log.h"
#include "stage/render/gl_program.h"
#include "stage/render/render_error.h"
#include "stage/render/shaders.h"
#include "stage/world/content.h"

namespace stage {

// A linked shader program with the uniform locations asked for so far. It owns the GL program, so
// copying is barred: two owners would delete the same id.
struct GlDevice::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;

    Program(const char* vertex, const char* fragment, const char* name)
        : id(LinkProgram({shaders::kPrelude, shaders::kCommon, vertex},
                         {shaders::kPrelude, shaders::kCommon, fragment}, name)) {}
    ~Program() { glDeleteProgram(id); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Asks OpenGL for a location once per name and answers from the map after that. A name the
    // linked program does not use gives -1, which is cached too; OpenGL ignores values set at -1,
    // so callers need not check.
    GLint operator[](const std::string& uniform) {
        auto it = locations.find(uniform);
        if (it == locations.end())
            it = locations.emplace(uniform, glGetUniformLocation(id, uniform.c_str())).first;
        return it->second;
    }
};

// A multisampled colour and depth buffer to draw into, and a plain texture of the same size to
// resolve into. Multisampled pixels cannot be read back directly, so reads go through the texture.
// The size is fixed; TargetFor makes a new target when it changes.
struct GlDevice::Target {
    int width = 0;
    int height = 0;
    GLuint msaaFbo = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint resolveFbo = 0, resolveTexture = 0;
    bool drawn = false;  // since the last Finish
    // Set by the first resolve and not unset, so Read can tell a target with a picture from one
    // whose texture has no content yet.
    bool resolved = false;

    Target(int w, int h, int samples) : width(w), height(h) {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        Check("multisampled target");
        glGenTextures(1, &resolveTexture);
        glBindTexture(GL_TEXTURE_2D, resolveTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // No mipmaps are made, and OpenGL's default minifying filter would need them before the
        // texture could be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
        Check("resolve target");
    }
    ~Target() {
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteTextures(1, &resolveTexture);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Looks at whichever framebuffer is bound, so call it right after attaching and before another
    // is bound.
    void Check(const char* what) const {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw RenderError(std::string(what) + " of " + std::to_string(width) + "x" +
                              std::to_string(height) + " cannot be made");
    }
};

// One mesh's buffers on the GPU, with the value of frame_ when it was last asked for. Finish ages
// meshes by it: one last drawn at frame 100 is dropped when frame_ reaches 240, the first multiple
// of 60 past 220.
struct GlDevice::GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    std::uint64_t lastDrawn = 0;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
    }
};

GlDevice::GlDevice(const Content& content, base::Log& log, int samples, int shadowResolution)
    : content_(content), log_(log), shadowResolution_(shadowResolution) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    // Asking for 8 where the driver offers 4 gives 4; asking for 0 gives 1.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    lit_ = std::make_unique<Program>(shaders::kLitVertex, shaders::kLitFragment, "lit");
    shadow_ = std::make_unique<Program>(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    sky_ = std::make_unique<Program>(shaders::kSkyVertex, shaders::kSkyFragment, "sky");

    // Used for materials without a picture and for pictures that fail to load, so lit draws have a
    // texture bound either way.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceBuffer_);
    // Has no attributes. The core profile refuses to draw without a vertex array bound, and
    // DrawSky has no vertex data to bind.
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowResolution_, shadowResolution_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the outcome of comparing a reference depth with the stored one, passing
    // when the reference is less or equal, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour output is switched off. Both settings belong to
    // the framebuffer object and must be made while it is bound.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("shadow map of " + std::to_string(shadowResolution_) + " texels cannot be made");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The body frees the caches and loose handles; the programs delete themselves afterwards as
// members, so the context must stay current beyond the end of the body.
GlDevice::~GlDevice() {
    meshes_.clear();
    surface_.reset();
    textureTargets_.clear();
    // Failed pictures are stored with the white texture's id, perhaps under several names.
    // Skipping them leaves that id to be deleted once, below.
    for (auto& [name, texture] : textures_)
        if (texture != whiteTexture_)
            glDeleteTextures(1, &texture);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Gives the buffer a view draws into: the surface's when it names no texture, else one kept per
// texture. A missing or wrongly sized one is made anew, which starts without a picture and changes
// the bound framebuffer, so call this before binding. The reference holds until the target is
// replaced or dropped.
GlDevice::Target& GlDevice::TargetFor(const View& view, std::array<int, 2> surfaceSize) {
    if (!view.target) {
        if (!surface_ || surface_->width != surfaceSize[0] || surface_->height != surfaceSize[1])
            surface_ = std::make_unique<Target>(surfaceSize[0], surfaceSize[1], samples_);
        return *surface_;
    }
    // Forget the buffers of textures that are gone.
    std::erase_if(textureTargets_, [](const auto& entry) { return entry.second.owner.expired(); });
    // The map is keyed by address, so the erase above has to come first: a new texture placed at a
    // freed one's address would otherwise find the old one's buffers.
    auto& entry = textureTargets_[view.target.get()];
    const RenderTexture& texture = *view.target;
    if (!entry.target || entry.target->width != texture.width || entry.target->height != texture.height) {
        // Held weakly, so the cache does not keep a texture alive after its users let go.
        entry.owner = view.target;
        entry.target = std::make_unique<Target>(texture.width, texture.height, samples_);
    }
    return *entry.target;
}

// Returns a mesh's GPU copy, uploading it the first time its serial is seen, and marks it as used
// this frame. Later changes to the data under the same serial are not picked up, so changed
// geometry needs a new serial.
const GlDevice::GpuMesh& GlDevice::MeshFor(const Mesh& mesh) {
    auto& slot = meshes_[mesh.serial];
    if (slot) {
        slot->lastDrawn = frame_;
        return *slot;
    }
    slot = std::make_unique<GpuMesh>();
    GpuMesh& gpu = *slot;
    gpu.lastDrawn = frame_;
    glGenVertexArrays(1, &gpu.vao);
    // The vertex array records the index buffer binding and the attribute pointers, so it is bound
    // before they are set, and unbound at the end so that later index buffer bindings do not alter
    // it.
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const GLvoid*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, occlusion)));
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    // Locations 4 to 8 carry instance data and advance once per instance, not per vertex. Their
    // pointers are left to BindInstances, since they change with each batch.
    for (GLuint i = 4; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

// Returns the texture for a content name, loading it on first request. Loading binds the new
// texture to the active unit, so the caller selects the unit first. A failure is cached like a
// success, so a bad name is not tried again at each draw.
unsigned GlDevice::TextureFor(const std::string& name) {
    if (name.empty())
        return whiteTexture_;
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    // A picture that cannot be read is reported once and drawn white.
    unsigned texture = whiteTexture_;
    try {
        if (!Content::IsValidName(name))
            throw RenderError(name + ": not a valid content name");
        const std::filesystem::path file = content_.Root() / name;
        if (!std::filesystem::is_regular_file(file))
            throw RenderError(name + ": no such picture file");
        const Image image = ReadImage(file, name);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows go bottom up in OpenGL; pictures read top down.
        std::vector<std::uint8_t> flipped(image.rgba.size());
        // Four bytes a pixel. In a picture 3 rows high, row 0 is copied to row 2, row 1 stays in
        // place and row 2 goes to row 0.
        const std::size_t row = static_cast<std::size_t>(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.rgba[y * row], row, &flipped[(image.height - 1 - y) * row]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Wrapping is left at OpenGL's default, repeat, so pictures tile where coordinates leave
        // the range 0 to 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } catch (const RenderError& e) {
        log_.Error(e.what());
    }
    textures_.emplace(name, texture);
    return texture;
}

// Puts the instances of the shadow map and both lit passes in one buffer. It has to run before the
// view's batches are drawn, as they refer to their instances by index into it.
void GlDevice::UploadInstances(const DrawList& list) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = list.instances.size() * sizeof(DrawInstance);
    if (bytes > instanceCapacity_) {
        // Growth at least doubles, so slowly rising counts seldom need a larger store: with room
        // for 1000 bytes, 1200 makes it 2000 and 5000 makes it 5000. It does not shrink.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // A fresh store each view, so the driver need not wait for the last one's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
}

// Points the bound vertex array's instance attributes at a batch's first instance by byte offset,
// as the draw call used here takes no starting instance. The mesh's vertex array must be bound
// already, and the call repeated for each batch, because batches of one mesh share that array.
void GlDevice::BindInstances(std::uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = firstInstance * sizeof(DrawInstance);
    // The matrix takes four locations, one a column: 4 to 7, at byte offsets 0, 16, 32 and 48 from
    // the instance. It must therefore stay first in DrawInstance.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<const GLvoid*>(base + column * sizeof(Vec4)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const GLvoid*>(base + offsetof(DrawInstance, fade)));
}

// Fills the one shadow map, which each call overwrites, so it has to run just before the lit
// batches of the same view. It leaves its own framebuffer, viewport and culling set; DrawView sets
// all three again.
void GlDevice::DrawShadowMap(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    // Clearing obeys the scissor box and the depth mask, so both are reset first, or parts of the
    // previous map could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides, pushed back a little, so thin parts still cast and lit faces do not shadow themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow_->id);
    glUniformMatrix4fv((*shadow_)["uViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(list.shadowSetup->viewProjection));
    for (const DrawBatch& batch : list.shadow) {
        const GpuMesh& gpu = MeshFor(*batch.mesh);
        glBindVertexArray(gpu.vao);
        BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const GLvoid*>(batch.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instanceCount));
    }
    // Left on, the offset would also shift the depth of the view's own triangles.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Paints the background. It neither tests nor writes depth, so whatever is drawn later lands in
// front of it; DrawView turns both back on before the batches.
void GlDevice::DrawSky(const View& view, const SceneLighting& lighting) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(sky_->id);
    Program& p = *sky_;
    glUniformMatrix4fv(p["uInverseViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view.ViewProjection())));
    glUniform3fv(p["uSky"], 1, glm::value_ptr(lighting.sky));
    glUniform3fv(p["uHorizon"], 1, glm::value_ptr(lighting.horizon));
    glUniform3fv(p["uGround"], 1, glm::value_ptr(lighting.ground));
    glUniform3fv(p["uSunDirection"], 1, glm::value_ptr(lighting.sunDirection));
    // Black is sent when there is no sun, because the program would otherwise keep the colour from
    // an earlier view.
    const Vec3 sun = lighting.hasSun ? lighting.sunColor : Vec3(0);
    glUniform3fv(p["uSunColor"], 1, glm::value_ptr(sun));
    glUniform1f(p["uExposure"], lighting.exposure);
    glUniform1f(p["uCloudCover"], lighting.cloudCover);
    glUniform3fv(p["uCloudColor"], 1, glm::value_ptr(lighting.cloudColor));
    glUniform2fv(p["uCloudOffset"], 1, glm::value_ptr(lighting.cloudOffset));
    glUniform1f(p["uCloudScale"], lighting.cloudScale);
    // The three vertices come with no attributes, so the vertex shader has to place them by
    // itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws batches in list order with the lit program. View and light uniforms are sent on each call,
// since a program keeps the values of its last use; material uniforms follow only when the
// material changes. Depth, blend and culling state are the caller's to set.
void GlDevice::DrawBatches(const std::vector<DrawBatch>& batches, const View& view, const DrawList& list,
                           const SceneLighting& lighting, bool blended) {
    Program& p = *lit_;
    glUseProgram(p.id);
    glUniform1i(p["uBlended"], blended ? 1 : 0);
    glUniform1f(p["uTime"], lighting.time);
    glUniformMatrix4fv(p["uViewProjection"], 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    glUniform3fv(p["uEye"], 1, glm::value_ptr(view.eye));
    glUniform3fv(p["uSunDirection"], 1, glm::value_ptr(lighting.sunDirection));
    const Vec3 sun = lighting.hasSun ? lighting.sunColor : Vec3(0);
    glUniform3fv(p["uSunColor"], 1, glm::value_ptr(sun));
    const bool shadowed = list.shadowSetup.has_value();
    glUniform1i(p["uHasShadow"], shadowed ? 1 : 0);
    if (shadowed) {
        glUniformMatrix4fv(p["uShadowMatrix"], 1, GL_FALSE, glm::value_ptr(list.shadowSetup->viewProjection));
        const float texel = 1.0f / static_cast<float>(shadowResolution_);
        glUniform1f(p["uShadowTexel"], texel);
        glUniform1f(p["uShadowSoftness"], lighting.shadowSoftness);
        // The world size of a texel: the box is 2 / scale wide.
        const float worldTexel =
            2.0f / glm::length(Vec3(glm::row(list.shadowSetup->viewProjection, 0))) * texel;
        // For an orthographic box 40 wide, row 0 has length 2 / 40 = 0.05, and 2 / 0.05 gives the
        // 40 back; with 2048 texels across, one is about 0.02 wide. Taking a Vec3 of the row drops
        // the translation, which would spoil the length.
        glUniform1f(p["uShadowWorldTexel"], worldTexel);
    }
    // Unit 1 stays with the shadow map for the whole pass, while unit 0 changes with the material.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(p["uShadowMap"], 1);
    glUniform1i(p["uTexture"], 0);
    const Vec3 ambientSky = AmbientSky(lighting);
    glUniform3fv(p["uSky"], 1, glm::value_ptr(ambientSky));
    glUniform3fv(p["uHorizon"], 1, glm::value_ptr(lighting.horizon));
    glUniform3fv(p["uGround"], 1, glm::value_ptr(lighting.ground));
    glUniform1f(p["uAmbient"], lighting.ambient);
    glUniform1f(p["uExposure"], lighting.exposure);

    // The arrays below have exactly kMaxPointLights entries, so the loop depends on no more than
    // that coming back. They are sent whole, with zeros past the count.
    const std::vector<PointLight> points = SelectPointLights(lighting.points, view, shaders::kMaxPointLights);
    const int count = static_cast<int>(points.size());
    std::array<Vec4, shaders::kMaxPointLights> positions{};
    std::array<Vec3, shaders::kMaxPointLights> colors{};
    for (int i = 0; i < count; ++i) {
        positions[i] = Vec4(points[i].position, points[i].range);
        colors[i] = points[i].color;
    }
    glUniform1i(p["uPointCount"], count);
    glUniform4fv(p["uPointPositions[0]"], shaders::kMaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(p["uPointColors[0]"], shaders::kMaxPointLights, glm::value_ptr(colors[0]));

    const Material fallback;
    // Null matches no material, so the first batch sends its uniforms. After that materials are
    // compared by address, and a run of batches sharing one sends them once. `fallback` lives
    // outside the loop so that its address stays the same.
    const Material* bound = nullptr;
    for (const DrawBatch& batch : batches) {
        const Material& m = batch.material ? *batch.material : fallback;
        if (&m != bound) {
            bound = &m;
            // Only the colour is converted from sRGB; alpha is a plain fraction and passes
            // through.
            const Vec4 color(SrgbToLinear(Vec3(m.color)), m.color.a);
            glUniform4fv(p["uColor"], 1, glm::value_ptr(color));
            glUniform1f(p["uMetallic"], m.metallic);
            glUniform1f(p["uSmoothness"], m.smoothness);
            const Vec3 emission = SrgbToLinear(m.emission);
            glUniform3fv(p["uEmission"], 1, glm::value_ptr(emission));
            glUniform1i(p["uUnlit"], m.unlit ? 1 : 0);
            glUniform1i(p["uReceiveShadows"], m.receiveShadows ? 1 : 0);
            glUniform1i(p["uHasTexture"], m.texture.empty() ? 0 : 1);
            glUniform1i(p["uArenaMask"], m.arenaMask ? 1 : 0);
            glUniform1i(p["uWater"], m.water ? 1 : 0);
            if (m.water) {
                const Vec4 center = m.GetVector("_AlphaCenter");
                const Vec4 radius = m.GetVector("_AlphaRadius");
                glUniform2f(p["uAlphaCenter"], center.x, center.y);
                glUniform2f(p["uAlphaRadius"], radius.x, radius.y);
            }
            if (m.arenaMask) {
                const Vec4 center = m.GetVector("_Arena_Center");
                glUniform2f(p["uArenaCenter"], center.x, center.y);
                glUniform1f(p["uArenaRadius"], m.GetFloat("_Arena_Radius"));
            }
            // Unit 0 must be active before TextureFor runs, because a first load binds its texture
            // there. With unit 1 still active it would displace the shadow map.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
        }
        const GpuMesh& gpu = MeshFor(*batch.mesh);
        glBindVertexArray(gpu.vao);
        BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const GLvoid*>(batch.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

void GlDevice::DrawView(const View& view, const DrawList& list, const SceneLighting& lighting,
                        std::array<int, 2> surfaceSize) {
    Target& target = TargetFor(view, surfaceSize);
    UploadInstances(list);
    if (list.shadowSetup && !list.shadow.empty())
        DrawShadowMap(list);

    // Bound only now, because TargetFor and DrawShadowMap can both leave another framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target.msaaFbo);
    const Viewport& v = view.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    // A clear ignores the viewport but obeys the scissor box, which keeps this view from wiping
    // others beside it in the same target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Sky leaves the colour to DrawSky. Depth keeps the colours of earlier views beneath this one,
    // and Nothing keeps their depth too, so their surfaces can still hide this view's.
    switch (view.clear) {
        case ClearMode::Color: {
            const Vec3 c(view.clearColor);
            glClearColor(c.r, c.g, c.b, view.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearMode::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(view, lighting);
            break;
        case ClearMode::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    DrawBatches(list.opaque, view, list, lighting, false);

    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it adds up as coverage: a half transparent surface
        // over an opaque pixel gives 0.5 + 1 * 0.5 = 1. With the colour factors it would give 0.25
        // + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so they
        // do not cut each other out; how they overlap depends on the list's order.
        glDepthMask(GL_FALSE);
        DrawBatches(list.transparent, view, list, lighting, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The copies in Finish obey the scissor box as well, so it must not stay on.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    target.drawn = true;
}

// Pass the same surface size as to DrawView: a different one makes TargetFor replace the surface's
// buffer, and what the view drew is lost.
void GlDevice::DrawInView(const View& view, std::array<int, 2> surfaceSize,
                          const std::function<void()>& draw) {
    Target& target = TargetFor(view, surfaceSize);
    glBindFramebuffer(GL_FRAMEBUFFER, target.msaaFbo);
    const Viewport& v = view.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    draw();
    glDisable(GL_SCISSOR_TEST);
    target.drawn = true;
}

void GlDevice::DrawOverlay(std::array<int, 2> surfaceSize, const std::function<void(int, int)>& draw) {
    // A default View names no texture, so this picks the surface.
    Target& target = TargetFor(View{}, surfaceSize);
    glBindFramebuffer(GL_FRAMEBUFFER, target.msaaFbo);
    glViewport(0, 0, target.width, target.height);
    // With nothing drawn since the last Finish, the buffer can still hold the previous frame, so
    // it is wiped to opaque black.
    if (!target.drawn) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    draw(target.width, target.height);
    target.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Resolves the targets, copies the surface to the window's framebuffer and counts the frame. Call
// it once a frame, because frame_ is the clock by which unused meshes age.
void GlDevice::Finish() {
    const auto resolve = [](Target& t) {
        if (!t.drawn)
            return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
        // A multisampled source can only be copied at its own size, which holds because both sides
        // of a Target are made alike.
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        t.drawn = false;
        t.resolved = true;
    };
    for (auto& [key, entry] : textureTargets_)
        resolve(*entry.target);
    // The flag is tested here first, as resolve resets it. When nothing was drawn, the window's
    // framebuffer is left alone.
    if (surface_ && surface_->drawn) {
        resolve(*surface_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_->resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, surface_->width, surface_->height, 0, 0, surface_->width, surface_->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Meshes rebuilt by code (lines, terrain) come back under new serials: let go of
    // the buffers of those not drawn for a few seconds.
    if (++frame_ % 60 == 0)
        std::erase_if(meshes_, [&](const auto& entry) { return entry.second->lastDrawn + 120 < frame_; });
}

// Copies a target's last resolved picture into memory, top row first. Draws made since the last
// Finish are not in it. Reading straight into memory makes the caller wait for the GPU.
Image GlDevice::Read(Target& target) {
    Image image;
    if (!target.resolved)
        return image;
    image.width = target.width;
    image.height = target.height;
    // Widened before multiplying, so that a large picture's byte count does not overflow int.
    image.rgba.resize(static_cast<std::size_t>(target.width) * target.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL hands back the bottom row first: at 640x480 a row is 2560 bytes, and row 0 of the
    // picture comes from row 479.
    const std::size_t row = static_cast<std::size_t>(target.width) * 4;
    for (int y = 0; y < target.height; ++y)
        std::copy_n(&rows[(target.height - 1 - y) * row], row, &image.rgba[y * row]);
    return image;
}

Image GlDevice::ReadSurface() {
    return surface_ ? Read(*surface_) : Image{};
}

// Looks the texture up by address and makes nothing, so one that no view has drawn into gives an
// empty image.
Image GlDevice::ReadTexture(const RenderTexture& texture) {
    auto it = textureTargets_.find(&texture);
    return it == textureTargets_.end() ? Image{} : Read(*it->second.target);
}

}  // namespace stage
