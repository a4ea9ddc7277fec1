// Meshes that components make: the sculpted ground and lines.

#include <gtest/gtest.h>

#include "render_fixture.h"
#include "stage/physics/collider.h"
#include "stage/render/line_renderer.h"
#include "stage/render/lod_group.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/render_error.h"
#include "stage/render/terrain.h"

namespace stage {
namespace {

class TerrainTest : public testing::RenderTest {
protected:
    Terrain& MakeTerrain() {
        Object& object = stage.CreateObject("Ground");
        auto& terrain = object.AddComponent<Terrain>();
        return terrain;
    }
};

TEST_F(TerrainTest, FeaturesShapeTheGroundAndSurfacesFollowHeightAndSlope) {
    Terrain& terrain = MakeTerrain();
    terrain.noiseHeight = 0;
    terrain.resolution = 64;
    terrain.size = {40, 40};
    terrain.features = {{{-10, 0}, 6, 9, 0},      // a snowy peak
                        {{10, 0}, 4, -2, 0.3f}};  // a crater with a lip
    EXPECT_FLOAT_EQ(terrain.HeightAt(-10, 0), 9);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 0), -2);
    EXPECT_GT(terrain.HeightAt(14.2f, 0), 0);  // the lip stands above the plain
    EXPECT_FLOAT_EQ(terrain.HeightAt(0, 15), 0);

    const Mesh mesh = terrain.Build();
    ASSERT_EQ(mesh.vertices.size(), 65u * 65u);
    const auto nearest = [&](float x, float z) {
        const Vertex* best = &mesh.vertices[0];
        for (const Vertex& v : mesh.vertices)
            if (glm::length(Vec2(v.position.x - x, v.position.z - z)) <
                glm::length(Vec2(best->position.x - x, best->position.z - z)))
                best = &v;
        return *best;
    };
    const Vertex peak = nearest(-10, 0), bottom = nearest(10, 0), plain = nearest(0, 15),
                 flank = nearest(-13, 0);
    EXPECT_GT(peak.color.b, 0.7f);                             // snow
    EXPECT_GT(bottom.color.r, bottom.color.g);                 // sand in the hollow, below sand level
    EXPECT_GT(plain.color.g, plain.color.r);                   // grass
    EXPECT_LT(std::abs(flank.color.r - flank.color.b), 0.1f);  // grey rock on the steep side
    EXPECT_LT(bottom.occlusion, plain.occlusion);              // the hollow sees less sky
    // Every triangle faces up: wound counter-clockwise seen from above.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position,
                   b = mesh.vertices[mesh.indices[t + 1]].position,
                   c = mesh.vertices[mesh.indices[t + 2]].position;
        ASSERT_LT(glm::cross(b - a, c - a).y, 0) << "triangle " << t / 3;
    }
}

TEST_F(TerrainTest, ItDrawsThroughTheRendererOnItsObject) {
    Terrain& terrain = MakeTerrain();
    auto* renderer = terrain.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMesh(), nullptr);
    const std::size_t before = renderer->GetMesh()->vertices.size();
    terrain.resolution = 8;
    terrain.Rebuild();
    EXPECT_LT(renderer->GetMesh()->vertices.size(), before);
    EXPECT_EQ(renderer->GetMesh()->vertices.size(), 81u);
}

TEST_F(TerrainTest, ItsColliderMeetsTheGroundThatIsDrawn) {
    Object& object = stage.CreateObject("Ground");
    object.GetTransform().SetPosition({5, 1, -3});
    auto& collider = object.AddComponent<TerrainCollider>();
    auto& terrain = object.AddComponent<Terrain>();
    terrain.size = {40, 20};
    terrain.resolution = 40;
    terrain.features = {{{-8, 2}, 7, 3, 0}, {{9, -3}, 4, -1.5f, 0.4f}};
    terrain.Rebuild();
    for (const Vec2 at : {Vec2(-8, 2), Vec2(9, -3), Vec2(0, 0), Vec2(-19, 9), Vec2(12.5f, 4)}) {
        const auto height = collider.SampleHeight(5 + at.x, -3 + at.y);
        ASSERT_TRUE(height) << at.x << " " << at.y;
        EXPECT_NEAR(*height, 1 + terrain.HeightAt(at.x, at.y), 0.02f) << at.x << " " << at.y;
    }
    EXPECT_FALSE(collider.SampleHeight(5 + 21, -3));  // off the terrain
}

TEST_F(TerrainTest, InChunksFarGroundIsCoarserAndEveryLevelLiesOnTheGround) {
    Object& object = stage.CreateObject("Ground");
    auto& collider = object.AddComponent<TerrainCollider>();
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.castShadows = false;
    auto& terrain = object.AddComponent<Terrain>();
    terrain.size = {90, 90};
    terrain.resolution = 90;
    terrain.skirt = 2;
    terrain.chunkCells = 40;  // 40, 40 and a last strip of 10 cells
    terrain.features = {{{-20, 10}, 12, 5, 0}, {{25, -15}, 8, -1.5f, 0.3f}};
    terrain.Rebuild();

    // The object's own renderer keeps only the sides, which reach down to the skirt.
    ASSERT_NE(renderer.GetMesh(), nullptr);
    EXPECT_NEAR(renderer.GetMesh()->bounds.min.y, -2, 1e-4);
    std::vector<const LodGroup*> groups;
    for (Object* chunk : object.Children())
        if (const auto* group = chunk->GetComponent<LodGroup>())
            groups.push_back(group);
    ASSERT_EQ(groups.size(), 9u);
    Bounds covered{{0, 0, 0}, {0, 0, 0}};
    for (const LodGroup* group : groups) {
        ASSERT_EQ(group->levels.size(), 3u);
        std::size_t finer = SIZE_MAX;
        for (const LodLevel& level : group->levels) {
            const MeshRenderer& drawn = *level.renderers.at(0);
            EXPECT_FALSE(drawn.castShadows);  // as the terrain's own renderer
            EXPECT_EQ(drawn.SharedMaterial(), renderer.SharedMaterial());
            const Mesh& mesh = *drawn.GetMesh();
            EXPECT_LT(mesh.indices.size(), finer);
            finer = mesh.indices.size();
            for (const Vertex& v : mesh.vertices) {
                if (v.normal.y > 0.1f) {  // the top, not the seams' walls
                    ASSERT_NEAR(v.position.y, terrain.HeightAt(v.position.x, v.position.z), 1e-4);
                }
            }
            covered.Encapsulate(mesh.bounds);
        }
    }
    EXPECT_NEAR(covered.min.x, -45, 1e-4);
    EXPECT_NEAR(covered.max.x, 45, 1e-4);
    EXPECT_NEAR(covered.min.z, -45, 1e-4);
    EXPECT_NEAR(covered.max.z, 45, 1e-4);

    // Close by, the chunk under the eye is drawn finest; from far off, coarsest.
    Camera& camera = MakeCamera({-25, 8, -25}, {-25, 0, -20});
    EXPECT_EQ(groups.front()->LevelFor(camera.MakeView()), 0);
    camera.GetTransform().SetPosition({-25, 8, -400});
    EXPECT_EQ(groups.front()->LevelFor(camera.MakeView()), 2);
    // The collider keeps every cell of the finest ground.
    EXPECT_NEAR(*collider.SampleHeight(-20, 10), terrain.HeightAt(-20, 10), 0.02f);

    // Rebuilt without chunks, the chunks go, with their meshes, and the one mesh is back.
    const std::string chunkMesh = groups.front()->levels.front().renderers.at(0)->MeshName();
    auto& library = stage.Get<MeshLibrary>();
    ASSERT_NO_THROW(library.Get(chunkMesh));
    terrain.chunkCells = 0;
    terrain.Rebuild();
    stage.Tick(0.01f);
    EXPECT_TRUE(object.Children().empty());
    EXPECT_EQ(renderer.GetMesh()->vertices.size(), 91u * 91u + 4 * 2 * 91u);
    EXPECT_THROW(library.Get(chunkMesh), RenderError) << "a game after game would pile up old ground";

    // A terrain that goes lets go of its meshes too.
    const std::string ownMesh = renderer.MeshName();
    ASSERT_NO_THROW(library.Get(ownMesh));
    stage.Destroy(object);
    stage.Tick(0.01f);
    EXPECT_THROW(library.Get(ownMesh), RenderError);
}

}  // namespace
}  // namespace stage

namespace stage {
namespace {

class LineTest : public testing::RenderTest {};

TEST_F(LineTest, ALineIsATubeThroughItsPointsThatFollowsChanges) {
    Object& object = stage.CreateObject("Path");
    auto& line = object.AddComponent<LineRenderer>();
    auto* renderer = line.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh(), nullptr);  // no points yet
    line.SetWidth(0.2f);
    line.SetPoints({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    const Mesh* mesh = renderer->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(mesh->bounds.min.x, 0, 1e-5);
    EXPECT_NEAR(mesh->bounds.max.x, 4.1f, 1e-5);
    EXPECT_GT(mesh->bounds.max.y, 0.08f);  // six sides: the top is a flat a little under the radius
    EXPECT_LE(mesh->bounds.max.y, 0.1f + 1e-5f);
    EXPECT_NEAR(mesh->bounds.max.z, 3, 1e-5);
    const std::size_t open = mesh->TriangleCount();
    // Every face looks outwards: its left-handed cross product points into the tube.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vertex& a = mesh->vertices[mesh->indices[t]];
        const Vec3 b = mesh->vertices[mesh->indices[t + 1]].position,
                   c = mesh->vertices[mesh->indices[t + 2]].position;
        ASSERT_LT(glm::dot(glm::cross(b - a.position, c - a.position), a.normal), 0);
    }
    line.SetLoop(true);
    EXPECT_EQ(renderer->GetMesh()->TriangleCount(), open * 3 / 2);  // a third segment closes it
    line.SetPoints({});
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace stage
