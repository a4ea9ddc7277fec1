// Model files with detail levels and materials, and the component that draws them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "render_fixture.h"
#include "stage/render/camera.h"
#include "stage/render/lod_group.h"
#include "stage/render/mesh_library.h"
#include "stage/render/mesh_model.h"
#include "stage/render/render_error.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// One triangle of a glTF mesh: corners in glTF's space, and one grey for its colours.
struct Triangle {
    // Three corners of x, y, z, one after another.
    std::array<float, 9> corners;
    // Written to all three channels of each corner's colour. The loader reads it back as
    // occlusion, so 0.25 here becomes an occlusion of 0.25.
    float grey = 1;
    // Index into the materials array given to Gltf, not a name.
    int material = 0;
};

// Fills the input with zero bytes up to a multiple of three, encodes it, then overwrites the
// surplus characters with '='. One byte "M" gains two zeros, encodes to "TQAA" and ends as "TQ==".
// Empty input gives an empty string.
std::string Base64(const std::string& bytes) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string padded = bytes;
    while (padded.size() % 3 != 0)
        padded.push_back('\0');
    std::string out;
    for (std::size_t i = 0; i < padded.size(); i += 3) {
        // Three bytes make one 24-bit number. The casts to unsigned char matter: a plain char may
        // be signed, and a byte of 0x80 or more would then spread ones over the higher bits.
        const unsigned v = (static_cast<unsigned char>(padded[i]) << 16) |
                           (static_cast<unsigned char>(padded[i + 1]) << 8) |
                           static_cast<unsigned char>(padded[i + 2]);
        // Takes six bits at a time from the top, with shifts of 18, 12, 6 and 0.
        for (int k = 3; k >= 0; --k)
            out += alphabet[(v >> (6 * k)) & 63];
    }
    // One '=' for each byte of filling: with two, the distances from the end are 2 and then 1.
    for (std::size_t i = bytes.size(); i < padded.size(); ++i)
        out[out.size() - (padded.size() - i)] = '=';
    return out;
}

/// A glTF text of named meshes, one primitive per triangle, with the given materials.
std::string Gltf(const std::vector<std::pair<std::string, std::vector<Triangle>>>& meshes,
                 const std::string& materials) {
    // These grow side by side: the raw buffer, then the JSON lists that describe it. The text is
    // put together only at the end, when the buffer's length is known.
    std::string bytes, views, accessors, meshText;
    int accessor = 0;
    // Appends values to the buffer with a view and an accessor of their own, and returns the
    // accessor's index. The count is of elements, not floats: nine floats of "VEC3" are 3.
    const auto add = [&](const std::vector<float>& values, const char* type, int count) {
        // One test serves both lists, because each call adds one entry to each.
        if (!views.empty()) {
            views += ",";
            accessors += ",";
        }
        // The offset is the buffer's size before the append further down, so that order must stay.
        // The first triangle's positions lie at 0 and its colours at 36, both multiples of four,
        // as glTF asks of floats.
        views += R"({"buffer": 0, "byteOffset": )" + std::to_string(bytes.size()) + R"(, "byteLength": )" +
                 std::to_string(values.size() * 4) + "}";
        // With one view per accessor, the accessor's number is also its view's number.
        accessors += R"({"bufferView": )" + std::to_string(accessor) +
                     R"(, "componentType": 5126, "count": )" + std::to_string(count) + R"(, "type": ")" +
                     type + "\"}";
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
        return accessor++;
    };
    for (const auto& [name, triangles] : meshes) {
        std::string primitives;
        for (const Triangle& t : triangles) {
            // Each triangle takes two accessors: the first 0 and 1, the second 2 and 3. The
            // primitives have no indices, so the corners are used in the order they are listed.
            const int position = add(std::vector<float>(t.corners.begin(), t.corners.end()), "VEC3", 3);
            const int colour = add(std::vector<float>(9, t.grey), "VEC3", 3);
            if (!primitives.empty())
                primitives += ",";
            primitives += R"({"attributes": {"POSITION": )" + std::to_string(position) + R"(, "COLOR_0": )" +
                          std::to_string(colour) + R"(}, "material": )" + std::to_string(t.material) + "}";
        }
        if (!meshText.empty())
            meshText += ",";
        meshText += R"({"name": ")" + name + R"(", "primitives": [)" + primitives + "]}";
    }
    // The buffer travels inside the text as a data URI, so a test has a single file to write.
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" + std::to_string(bytes.size()) +
           R"(, "uri": "data:application/octet-stream;base64,)" + Base64(bytes) + R"("}], "bufferViews": [)" +
           views + R"(], "accessors": [)" + accessors + R"(], "meshes": [)" + meshText +
           R"(], "materials": )" + materials + "}";
}

// Facing +z (counter-clockwise seen from +z) in glTF's space.
constexpr std::array<float, 9> kFront{0, 0, 1, 1, 0, 1, 0, 1, 1};
// Lies at y 2 to 3 and z 0, apart from kFront at z 1, so the two can be told from each other by
// position.
constexpr std::array<float, 9> kHigh{0, 2, 0, 1, 2, 0, 0, 3, 0};
// The order counts, since triangles and the expected submesh lists use these indices: team 0,
// metal 1, skin 2, cloth 3. Colour factors in glTF are linear, and smoothness is expected as one
// minus roughness.
constexpr const char* kMaterials = R"([
    {"name": "team", "pbrMetallicRoughness": {"baseColorFactor": [0.2140, 0.2140, 0.2140, 1], "roughnessFactor": 0.2}},
    {"name": "metal", "pbrMetallicRoughness": {"metallicFactor": 0.9, "roughnessFactor": 0.4}, "emissiveFactor": [1, 0, 0]},
    {"name": "skin", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0, "roughnessFactor": 0.6}},
    {"name": "cloth", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1], "metallicFactor": 0, "roughnessFactor": 0.8}}])";

class MeshModelTest : public testing::RenderTest {
protected:
    // The near level lists its metal triangle (1) before its team one (0), so that file order and
    // material order differ. The far level has one triangle each of metal, skin and cloth, which
    // gives the loader two plain materials to merge.
    void SetUp() override {
        stage.GetContent().SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "models");
        std::ofstream(folder / "models/figure.gltf")
            << Gltf({{"figure_lod0", {{kFront, 0.25f, 1}, {kHigh, 1, 0}}},
                     {"figure_lod1", {{kFront, 0.5f, 1}, {kHigh, 1, 2}, {kFront, 1, 3}}}},
                    kMaterials);
    }
    // A member, so that the folder lasts through the test body and not just SetUp.
    testing_support::TempFolder folder;
};

TEST_F(MeshModelTest, AFileKeepsItsLevelsApartMirrorsXAndReadsOcclusionAndMaterials) {
    auto& library = stage.Get<MeshLibrary>();
    const auto model = library.GetModel("models/figure.gltf");
    ASSERT_EQ(model->levels.size(), 2u);
    const Mesh& top = *model->levels[0].mesh;
    EXPECT_EQ(top.TriangleCount(), 2u);
    EXPECT_EQ(model->levels[1].mesh->TriangleCount(), 3u);
    // The bare file name stands for level 0, and both ways of asking must give the very same mesh.
    EXPECT_EQ(library.Get("models/figure.gltf"), model->levels[0].mesh);
    EXPECT_EQ(library.Get("models/figure.gltf#lod1"), model->levels[1].mesh);
    EXPECT_EQ(model->levels[1].meshName, "models/figure.gltf#lod1");
    // A level past the last one is an error; it does not fall back to the coarsest.
    EXPECT_THROW(library.Get("models/figure.gltf#lod2"), RenderError);

    // Submeshes follow the file's materials: "team" first, though it comes second.
    EXPECT_EQ(model->levels[0].submeshMaterials, (std::vector<int>{0, 1}));
    // The far level draws its plain materials, skin and cloth, as one white "*paint" with
    // their colours in the vertices; the glowing metal keeps its own.
    ASSERT_EQ(model->levels[1].submeshMaterials, (std::vector<int>{1, 4}));
    // The merged material is added after the file's own four, which is why the far level refers to
    // it as 4.
    ASSERT_THAT(model->materialNames, ElementsAre("team", "metal", "skin", "cloth", "*paint"));
    const Material& paint = *model->materials[4];
    EXPECT_EQ(paint.color, Vec4(1, 1, 1, 1));
    // Midway between skin, 1 - 0.6 = 0.4, and cloth, 1 - 0.8 = 0.2.
    EXPECT_NEAR(paint.smoothness, 0.3f, 1e-6);
    const Mesh& far = *model->levels[1].mesh;
    std::vector<Vec3> tints;
    // Goes through the indices of the merged submesh alone, three for each of its two triangles.
    // The order in which the triangles were merged is left open, hence the unordered match below.
    for (std::uint32_t i = far.submeshes[1].firstIndex;
         i < far.submeshes[1].firstIndex + far.submeshes[1].indexCount; ++i)
        tints.push_back(far.vertices[far.indices[i]].color);
    EXPECT_THAT(tints, ::testing::UnorderedElementsAre(Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0),
                                                       Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1)));
    // Submesh 1 of the near level is the metal one, which holds kFront.
    const Submesh front = top.submeshes[1];
    const Vertex& a = top.vertices[top.indices[front.firstIndex]];
    const Vertex& b = top.vertices[top.indices[front.firstIndex + 1]];
    const Vertex& c = top.vertices[top.indices[front.firstIndex + 2]];
    // Still at +z, its x mirrored, and wound counter-clockwise to a viewer at +z in our
    // left-handed space (so the cross product points away from that viewer).
    EXPECT_EQ(a.position.z, 1);
    // In the file x runs from 0 to 1; mirrored, it runs from -1 to 0.
    EXPECT_LE(std::max({a.position.x, b.position.x, c.position.x}), 0);
    EXPECT_EQ(std::min({a.position.x, b.position.x, c.position.x}), -1);
    // Mirroring x turns the edges (1, 0, 0) and (0, 1, 0) into (-1, 0, 0) and (0, 1, 0), whose
    // cross product has z = -1. Swapping two corners as well would bring it back to +1 and fail.
    EXPECT_LT(glm::cross(b.position - a.position, c.position - a.position).z, 0);
    EXPECT_FLOAT_EQ(a.occlusion, 0.25f);

    const Material& team = *model->materials[0];
    EXPECT_NEAR(team.color.r, 0.5f, 1e-3);  // linear 0.214 is sRGB 0.5
    EXPECT_NEAR(team.smoothness, 0.8f, 1e-6);
    const Material& metal = *model->materials[1];
    EXPECT_NEAR(metal.metallic, 0.9f, 1e-6);
    EXPECT_EQ(metal.emission, Vec3(1, 0, 0));
}

TEST_F(MeshModelTest, OneSceneLineGivesAnObjectItsLevelsAndTeamPaint) {
    stage.GetContent().AddText(
        "assets/materials/chrome.json",
        R"({"type": "Material", "fields": {"color": [0.9, 0.9, 0.9, 1], "metallic": 1}})");
    // Red 1 and Red 2 share a team colour but only Red 2 replaces the metal. Plain changes
    // nothing, and Pale replaces skin, one of the materials merged in the far level.
    stage.GetScenes().LoadFromText("board", R"({"objects": [
        {"name": "Red 1", "components": [{"type": "MeshModel", "fields": {"model": "models/figure.gltf",
            "teamColor": [0.8, 0.1, 0.1, 1], "screenHeights": [0.5]}}]},
        {"name": "Red 2", "components": [{"type": "MeshModel", "fields": {"model": "models/figure.gltf",
            "teamColor": [0.8, 0.1, 0.1, 1], "materials": [{"slot": "metal", "material": "materials/chrome"}]}}]},
        {"name": "Plain", "components": [{"type": "MeshModel", "fields": {"model": "models/figure.gltf"}}]},
        {"name": "Pale", "components": [{"type": "MeshModel", "fields": {"model": "models/figure.gltf",
            "materials": [{"slot": "skin", "material": "materials/chrome"}]}}]}]})");
    const auto model = stage.Get<MeshLibrary>().GetModel("models/figure.gltf");
    // Paths lead from the object to its level's child. What Find returns is dereferenced at once,
    // so the path has to exist.
    const auto renderer = [&](const char* path) { return stage.Find(path)->GetComponent<MeshRenderer>(); };
    const MeshRenderer* red = renderer("Red 1/LOD0");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetMesh(), model->levels[0].mesh.get());
    EXPECT_EQ(renderer("Red 1/LOD1")->GetMesh(), model->levels[1].mesh.get());

    // The group sits on the object itself, while the renderers it switches between sit on the
    // children.
    const LodGroup& group = *stage.Find("Red 1")->GetComponent<LodGroup>();
    ASSERT_EQ(group.levels.size(), 2u);
    EXPECT_FLOAT_EQ(group.levels[0].screenHeight, 0.5f);
    // The scene gives one height for two levels. The last level gets 0, so however small the
    // figure becomes on screen there is still a level for it.
    EXPECT_FLOAT_EQ(group.levels[1].screenHeight, 0.0f);
    EXPECT_EQ(group.levels[1].renderers.at(0).Get(), renderer("Red 1/LOD1"));

    // One team's paint is one shared material; the file's own stays as it was.
    const Material& paint = *red->SharedMaterial(0);
    EXPECT_EQ(paint.color, Vec4(0.8f, 0.1f, 0.1f, 1));
    // The team colour replaces only the colour; the smoothness of 0.8 still comes from the file's
    // "team" material.
    EXPECT_NEAR(paint.smoothness, 0.8f, 1e-6);
    // The same address on another object: equal team colours lead to one material, even though Red
    // 2 differs in its metal.
    EXPECT_EQ(renderer("Red 2/LOD0")->SharedMaterial(0).get(), &paint);
    EXPECT_EQ(renderer("Plain/LOD0")->SharedMaterial(0), model->materials[0]);
    // Still the file's grey, so the team colour went into a copy and not into the model that all
    // these objects share.
    EXPECT_NEAR(model->materials[0]->color.r, 0.5f, 1e-3);
    EXPECT_EQ(red->SharedMaterial(1), model->materials[1]);
    EXPECT_EQ(renderer("Red 2/LOD0")->SharedMaterial(1)->AssetName(), "materials/chrome");
    // Metal is submesh 1 in the near level but submesh 0 in the far one. A replacement therefore
    // has to follow the material's name and not the submesh's position.
    EXPECT_EQ(renderer("Red 2/LOD1")->SharedMaterial(0)->AssetName(), "materials/chrome");

    // Replacing a material that the far level merges draws that level apart.
    EXPECT_EQ(renderer("Plain/LOD1")->GetMesh(), model->levels[1].mesh.get());
    const MeshRenderer* pale = renderer("Pale/LOD1");
    EXPECT_EQ(pale->MeshName(), "models/figure.gltf#lod1-apart");
    // Metal, skin and cloth each have a submesh again, in the file's order, so skin is 1 and cloth
    // is 2. In the merged mesh there were two submeshes, and skin could not be replaced without
    // cloth.
    ASSERT_EQ(pale->GetMesh()->submeshes.size(), 3u);
    EXPECT_EQ(pale->SharedMaterial(1)->AssetName(), "materials/chrome");
    EXPECT_EQ(pale->SharedMaterial(2), model->materials[3]);

    // A copy finds its levels again instead of making them twice.
    Object& copy = stage.Instantiate(*stage.Find("Red 1"));
    // Two children and not four: the levels copied along with the object are taken up again.
    EXPECT_EQ(copy.Children().size(), 2u);
    EXPECT_EQ(copy.GetComponents<LodGroup>().size(), 1u);
    // The copy's group must point at the copy's own child; a reference left on the original would
    // switch the wrong figure.
    EXPECT_EQ(copy.GetComponent<LodGroup>()->levels[0].renderers.at(0).Get(),
              copy.FindChild("LOD0")->GetComponent<MeshRenderer>());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(MeshModelTest, AMissingOrBrokenModelIsLoggedWithTheObjectAndTheFile) {
    std::ofstream(folder / "models/broken.glb") << "glTF but not really";
    stage.GetScenes().LoadFromText("board", R"({"objects": [
        {"name": "Lost", "components": [{"type": "MeshModel", "fields": {"model": "models/missing.glb"}}]},
        {"name": "Bent", "components": [{"type": "MeshModel", "fields": {"model": "models/broken.glb"}}]}]})");
    // One error for each object, in scene order. A fault in the first must not keep the second
    // from loading.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Lost: models/missing.glb: no such model file"),
                                          HasSubstr("Bent: models/broken.glb: ")));
    EXPECT_TRUE(stage.Find("Lost")->Children().empty());
    // Mending the name later builds the levels.
    stage.Find("Lost")->GetComponent<MeshModel>()->SetModel("models/figure.gltf");
    EXPECT_NE(stage.Find("Lost/LOD1"), nullptr);
}

TEST_F(MeshModelTest, AModelBehindTheEyeTakesTheLevelItsDistanceEarns) {
    // Casters behind the camera still draw into its shadows: they must not all come in
    // at the most detailed level.
    Camera& camera = MakeCamera({0, 1, -5}, {0, 1, 0});
    Object& figure = stage.CreateObject("Figure");
    auto& model = figure.AddComponent<MeshModel>();
    // Set before SetModel, which builds the levels. Both levels have a height here, so below 0.01
    // nothing is left to draw, unlike a last level at 0.
    model.screenHeights = {0.2f, 0.01f};
    model.SetModel("models/figure.gltf");
    const LodGroup& group = *figure.GetComponent<LodGroup>();
    EXPECT_EQ(group.LevelFor(camera.MakeView()), 0);
    camera.GetTransform().SetPosition({0, 1, -60});
    EXPECT_EQ(group.LevelFor(camera.MakeView()), 1);
    // The distance stays at 60 and only the direction changes, so the level must stay 1 and not
    // jump to 0.
    camera.GetTransform().LookAt({0, 1, -120});  // turned away
    EXPECT_EQ(group.LevelFor(camera.MakeView()), 1);
    camera.GetTransform().SetPosition({0, 1, -2000});
    // Below the last height the answer is -1, no level at all, and this holds behind the eye too.
    EXPECT_EQ(group.LevelFor(camera.MakeView()), -1);
}

}  // namespace
}  // namespace stage
