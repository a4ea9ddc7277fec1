/*
 * Renders a row of baked models on a table top into 8-bit RGB rows, and writes such rows as PNG.
 * `RenderPreview` places the models, fits a camera to their joint bounding box, then feeds the
 * table's and the models' triangles to `Raster`, which shades pixels into a linear colour buffer
 * guarded by a depth buffer. `Finish` turns that buffer into display bytes, so it comes after the
 * last `Triangle`. The result is drawn oversized and averaged down at the end.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "source_lines.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace bake {
namespace {

struct ShadedVertex {
    glm::vec3 world;
    glm::vec3 normal;
    float occlusion;
};

struct Surface {
    glm::vec3 albedo;  // linear
    float roughness;
    float metallic;
    float emission;
};

// A plain 2.2 power, undone by the 1 / 2.2 in `Finish`; 0.5 becomes about 0.22.
glm::vec3 Linear(glm::vec3 srgb) {
    return glm::pow(srgb, glm::vec3(2.2f));
}

class Raster {
public:
    // The view direction must not be vertical: `right_` is its cross product with world up, which
    // would then have no length.
    Raster(int width, int height, glm::vec3 eye, glm::vec3 target, float fovDegrees)
        : width_(width), height_(height), eye_(eye) {
        forward_ = glm::normalize(target - eye);
        right_ = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward_));
        up_ = glm::cross(forward_, right_);
        // Pixels per unit of x / z: at 1440 rows and 30 degrees, 720 / tan(15) is about 2687.
        focal_ = static_cast<float>(height) * 0.5f / std::tan(glm::radians(fovDegrees) * 0.5f);
        depth_.assign(static_cast<std::size_t>(width) * height, std::numeric_limits<float>::max());
        colour_.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float t = static_cast<float>(y) / height;
                colour_[static_cast<std::size_t>(y) * width + x] =
                    glm::mix(glm::vec3(0.30f, 0.34f, 0.40f), glm::vec3(0.12f, 0.11f, 0.10f), t);
            }
    }

    void Triangle(const ShadedVertex& a, const ShadedVertex& b, const ShadedVertex& c, const Surface& surface) {
        const std::array<const ShadedVertex*, 3> v{&a, &b, &c};
        std::array<glm::vec3, 3> s;  // screen x, y (down), camera depth
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 rel = v[i]->world - eye_;
            const float z = glm::dot(rel, forward_);
            // There is no clipping: one corner nearer than 0.05 drops the whole triangle, which
            // also keeps the divisions by z below away from zero and negative depths.
            if (z < 0.05f)
                return;
            s[i] = {width_ * 0.5f + glm::dot(rel, right_) / z * focal_, height_ * 0.5f - glm::dot(rel, up_) / z * focal_,
                    z};
        }
        // The models' triangles face outward; in screen space (y down) a front face
        // then has a positive signed area.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // Also drops edge-on triangles, whose zero area would divide the weights below.
        if (area <= 0)
            return;
        // Clamped to the picture so that indices stay inside the buffers; a triangle wholly
        // outside leaves an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Each weight is the area opposite its corner over the whole. For corners (0,0),
                // (4,0), (0,4) the area is 16, and the pixel centre (0.5, 0.5) gets 0.75, 0.125
                // and 0.125.
                const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
                // At equal depth the first drawn stays, which settles pixel centres on an edge
                // shared by two triangles.
                if (z >= depth_[at])
                    continue;
                depth_[at] = z;
                const glm::vec3 p = a.world * w0 + b.world * w1 + c.world * w2;
                const glm::vec3 n = glm::normalize(a.normal * w0 + b.normal * w1 + c.normal * w2);
                const float ao = a.occlusion * w0 + b.occlusion * w1 + c.occlusion * w2;
                colour_[at] = Shade(p, n, ao, surface);
            }
    }

    std::vector<unsigned char> Finish() const {
        std::vector<unsigned char> rgb;
        rgb.reserve(colour_.size() * 3);
        for (const glm::vec3& c : colour_) {
            // A gentle filmic curve, then the display's gamma.
            const glm::vec3 mapped = c / (c + glm::vec3(0.6f)) * 1.6f;
            // The curve takes 1 to 1 and brighter light is clamped to white, which keeps the byte
            // cast in range. A value of 0.2 becomes 0.4, then 0.66, then byte 168.
            const glm::vec3 srgb = glm::pow(glm::clamp(mapped, 0.0f, 1.0f), glm::vec3(1 / 2.2f));
            for (int i = 0; i < 3; ++i)
                rgb.push_back(static_cast<unsigned char>(std::lround(srgb[i] * 255)));
        }
        return rgb;
    }

private:
    // Occlusion dims ambient and rim light in full but sunlight by at most 40 percent, and leaves
    // highlight and emission alone. `n` must have unit length.
    glm::vec3 Shade(glm::vec3 p, glm::vec3 n, float ao, const Surface& surface) const {
        const glm::vec3 sun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.35f));
        const glm::vec3 sunColour(1.05f, 0.92f, 0.74f);
        const glm::vec3 sky(0.26f, 0.30f, 0.38f);
        const glm::vec3 ground(0.12f, 0.10f, 0.08f);
        const glm::vec3 view = glm::normalize(eye_ - p);
        const float diffuse = std::max(0.0f, glm::dot(n, sun));
        const glm::vec3 ambient = glm::mix(ground, sky, n.y * 0.5f + 0.5f) * ao;
        const glm::vec3 half = glm::normalize(sun + view);
        // Rougher means a wider highlight: roughness 0.6 gives 2 / 0.36 + 2, about 7.6. The floor
        // of 0.02 caps the exponent at 102 and prevents a division by zero.
        const float shininess = 2.0f / std::max(0.02f, surface.roughness * surface.roughness) + 2.0f;
        const float specular = std::pow(std::max(0.0f, glm::dot(n, half)), shininess) * (shininess + 8) / 25.0f *
                               (1 - surface.roughness) * 0.6f;
        const glm::vec3 specColour = glm::mix(glm::vec3(0.04f), surface.albedo, surface.metallic) * 6.0f;
        const glm::vec3 albedo = surface.albedo * (1 - surface.metallic * 0.6f);
        const float rim = std::pow(1 - std::max(0.0f, glm::dot(n, view)), 4.0f) * 0.25f;
        // Multiplying the highlight by `diffuse` removes it from faces turned away from the sun.
        return albedo * (ambient + sunColour * diffuse * (0.6f + 0.4f * ao)) +
               specColour * specular * diffuse * sunColour + sky * rim * ao + surface.albedo * surface.emission * 2.0f;
    }

    int width_, height_;
    glm::vec3 eye_, forward_, right_, up_;
    float focal_;
    std::vector<float> depth_;
    std::vector<glm::vec3> colour_;
};

}  // namespace

std::vector<unsigned char> RenderPreview(const std::vector<BakedModel>& models, const PreviewOptions& options) {
    // Draw at twice the size and average down: cheap anti-aliasing.
    const int scale = 2;
    const int width = options.width * scale, height = options.height * scale;

    // The row runs across the picture, square to the camera's view.
    const float yaw = glm::radians(options.yaw), pitch = glm::radians(options.pitch);
    // Equals the camera's right vector, so with a positive spacing the first model stands leftmost
    // whatever the yaw.
    const glm::vec3 across(-std::cos(yaw), 0, std::sin(yaw));
    // Starts inside out so that the first vertex sets both corners; a usable box needs at least
    // one vertex.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    std::vector<glm::vec3> offsets;
    for (std::size_t m = 0; m < models.size(); ++m) {
        const glm::vec3 offset = across * (options.spacing * static_cast<float>(m));
        offsets.push_back(offset);
        const BakedModel& model = models[m];
        // The drawing loop below must pick its level the same way, or the camera would be fitted
        // to other geometry. A negative level converts to a huge number and so picks the last.
        const Level& level = model.levels.at(std::min<std::size_t>(options.level, model.levels.size() - 1));
        for (const Part& part : level.parts)
            for (const glm::vec3& p : part.positions) {
                lo = glm::min(lo, p + offset);
                hi = glm::max(hi, p + offset);
            }
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    const glm::vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const float fov = 30.0f;
    const float aspect = static_cast<float>(width) / height;
    // Distance at which a sphere round the box fills the vertical view, brought closer for wide
    // pictures, plus a tenth of margin. At 1280x720 and radius 1 this is 3.73 / 1.51 * 1.1, about
    // 2.72.
    const float fit = radius / std::tan(glm::radians(fov) * 0.5f) / std::clamp(aspect * 0.85f, 1.0f, 2.0f) * 1.1f;
    Raster raster(width, height, centre + toEye * fit, centre, fov);

    // The table top the models stand on.
    const Surface table{Linear({0.50f, 0.36f, 0.24f}), 0.6f, 0.0f, 0.0f};
    const float reach = radius * 6;
    const auto groundVertex = [&](float gx, float gz) {
        return ShadedVertex{{centre.x + gx, 0.0f, centre.z + gz}, {0, 1, 0}, 1.0f};
    };
    // The table reaches 6 radii out and so runs past the camera. In small tiles it loses just
    // those near or behind the eye, where a single large triangle would vanish whole.
    const int tiles = 40;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            const float ax = -reach + 2 * reach * i / tiles, bx = -reach + 2 * reach * (i + 1) / tiles;
            const float az = -reach + 2 * reach * j / tiles, bz = -reach + 2 * reach * (j + 1) / tiles;
            const ShadedVertex v00 = groundVertex(ax, az), v10 = groundVertex(bx, az);
            const ShadedVertex v01 = groundVertex(ax, bz), v11 = groundVertex(bx, bz);
            // This corner order faces up; reversed, the tiles would be culled as back faces.
            raster.Triangle(v00, v01, v11, table);
            raster.Triangle(v00, v11, v10, table);
        }

    for (std::size_t m = 0; m < models.size(); ++m) {
        const BakedModel& model = models[m];
        const Level& level = model.levels.at(std::min<std::size_t>(options.level, model.levels.size() - 1));
        const glm::vec3 offset = offsets[m];
        for (const Part& part : level.parts) {
            const Material& material = model.materials.at(part.material);
            glm::vec3 colour = material.colour;
            // Team colours go round in turn: with four, the fifth model takes the first again. An
            // empty list keeps the material's own colour and avoids a modulo by zero.
            if (material.name == "team" && !options.teams.empty())
                colour = options.teams[m % options.teams.size()];
            const Surface surface{Linear(colour), material.roughness, material.metallic, material.emission};
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                std::array<ShadedVertex, 3> v;
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t i = part.indices[t + c];
                    // One index serves positions, normals and occlusion, so the three arrays must
                    // run in parallel. The offset is a pure shift and leaves normals as they are.
                    v[c] = {part.positions[i] + offset, part.normals[i], part.occlusion[i]};
                }
                raster.Triangle(v[0], v[1], v[2], surface);
            }
        }
    }

    const std::vector<unsigned char> big = raster.Finish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(options.width) * options.height * 3);
    for (int y = 0; y < options.height; ++y)
        for (int x2 = 0; x2 < options.width; ++x2)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        sum += big[((static_cast<std::size_t>(y) * scale + sy) * width + x2 * scale + sx) * 3 + c];
                // Averages display bytes, not linear light, and truncates: 255, 255, 0, 0 gives
                // 510 / 4 = 127.
                rgb[(static_cast<std::size_t>(y) * options.width + x2) * 3 + c] =
                    static_cast<unsigned char>(sum / (scale * scale));
            }
    return rgb;
}

void WritePng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height) {
    // The last argument is the row stride: rows are packed without padding, so `rgb` must hold
    // width * height * 3 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        throw BakeError(fmt::format("{}: cannot write the picture", path));
}

}  // namespace bake
