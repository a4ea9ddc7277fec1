// Materials as shared assets, per-renderer copies, and faults in model files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "render_fixture.h"
#include "stage/render/mesh_library.h"
#include "stage/render/render_error.h"
#include "stage/world/content.h"
#include "stage/world/scenes.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MaterialTest : public testing::RenderTest {};

TEST_F(MaterialTest, RenderersNamingOneAssetShareItUntilOneTakesItsOwnCopy) {
    // Content text is added under its full path, "assets/materials/red.json", while the scene
    // names it "materials/red": the leading folder and the extension are dropped. It goes in
    // before the scene that refers to it.
    stage.GetContent().AddText(
        "assets/materials/red.json",
        R"({"type": "Material", "fields": {"color": [0.8, 0.1, 0.1, 1], "smoothness": 0.85}})");
    stage.GetScenes().LoadFromText("board", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive/figure", "materials": ["materials/red"]}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive/figure", "materials": ["materials/red"]}}]}]})");
    auto& a = *stage.Find("A")->GetComponent<MeshRenderer>();
    auto& b = *stage.Find("B")->GetComponent<MeshRenderer>();
    ASSERT_NE(a.GetMesh(), nullptr);
    EXPECT_EQ(a.GetMesh(), b.GetMesh());  // one mesh in the cache
    // Compares pointers, not looks: two materials with equal fields would still fail here.
    ASSERT_EQ(a.SharedMaterial(), b.SharedMaterial());
    EXPECT_FLOAT_EQ(a.SharedMaterial()->smoothness, 0.85f);

    // Changing the shared asset changes both.
    a.SharedMaterial()->metallic = 0.5f;
    EXPECT_FLOAT_EQ(b.SharedMaterial()->metallic, 0.5f);

    // A's own copy keeps the look and changes alone; asking again gives the same copy.
    Material& own = a.MaterialAt();
    // Asking for MaterialAt is what makes the copy. A owns it already, before a single field has
    // been written.
    EXPECT_TRUE(a.OwnsMaterial());
    EXPECT_FALSE(b.OwnsMaterial());
    EXPECT_FLOAT_EQ(own.smoothness, 0.85f);
    own.color = {0.1f, 0.1f, 0.8f, 1};
    // The same address has to come back. A second clone on this call would lose the blue just
    // written or leave the reference above behind.
    EXPECT_EQ(&a.MaterialAt(), &own);
    // B still reads the red of 0.8 from the file, although A's copy now holds 0.1.
    EXPECT_FLOAT_EQ(b.SharedMaterial()->color.r, 0.8f);
    // The content store also keeps handing out the material B holds, so A's copy has not taken the
    // asset's place there.
    EXPECT_EQ(stage.GetContent().Asset<Material>("materials/red"), b.SharedMaterial());

    // Setting a shared material again gives up the copy.
    a.SetSharedMaterial(b.SharedMaterial());
    EXPECT_FALSE(a.OwnsMaterial());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(MaterialTest, NamedParametersStayWithTheirMaterial) {
    // Each parameter is written as four numbers, even one that is read as a single float: GetFloat
    // takes the first, so [42, 0, 0, 0] reads as 42.
    stage.GetContent().AddText("assets/materials/mask.json",
                               R"({"type": "Material", "fields": {"arenaMask": true,
        "parameters": [{"name": "_Arena_Center", "value": [3, 4, 0, 0]}, {"name": "_Arena_Radius", "value": [42, 0, 0, 0]}]}})");
    const auto mask = stage.GetContent().Asset<Material>("materials/mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->arenaMask);
    const auto copy = mask->Clone();
    // Writing 7 into the clone must leave 42 in the source, which fails if both share one table of
    // parameters.
    copy->SetFloat("_Arena_Radius", 7);
    EXPECT_FLOAT_EQ(mask->GetFloat("_Arena_Radius"), 42);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Arena_Radius"), 7);
    EXPECT_EQ(copy->GetVector("_Arena_Center"), Vec4(3, 4, 0, 0));
    EXPECT_TRUE(copy->arenaMask);
    // A parameter that was never set reads as 0 and does not throw.
    EXPECT_FLOAT_EQ(mask->GetFloat("_Missing"), 0);
}

TEST_F(MaterialTest, MissingAndBrokenModelsAreErrorsThatNameTheFile) {
    testing_support::TempFolder folder;
    // Content names are looked up under this folder, so "models/gap.gltf" means the file of that
    // name written below.
    stage.GetContent().SetRoot(folder.Path());
    std::filesystem::create_directories(folder / "models");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library opens it.
    std::ofstream(folder / "models/broken.gltf") << "{ this is not glTF";
    std::ofstream(folder / "models/empty.gltf") << R"({"asset": {"version": "2.0"}})";
    // Levels 0 and 2 are present without a level 1. The gap is an error; the levels are not closed
    // up.
    std::ofstream(folder / "models/gap.gltf") << R"({"asset": {"version": "2.0"},
        "meshes": [{"name": "LOD0", "primitives": []}, {"name": "LOD2", "primitives": []}]})";
    auto& library = stage.Get<MeshLibrary>();
    struct Case {
        const char* name;
        const char* message;
    };
    // For broken.gltf only the name is pinned, as the rest comes from the parsing. When the file
    // itself is at fault the message drops the "#lod1" suffix; when the suffix is at fault, as in
    // "#lodx", the message keeps it.
    for (const Case& c : {Case{"models/missing.gltf", "models/missing.gltf: no such model file"},
                          Case{"models/broken.gltf", "models/broken.gltf: "},
                          Case{"models/empty.gltf", "models/empty.gltf: no mesh in it"},
                          Case{"models/gap.gltf", "models/gap.gltf: detail level 1 is missing"},
                          Case{"models/missing.gltf#lod1", "models/missing.gltf: no such model file"},
                          Case{"models/empty.gltf#lodx", "models/empty.gltf#lodx: not a detail level"},
                          Case{"primitive/teapot", "primitive/teapot: no such primitive"},
                          Case{"../outside.gltf", "../outside.gltf: not a valid content name"}}) {
        // Caught by hand, not with EXPECT_THROW, because the message is checked too. Reaching the
        // line after Get means that nothing was thrown.
        try {
            library.Get(c.name);
            ADD_FAILURE() << c.name << " was read";
        } catch (const RenderError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        }
    }
    // A renderer with a missing model logs the object and the file, and draws nothing.
    MeshRenderer& r = MakeRenderer("Tank", {0, 0, 0}, "models/missing.gltf");
    EXPECT_EQ(r.GetMesh(), nullptr);
    // One matcher means exactly one logged error, so the failures thrown and caught in the loop
    // above must not have been logged as well.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tank: models/missing.gltf: no such model file")));
}

}  // namespace
}  // namespace stage
