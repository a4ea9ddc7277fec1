/*
 * Builds ground from a formula: HeightAt gives the height at any point from features and noise,
 * VertexAt turns a crossing of grid lines into a shaded vertex, and the patch and wall builders
 * join these into meshes. Rebuild drives it all: it puts the meshes into the stage's MeshLibrary,
 * shows them on the owner's renderer or on chunk objects with three detail levels, and gives the
 * same heights to a TerrainCollider. Changed fields show only after another Rebuild. Each method
 * clamps `resolution` alike, and those clamps must stay equal for grid, sides and collider to fit
 * together.
 */
#include "stage/render/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "stage/physics/collider.h"
#include "stage/render/lod_group.h"
#include "stage/render/material.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

// The strings are the schema's names for the fields and are independent of the members: renaming a
// member leaves them as they are, and a new field is unknown to the schema until it is added here.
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
        .Field("chunkCells", &Terrain::chunkCells)
        .Field("surfaces", &Terrain::surfaces);
}
// Initialising this constant is what registers the component, before any code asks for it by name.
const bool registered = RegisterComponent<Terrain>("Terrain");

namespace {

/// Smooth value noise from a hash of the lattice: the same everywhere, every run.
float Hash(int x, int z) {
    // Unsigned arithmetic wraps by definition, so negative lattice points and large products give
    // the same bits on each platform. The low 16 bits divided by 65535 give a value from 0 to 1,
    // both included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the hashes of the four surrounding lattice points. floor, not a plain cast, picks the
// cell, so x = -0.3 falls in cell -1 at 0.7 and the noise runs on unbroken across zero. The weight
// 3t² - 2t³ is flat at both ends, which avoids creases along lattice lines: t = 0.25 gives about
// 0.16.
float Noise(float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = x - fx, tz = z - fz;
    const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

// A ramp from 0 at `from` to 1 at `to`, held outside them: Band(2, 1.8, 2.2) is 0.5. The smallest
// width keeps equal limits from dividing by zero and turns them into a hard step.
float Band(float value, float from, float to) {
    return glm::clamp((value - from) / std::max(to - from, 1e-4f), 0.0f, 1.0f);
}

}  // namespace

// Defined for any point, also beyond the terrain's edge, which VertexAt relies on when it samples
// neighbours of border points. Overlapping features add up.
float Terrain::HeightAt(float x, float z) const {
    float h = 0;
    for (const TerrainFeature& f : features) {
        // Distance in units of the radius. A feature of radius 10 and height 4 has d = 0.5 at
        // distance 5, hence a bump of 0.5 and 2 added; a negative height digs a hollow of the same
        // shape.
        const float d = glm::length(Vec2(x, z) - f.center) / std::max(f.radius, 1e-3f);
        if (d < 1) {
            const float bump = 0.5f + 0.5f * std::cos(d * 3.14159265f);  // 1 at the centre, 0 at the edge
            h += f.height * bump;
        }
        if (f.rim != 0 && d < 1.6f) {
            // The ring peaks at d = 1.05 and reaches zero at 0.65 and 1.45, so the cut-off at 1.6
            // leaves no step. The height's absolute value is used so that a positive rim rises
            // around hollows as well as hills.
            const float ring = std::max(0.0f, 1 - std::abs(d - 1.05f) / 0.4f);
            h += std::abs(f.height) * f.rim * ring * ring;
        }
    }
    if (noiseHeight != 0 && noiseScale > 0) {
        // The two weights add up to 1, so n stays between 0 and 1 and the result between
        // -noiseHeight and +noiseHeight. The offsets keep the finer layer from lining up with the
        // coarser one at the origin.
        const float n = Noise(x / noiseScale, z / noiseScale) * 0.65f +
                        Noise(x / noiseScale * 2.3f + 17, z / noiseScale * 2.3f + 5) * 0.35f;
        h += (n - 0.5f) * 2 * noiseHeight;
    }
    return h;
}

Vertex Terrain::VertexAt(int i, int j) const {
    const int n = std::clamp(resolution, 2, 1024);
    const float cellX = size.x / n, cellZ = size.y / n;
    const Vec2 p(-size.x / 2 + i * cellX, -size.y / 2 + j * cellZ);
    const float h = HeightAt(p.x, p.y);
    // Slopes and occlusion always come from the finest cells, so that every detail level
    // is shaded alike and level changes do not flash.
    const float dx = HeightAt(p.x + cellX, p.y) - HeightAt(p.x - cellX, p.y);
    const float dz = HeightAt(p.x, p.y + cellZ) - HeightAt(p.x, p.y - cellZ);
    Vertex v;
    v.position = {p.x, h, p.y};
    // Central differences over two cells: a rise of 2 across cells 1 wide gives (-1, 1, 0) before
    // normalizing, a slope of 45 degrees.
    v.normal = Normalized({-dx / (2 * cellX), 1, -dz / (2 * cellZ)});
    v.uv = {static_cast<float>(i) / n, static_cast<float>(j) / n};
    // Hollows see less sky: compare with the mean height around.
    const float around = (HeightAt(p.x + 3 * cellX, p.y) + HeightAt(p.x - 3 * cellX, p.y) +
                          HeightAt(p.x, p.y + 3 * cellZ) + HeightAt(p.x, p.y - 3 * cellZ)) /
                         4;
    // Ground 0.5 below the mean around it gets 0.7, and the floor of 0.55 is reached at 0.75
    // below. Hilltops stay at 1.
    v.occlusion = glm::clamp(1 - (around - h) * 0.6f, 0.55f, 1.0f);

    // An upright normal gives 0 degrees. The clamp stops rounding slightly beyond 1 from making
    // acos return NaN.
    const float slope = glm::degrees(std::acos(glm::clamp(v.normal.y, -1.0f, 1.0f)));
    // From -0.5 to 0.5. It changes the grass brightness by up to 9 percent, and shifts the earth
    // limit by up to 4 degrees and the snow line by up to half a unit, so that borders look
    // irregular.
    const float variation = Noise(p.x * 0.7f + 31, p.y * 0.7f + 11) - 0.5f;
    Vec3 color = surfaces.grass * (1 + variation * 0.18f);
    // Layers go on in a fixed order, each covering those before it: grass, sand, earth, rock,
    // snow. Sand is full at 0.2 below its limit and gone 0.2 above it.
    color = glm::mix(color, surfaces.sand, 1 - Band(h, surfaces.sandBelow - 0.2f, surfaces.sandBelow + 0.2f));
    color = glm::mix(color, surfaces.earth,
                     Band(slope + variation * 8, surfaces.earthSlope - 4, surfaces.earthSlope + 4));
    color = glm::mix(color, surfaces.rock, Band(slope, surfaces.rockSlope - 5, surfaces.rockSlope + 5));
    // Snow needs height and a gentle slope: its share falls from full at rockSlope to nothing 15
    // degrees steeper, leaving cliffs bare.
    color = glm::mix(color, surfaces.snow,
                     Band(h + variation, surfaces.snowAbove - 0.3f, surfaces.snowAbove + 0.3f) *
                         (1 - Band(slope, surfaces.rockSlope, surfaces.rockSlope + 15)));
    // Mixing is done on the sRGB values and converted once at the end, because the lit shader
    // multiplies vertex colours as linear ones.
    v.color = SrgbToLinear(glm::clamp(color, Vec3(0), Vec3(1)));
    return v;
}

namespace {

/// The grid lines from `from` to `to` every `step` cells; the last one always `to`.
std::vector<int> Lines(int from, int to, int step) {
    // From 0 to 10 by 4 gives 0, 4, 8, 10. The shorter last step makes every detail level of a
    // patch end on the same border.
    std::vector<int> lines;
    for (int k = from; k < to; k += step)
        lines.push_back(k);
    lines.push_back(to);
    return lines;
}

/// A wall under the points `edge`, facing `outward`, down to `bottomY` when `absolute`,
/// else `drop` below each point; both faces when `twoSided`. `look` colours its
/// vertices.
void AddWall(Mesh& mesh, const std::vector<Vertex>& edge, Vec3 outward, float bottomY, bool absolute,
             float drop, bool twoSided, const std::function<void(Vertex&, Vertex&)>& look) {
    // Vertices go in as pairs, top then bottom, so point k has its top at first + 2k and its
    // bottom one after. `edge` must not be mesh.vertices itself, which grows in the loop.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vertex& point : edge) {
        Vertex top = point;
        top.normal = outward;
        Vertex bottom = top;
        bottom.position.y = absolute ? bottomY : top.position.y - drop;
        look(top, bottom);
        mesh.vertices.push_back(top);
        mesh.vertices.push_back(bottom);
    }
    for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
        const std::uint32_t t0 = first + 2 * static_cast<std::uint32_t>(k), b0 = t0 + 1, t1 = t0 + 2,
                            b1 = t0 + 3;
        const Vec3 a = mesh.vertices[t0].position, b = mesh.vertices[t1].position,
                   c = mesh.vertices[b0].position;
        // Wound against the outward normal's side, as the left-handed front face is.
        const bool forward = glm::dot(glm::cross(b - a, c - a), outward) < 0;
        // The winding is worked out per quad, so an edge may be walked in either direction. With
        // `twoSided` both windings are added over the same vertices, and both faces share the
        // outward normal.
        if (forward || twoSided)
            mesh.indices.insert(mesh.indices.end(), {t0, t1, b0, t1, b1, b0});
        if (!forward || twoSided)
            mesh.indices.insert(mesh.indices.end(), {t0, b0, t1, t1, b0, b1});
    }
}

}  // namespace

Mesh Terrain::BuildPatch(int i0, int j0, int i1, int j1, int step, float seamDrop) const {
    const std::vector<int> xs = Lines(i0, i1, step), zs = Lines(j0, j1, step);
    const auto row = static_cast<std::uint32_t>(xs.size());
    Mesh mesh;
    mesh.vertices.reserve(xs.size() * zs.size());
    for (int j : zs)
        for (int i : xs)
            mesh.vertices.push_back(VertexAt(i, j));
    for (std::uint32_t z = 0; z + 1 < zs.size(); ++z)
        for (std::uint32_t x = 0; x + 1 < row; ++x) {
            // Vertices lie row by row. With 5 to a row, the cell at x = 1, z = 1 has a = 6 and the
            // triangles 6, 7, 11 and 7, 12, 11.
            const std::uint32_t a = z * row + x;
            // Counter-clockwise seen from above (left-handed: x right, z up the screen).
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    if (seamDrop > 0) {
        const auto last = static_cast<std::uint32_t>(zs.size() - 1);
        // Copies, taken before any wall is added: AddWall appends to mesh.vertices and may move
        // its storage.
        std::vector<Vertex> nearEdge, farEdge, leftEdge, rightEdge;
        for (std::uint32_t x = 0; x < row; ++x) {
            nearEdge.push_back(mesh.vertices[x]);
            farEdge.push_back(mesh.vertices[last * row + x]);
        }
        for (std::uint32_t z = 0; z <= last; ++z) {
            leftEdge.push_back(mesh.vertices[z * row]);
            rightEdge.push_back(mesh.vertices[z * row + row - 1]);
        }
        // Neighbouring patches at other detail levels meet with small gaps; a short wall
        // of ground colour under each edge fills them from any side.
        const auto same = [](Vertex&, Vertex&) {};
        AddWall(mesh, nearEdge, {0, 0, -1}, 0, false, seamDrop, true, same);
        AddWall(mesh, farEdge, {0, 0, 1}, 0, false, seamDrop, true, same);
        AddWall(mesh, leftEdge, {-1, 0, 0}, 0, false, seamDrop, true, same);
        AddWall(mesh, rightEdge, {1, 0, 0}, 0, false, seamDrop, true, same);
    }
    mesh.Finish();
    return mesh;
}

// Always at the finest step, since the sides have no detail levels. A skirt of zero or less gives
// an empty mesh.
Mesh Terrain::BuildSides() const {
    const int n = std::clamp(resolution, 2, 1024);
    Mesh mesh;
    if (skirt <= 0)
        return mesh;
    // Each edge, walked so that its wall faces outwards: the edge's points and the same
    // points lowered to `skirt` below the plain, coloured like the earth beneath.
    const auto earth = [&](Vertex& top, Vertex& bottom) {
        top.color = bottom.color = SrgbToLinear(surfaces.earth) * 0.8f;
        top.occlusion = 0.9f;
        bottom.occlusion = 0.6f;
    };
    const auto side = [&](auto point, Vec3 outward) {
        std::vector<Vertex> edge;
        for (int k = 0; k <= n; ++k)
            edge.push_back(point(k));
        // `absolute` is true, so every bottom point lies at y = -skirt and the drop of 0 is not
        // used. One face is enough for walls seen from outside.
        AddWall(mesh, edge, outward, -skirt, true, 0, false, earth);
    };
    side([&](int k) { return VertexAt(k, 0); }, {0, 0, -1});  // near edge
    side([&](int k) { return VertexAt(k, n); }, {0, 0, 1});   // far edge
    side([&](int k) { return VertexAt(0, k); }, {-1, 0, 0});  // left edge
    side([&](int k) { return VertexAt(n, k); }, {1, 0, 0});   // right edge
    mesh.Finish();
    return mesh;
}

Mesh Terrain::Build() const {
    const int n = std::clamp(resolution, 2, 1024);
    Mesh mesh = BuildPatch(0, 0, n, n, 1, 0);
    const Mesh sides = BuildSides();
    // The sides' own points sit apart from the top's, so that they can take the earth colour.
    const auto offset = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), sides.vertices.begin(), sides.vertices.end());
    for (std::uint32_t index : sides.indices)
        mesh.indices.push_back(offset + index);
    // BuildPatch finished the top on its own; its submeshes are cleared so that Finish works on
    // the joined mesh.
    mesh.submeshes.clear();
    mesh.Finish();
    return mesh;
}

void Terrain::Awake() {
    Rebuild();
}

void Terrain::OnDestroy() {
    auto& library = GetStage().Get<MeshLibrary>();
    if (!meshName_.empty())
        library.Remove(meshName_);
    for (const std::string& name : chunkMeshes_)
        library.Remove(name);
    chunkMeshes_.clear();
}

// Can be called any number of times: chunk objects are destroyed first, then the meshes they
// showed are removed. The owner's mesh keeps the name from its first build, and later builds add
// under that name instead of asking for another.
void Terrain::Rebuild() {
    auto& library = GetStage().Get<MeshLibrary>();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = &Owner().AddComponent<MeshRenderer>();
    for (const auto& chunk : chunks_)
        if (chunk)
            GetStage().Destroy(*chunk);
    chunks_.clear();
    for (const std::string& name : chunkMeshes_)
        library.Remove(name);
    chunkMeshes_.clear();
    const int n = std::clamp(resolution, 2, 1024);
    // With a resolution of 64, chunkCells of 32 gives 2 by 2 chunks, while 0 or 64 gives a single
    // mesh.
    if (chunkCells <= 0 || chunkCells >= n) {
        if (meshName_.empty())
            meshName_ = library.AddGenerated("terrain/" + Owner().Path(), Build());
        else
            library.Add(meshName_, Build());
        renderer->SetMesh(meshName_);
        renderer->SetEnabled(true);
    } else {
        // The object's own renderer draws the sides; the top is in chunks of their own.
        if (skirt > 0) {
            if (meshName_.empty())
                meshName_ = library.AddGenerated("terrain/" + Owner().Path(), BuildSides());
            else
                library.Add(meshName_, BuildSides());
            renderer->SetMesh(meshName_);
        }
        renderer->SetEnabled(skirt > 0);
        BuildChunks(*renderer);
    }
    if (auto* collider = GetComponent<TerrainCollider>()) {
        // The ground that casts and bodies meet is the finest one drawn, vertex for vertex.
        std::vector<float> heights;
        // Row by row with z outermost, n + 1 points each way: sample (i, j) is at index j * (n +
        // 1) + i. The detail level on screen has no effect on it.
        heights.reserve(static_cast<std::size_t>(n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                heights.push_back(HeightAt(-size.x / 2 + i * size.x / n, -size.y / 2 + j * size.y / n));
        collider->SetCentre({-size.x / 2, 0, -size.y / 2});
        collider->SetHeights(n + 1, n + 1, size.x, size.y, std::move(heights));
    }
}

// chunkCells must be above zero or the loops would not advance; Rebuild calls this only then.
// `look` is the owner's renderer, whose shadow setting and materials are copied once, so later
// changes to them reach the chunks at the next Rebuild.
void Terrain::BuildChunks(const MeshRenderer& look) {
    auto& library = GetStage().Get<MeshLibrary>();
    const int n = std::clamp(resolution, 2, 1024);
    const float cell = std::max(size.x, size.y) / n;
    // Steps of the three levels and the share of the view's height from which each is drawn.
    constexpr std::array<int, 3> kSteps{1, 2, 4};
    constexpr std::array<float, 3> kScreenHeights{1.0f, 0.45f, 0};
    for (int j0 = 0; j0 < n; j0 += chunkCells)
        for (int i0 = 0; i0 < n; i0 += chunkCells) {
            // The last chunk takes what is left: 100 cells in chunks of 32 start at 0, 32, 64 and
            // 96, and the last is 4 cells wide.
            const int i1 = std::min(n, i0 + chunkCells), j1 = std::min(n, j0 + chunkCells);
            Object& chunk = GetStage().CreateObject(
                "Chunk " + std::to_string(i0 / chunkCells) + " " + std::to_string(j0 / chunkCells), Owner());
            chunk.SetLayer(Owner().Layer());
            auto& group = chunk.AddComponent<LodGroup>();
            for (std::size_t level = 0; level < kSteps.size(); ++level) {
                Object& child = GetStage().CreateObject("LOD" + std::to_string(level), chunk);
                child.SetLayer(Owner().Layer());
                auto& renderer = child.AddComponent<MeshRenderer>();
                // Coarser levels stray further from the true ground, so their seams hang lower.
                const std::string name =
                    library.AddGenerated("terrain/" + child.Path(),
                                         BuildPatch(i0, j0, i1, j1, kSteps[level], cell * kSteps[level]));
                renderer.SetMesh(name);
                chunkMeshes_.push_back(name);
                renderer.castShadows = look.castShadows;
                for (std::size_t m = 0; m < look.MaterialCount(); ++m)
                    renderer.SetSharedMaterial(look.SharedMaterial(m), m);
                group.levels.push_back({kScreenHeights[level], {base::Ref<MeshRenderer>(&renderer)}});
            }
            chunks_.emplace_back(&chunk);
        }
}

}  // namespace stage
