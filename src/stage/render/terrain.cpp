#include "stage/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "stage/physics/collider.h"
#include "stage/render/material.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

void TerrainFeature::Describe(Schema<TerrainFeature>& schema) {
    schema.Field("center", &TerrainFeature::center)
        .Field("radius", &TerrainFeature::radius)
        .Field("height", &TerrainFeature::height)
        .Field("rim", &TerrainFeature::rim);
}

void TerrainSurfaces::Describe(Schema<TerrainSurfaces>& schema) {
    schema.Field("sand", &TerrainSurfaces::sand)
        .Field("grass", &TerrainSurfaces::grass)
        .Field("earth", &TerrainSurfaces::earth)
        .Field("rock", &TerrainSurfaces::rock)
        .Field("snow", &TerrainSurfaces::snow)
        .Field("sandBelow", &TerrainSurfaces::sandBelow)
        .Field("snowAbove", &TerrainSurfaces::snowAbove)
        .Field("earthSlope", &TerrainSurfaces::earthSlope)
        .Field("rockSlope", &TerrainSurfaces::rockSlope);
}

void Terrain::Describe(Schema<Terrain>& schema) {
    schema.Field("size", &Terrain::size)
        .Field("resolution", &Terrain::resolution)
        .Field("features", &Terrain::features)
        .Field("noiseHeight", &Terrain::noiseHeight)
        .Field("noiseScale", &Terrain::noiseScale)
        .Field("skirt", &Terrain::skirt)
        .Field("surfaces", &Terrain::surfaces);
}
const bool registered = RegisterComponent<Terrain>("Terrain");

namespace {

/// Smooth value noise from a hash of the lattice: the same everywhere, every run.
float Hash(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = x - fx, tz = z - fz;
    const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

float Band(float value, float from, float to) {
    return glm::clamp((value - from) / std::max(to - from, 1e-4f), 0.0f, 1.0f);
}

}  // namespace

float Terrain::HeightAt(float x, float z) const {
    float h = 0;
    for (const TerrainFeature& f : features) {
        const float d = glm::length(Vec2(x, z) - f.center) / std::max(f.radius, 1e-3f);
        if (d < 1) {
            const float bump = 0.5f + 0.5f * std::cos(d * 3.14159265f);  // 1 at the centre, 0 at the edge
            h += f.height * bump;
        }
        if (f.rim != 0 && d < 1.6f) {
            const float ring = std::max(0.0f, 1 - std::abs(d - 1.05f) / 0.4f);
            h += std::abs(f.height) * f.rim * ring * ring;
        }
    }
    if (noiseHeight != 0 && noiseScale > 0) {
        const float n = Noise(x / noiseScale, z / noiseScale) * 0.65f +
                        Noise(x / noiseScale * 2.3f + 17, z / noiseScale * 2.3f + 5) * 0.35f;
        h += (n - 0.5f) * 2 * noiseHeight;
    }
    return h;
}

Mesh Terrain::Build() const {
    const int n = std::clamp(resolution, 2, 1024);
    const float cellX = size.x / n, cellZ = size.y / n;
    Mesh mesh;
    mesh.vertices.reserve(static_cast<std::size_t>(n + 1) * (n + 1));
    const auto point = [&](int i, int j) { return Vec2(-size.x / 2 + i * cellX, -size.y / 2 + j * cellZ); };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const Vec2 p = point(i, j);
            const float h = HeightAt(p.x, p.y);
            const float dx = HeightAt(p.x + cellX, p.y) - HeightAt(p.x - cellX, p.y);
            const float dz = HeightAt(p.x, p.y + cellZ) - HeightAt(p.x, p.y - cellZ);
            Vertex v;
            v.position = {p.x, h, p.y};
            v.normal = Normalized({-dx / (2 * cellX), 1, -dz / (2 * cellZ)});
            v.uv = {static_cast<float>(i) / n, static_cast<float>(j) / n};
            // Hollows see less sky: compare with the mean height around.
            const float around = (HeightAt(p.x + 3 * cellX, p.y) + HeightAt(p.x - 3 * cellX, p.y) +
                                  HeightAt(p.x, p.y + 3 * cellZ) + HeightAt(p.x, p.y - 3 * cellZ)) /
                                 4;
            v.occlusion = glm::clamp(1 - (around - h) * 0.6f, 0.55f, 1.0f);

            const float slope = glm::degrees(std::acos(glm::clamp(v.normal.y, -1.0f, 1.0f)));
            const float variation = Noise(p.x * 0.7f + 31, p.y * 0.7f + 11) - 0.5f;
            Vec3 color = surfaces.grass * (1 + variation * 0.18f);
            color = glm::mix(color, surfaces.sand,
                             1 - Band(h, surfaces.sandBelow - 0.2f, surfaces.sandBelow + 0.2f));
            color = glm::mix(color, surfaces.earth,
                             Band(slope + variation * 8, surfaces.earthSlope - 4, surfaces.earthSlope + 4));
            color =
                glm::mix(color, surfaces.rock, Band(slope, surfaces.rockSlope - 5, surfaces.rockSlope + 5));
            color = glm::mix(color, surfaces.snow,
                             Band(h + variation, surfaces.snowAbove - 0.3f, surfaces.snowAbove + 0.3f) *
                                 (1 - Band(slope, surfaces.rockSlope, surfaces.rockSlope + 15)));
            v.color = SrgbToLinear(glm::clamp(color, Vec3(0), Vec3(1)));
            mesh.vertices.push_back(v);
        }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = j * row + i;
            // Counter-clockwise seen from above (left-handed: x right, z up the screen).
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    if (skirt > 0) {
        // Each edge, walked so that its wall faces outwards: the edge's vertices and the
        // same points lowered by `skirt`, coloured like the earth beneath.
        const auto wall = [&](auto index, Vec3 outward) {
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (int k = 0; k <= n; ++k) {
                Vertex top = mesh.vertices[index(k)];
                top.normal = outward;
                top.color = SrgbToLinear(surfaces.earth) * 0.8f;
                top.occlusion = 0.9f;
                Vertex bottom = top;
                bottom.position.y = -skirt;
                bottom.occlusion = 0.6f;
                mesh.vertices.push_back(top);
                mesh.vertices.push_back(bottom);
            }
            for (int k = 0; k < n; ++k) {
                const std::uint32_t t0 = first + 2 * k, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
                const Vec3 a = mesh.vertices[t0].position, b = mesh.vertices[t1].position,
                           c = mesh.vertices[b0].position;
                // Wound against the outward normal's side, as the left-handed front face is.
                if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
                    mesh.indices.insert(mesh.indices.end(), {t0, t1, b0, t1, b1, b0});
                else
                    mesh.indices.insert(mesh.indices.end(), {t0, b0, t1, t1, b0, b1});
            }
        };
        wall([&](int k) { return static_cast<std::uint32_t>(k); }, {0, 0, -1});               // near edge
        wall([&](int k) { return static_cast<std::uint32_t>(n * (n + 1) + k); }, {0, 0, 1});  // far edge
        wall([&](int k) { return static_cast<std::uint32_t>(k * (n + 1)); }, {-1, 0, 0});     // left edge
        wall([&](int k) { return static_cast<std::uint32_t>(k * (n + 1) + n); }, {1, 0, 0});  // right edge
    }
    mesh.Finish();
    return mesh;
}

void Terrain::Awake() {
    Rebuild();
}

void Terrain::Rebuild() {
    auto& library = GetStage().Get<MeshLibrary>();
    if (meshName_.empty())
        meshName_ = library.AddGenerated("terrain/" + Owner().Path(), Build());
    else
        library.Add(meshName_, Build());
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = &Owner().AddComponent<MeshRenderer>();
    renderer->SetMesh(meshName_);
    if (auto* collider = GetComponent<TerrainCollider>()) {
        // The ground that casts and bodies meet is the one drawn, vertex for vertex.
        const int n = std::clamp(resolution, 2, 1024);
        std::vector<float> heights;
        heights.reserve(static_cast<std::size_t>(n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                heights.push_back(HeightAt(-size.x / 2 + i * size.x / n, -size.y / 2 + j * size.y / n));
        collider->SetCentre({-size.x / 2, 0, -size.y / 2});
        collider->SetHeights(n + 1, n + 1, size.x, size.y, std::move(heights));
    }
}

}  // namespace stage
