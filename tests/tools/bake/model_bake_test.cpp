/*
 * Exercises the path from model text to a binary glTF file: text is parsed, meshed, baked into
 * levels of detail split by material, written and read back. Surfaces are judged by topology and
 * signed volume rather than against stored meshes, and a level's parts are welded first because
 * each has its own vertices. A small source written here covers blends, cuts and the round trip,
 * while the shipped figures come from the content folder and are held to triangle budgets.
 */
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "field.h"
#include "gltf_writer.h"
#include "mesh_check.h"
#include "model_bake.h"
#include "model_source.h"
#include "source_lines.h"
#include "tools/bake/content_files.h"

namespace bake {
namespace {

using testing::OpenEdges;
using testing::SignedVolume;
using testing::Weld;

// With radius 0.5 the area is about 3.1416 and the volume about 0.5236, so the tolerances allow
// roughly 0.031 and 0.0105. The bounds touch the sphere on all six sides, and the surface must
// close even there.
TEST(SurfaceNetsTest, SphereIsClosedOutwardAndTrueToSize) {
    const float r = 0.5f;
    const TriangleMesh mesh =
        MeshSurface([&](glm::vec3 p) { return glm::length(p) - r; }, glm::vec3(-r), glm::vec3(r), 0.025f);
    ASSERT_GT(mesh.TriangleCount(), 1000u);
    EXPECT_EQ(OpenEdges(mesh), 0);
    const double sphereArea = 4 * std::numbers::pi * r * r;
    EXPECT_NEAR(SurfaceArea(mesh), sphereArea, sphereArea * 0.01);
    const double sphereVolume = 4.0 / 3.0 * std::numbers::pi * r * r * r;
    EXPECT_NEAR(SignedVolume(mesh), sphereVolume, sphereVolume * 0.02);
    for (const glm::vec3& p : mesh.positions)
        ASSERT_NEAR(glm::length(p), r, 0.002f);
}

// Two bodies of different materials joined by a wide blend, and a cut through both:
// the full mesh and every careful level must stay closed across the blend and the seam.
constexpr const char* kBlended = R"(cell 0.02
blend 0.12
lods 2500 900
sphere team at 0 0.5 0 radius 0.3
capsule skin from 0.25 0.5 0 to 0.7 0.9 0.1 radius 0.12
box - at 0 0.5 0.3 size 0.2 0.2 0.2 cut blend 0.03
)";

TEST(ModelBakeTest, BlendsAndMaterialSeamsLeaveNoCracks) {
    const ModelSource source = ParseModel("blended.model", kBlended);
    const TriangleMesh full = MeshModel(source);
    EXPECT_EQ(OpenEdges(full), 0);
    // A mesh turned inside out has no open edges either; the sign of the volume tells the two
    // apart.
    EXPECT_GT(SignedVolume(full), 0);

    const BakedModel baked = BakeModel(source, "blended");
    ASSERT_EQ(baked.levels.size(), 2u);
    ASSERT_EQ(baked.materials.size(), 2u);
    for (const Level& level : baked.levels) {
        ASSERT_EQ(level.parts.size(), 2u) << "both materials keep their triangles";
        // Positions must match exactly to weld, so a seam vertex moved in one part but not in the
        // other shows up as open edges.
        const TriangleMesh welded = Weld(level);
        EXPECT_EQ(OpenEdges(welded), 0);
        EXPECT_GT(SignedVolume(welded), 0);
    }
}

TEST(ModelBakeTest, FieldTakesTheNearestMaterialAndCutsCarve) {
    const ModelSource source = ParseModel("blended.model", kBlended);
    const Field field(source);
    EXPECT_EQ(source.materials[field.MaterialAt({0, 0.5f, -0.3f})].name, "team");
    EXPECT_EQ(source.materials[field.MaterialAt({0.7f, 0.9f, 0.1f})].name, "skin");
    EXPECT_LT(field.Distance({0, 0.5f, 0}), 0);
    // At 0.28 from the centre the point is within the sphere's 0.3 radius, so only the cut can
    // make its distance positive.
    EXPECT_GT(field.Distance({0, 0.5f, 0.28f}), 0) << "inside the cut";
    // The blend fills the crook between the bodies.
    const glm::vec3 crook(0.3f, 0.72f, 0.0f);
    // The crook lies about 0.072 outside the sphere and 0.015 outside the capsule, so a hard union
    // gives about 0.015 and the blend must give less. Editing a copy leaves `source` as it was for
    // `field`.
    ModelSource hard = source;
    for (Primitive& p : hard.primitives)
        p.blend = 0;
    EXPECT_LT(field.Distance(crook), Field(hard).Distance(crook));
}

TEST(ModelBakeTest, EveryFigureMeetsItsBudgetsAndNamesItsNodes) {
    for (const char* figure : {"rifleman", "gunner", "grenadier", "rocketman", "flamer"}) {
        SCOPED_TRACE(figure);
        const std::string path = ContentPath(std::string("models/") + figure + ".model");
        const ModelSource source = ParseModel(path, ReadFile(path));
        const BakedModel baked = BakeModel(source, figure);
        ASSERT_EQ(baked.levels.size(), 3u);
        const std::size_t budgets[] = {3000, 800, 250};
        for (std::size_t l = 0; l < 3; ++l) {
            EXPECT_LE(baked.levels[l].TriangleCount(), budgets[l]);
            if (l > 0) {
                EXPECT_LT(baked.levels[l].TriangleCount(), baked.levels[l - 1].TriangleCount());
            }
        }
        // Budgets are upper limits that an almost empty mesh would meet too, hence this floor: the
        // top level has 1501 to 3000 triangles.
        EXPECT_GT(baked.levels[0].TriangleCount(), 1500u) << "the top level keeps its detail";
        bool team = false;
        for (const Material& m : baked.materials)
            team = team || m.name == "team";
        EXPECT_TRUE(team);
        for (const char* node : {"weapon", "muzzle", "head"}) {
            bool found = false;
            for (const Node& n : baked.nodes)
                found = found || n.name == node;
            EXPECT_TRUE(found) << node;
        }
        // Both start at 1, so a level without vertices fails the checks below instead of passing.
        float lowest = 1, darkest = 1;
        for (const Part& part : baked.levels[0].parts)
            for (std::size_t v = 0; v < part.positions.size(); ++v) {
                lowest = std::min(lowest, part.positions[v].y);
                darkest = std::min(darkest, part.occlusion[v]);
            }
        EXPECT_NEAR(lowest, 0.0f, 0.01f) << "stands on the ground";
        EXPECT_LT(darkest, 0.6f) << "occlusion darkens the crevices";
    }
}

TEST(GltfTest, RoundTripsThroughTheReader) {
    const ModelSource withNode =
        ParseModel("blended.model", std::string(kBlended) + "node muzzle at 0.7 0.9 0.2\n");
    const BakedModel marked = BakeModel(withNode, "marked");
    const BakedModel back = ReadGlb(WriteGlb(marked), "marked.glb");
    EXPECT_EQ(back.name, "marked");
    ASSERT_EQ(back.levels.size(), marked.levels.size());
    for (std::size_t l = 0; l < back.levels.size(); ++l) {
        ASSERT_EQ(back.levels[l].parts.size(), marked.levels[l].parts.size());
        for (std::size_t p = 0; p < back.levels[l].parts.size(); ++p) {
            const Part& a = marked.levels[l].parts[p];
            const Part& b = back.levels[l].parts[p];
            EXPECT_EQ(a.material, b.material);
            // Vertex data travels as binary and must come back exactly; colours and node positions
            // are JSON numbers in glTF, hence their tolerances.
            EXPECT_EQ(a.positions, b.positions);
            EXPECT_EQ(a.normals, b.normals);
            EXPECT_EQ(a.indices, b.indices);
            EXPECT_EQ(a.occlusion, b.occlusion);
        }
    }
    ASSERT_EQ(back.materials.size(), marked.materials.size());
    for (std::size_t m = 0; m < back.materials.size(); ++m) {
        EXPECT_EQ(back.materials[m].name, marked.materials[m].name);
        EXPECT_NEAR(back.materials[m].colour.r, marked.materials[m].colour.r, 1e-4);
    }
    ASSERT_EQ(back.nodes.size(), 1u);
    EXPECT_EQ(back.nodes[0].name, "muzzle");
    EXPECT_NEAR(back.nodes[0].position.x, 0.7f, 1e-6);
}

TEST(GltfTest, BrokenBytesNameTheFile) {
    try {
        // The text opens with the right four-byte magic, so the reader must reject what follows
        // it.
        ReadGlb("glTF but not really", "models/broken.glb");
        FAIL() << "no error";
    } catch (const BakeError& e) {
        EXPECT_NE(std::string(e.what()).find("models/broken.glb"), std::string::npos) << e.what();
    }
}

TEST(ModelBakeTest, TheSameSourceGivesTheSameBytes) {
    const std::string path = ContentPath("models/grenadier.model");
    const std::string text = ReadFile(path);
    const std::string first = WriteGlb(BakeModel(ParseModel(path, text), "grenadier"));
    // Parsing and baking again in the same process also exposes state left over from the first
    // run.
    const std::string second = WriteGlb(BakeModel(ParseModel(path, text), "grenadier"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.substr(0, 4), "glTF");
}

}  // namespace
}  // namespace bake
