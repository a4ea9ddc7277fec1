#pragma once
/// A small software rasteriser for looking at baked models without the game: models
/// stand in a row on a plain table top, seen from a raised three-quarter camera, lit by
/// a warm sun and a cool sky, and the picture is written as PNG. It judges shape,
/// silhouette and baked occlusion; the game's renderer is what players see.

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "model_bake.h"

namespace bake {

struct PreviewOptions {
    int width = 1280;
    int height = 720;
    /// Detail level drawn; a model with fewer levels draws its last.
    int level = 0;
    /// Degrees the camera stands round from the models' front (positive: to their right).
    float yaw = 35.0f;
    /// Degrees the camera looks down.
    float pitch = 40.0f;
    /// Metres between neighbours in the row.
    float spacing = 1.6f;
    /// Team colours, one per model in turn (sRGB).
    std::vector<glm::vec3> teams{{0.18f, 0.40f, 0.86f}, {0.85f, 0.20f, 0.16f}, {0.95f, 0.75f, 0.15f},
                                 {0.20f, 0.62f, 0.28f}};
};

/// RGB rows from the top, 8 bits a channel.
std::vector<unsigned char> RenderPreview(const std::vector<BakedModel>& models, const PreviewOptions& options);

/// Throws `BakeError` when the file cannot be written.
void WritePng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height);

}  // namespace bake
