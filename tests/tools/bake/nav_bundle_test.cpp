/*
 * Checks two kinds of baked output by reading them back: navigation bytes are loaded into the
 * engine's mesh and queried for paths and areas, and bundles are unpacked and compared member by
 * member. Both are also produced twice, since equal input must give equal bytes. The bundle tests
 * work on a small tree of baked and source files written afresh for each test.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "bundle.h"
#include "nav_source.h"
#include "source_lines.h"
#include "stage/navigation/nav_mesh.h"
#include "support/temp_folder.h"
#include "tools/bake/content_files.h"

namespace bake {
namespace {

TEST(NavigationBakeTest, TheProvingGroundBakesToAMeshThatFindsPathsRoundItsBlocks) {
    const std::string file = ContentPath("navmesh/proving_ground.nav");
    const std::string bytes = BakeNavigation(file, ReadFile(file));
    EXPECT_EQ(bytes, BakeNavigation(file, ReadFile(file)));
    const stage::NavMesh mesh = stage::NavMesh::FromBytes(bytes);
    // A block 2.6 wide and 2.2 deep stands between; the agent's radius is 0.5.
    const stage::NavPath path = mesh.CalculatePath({-8, 0, -9}, {-8, 0, -1});
    ASSERT_EQ(path.status, stage::NavPathStatus::Complete);
    // The straight line from z -9 to z -1 is 8 long, so a path that ignored the block would fall
    // short of 8.7.
    EXPECT_GT(path.Length(), 8.7f) << "goes round the block between";
    EXPECT_GE(mesh.Areas().GetAreaFromName("Water"), 0);
    const auto water = mesh.SamplePosition({-15, 0, 15}, 0.5f);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->area, mesh.Areas().GetAreaFromName("Water"));
}

class BundleTest : public ::testing::Test {
protected:
    // A folder of its own, so runs of the suite side by side never share it.
    void SetUp() override {
        root_ = folder_.Path();
        // The same name with different text in both trees shows which one was packed; the menu
        // exists only among the sources, which tests the fallback.
        Put("baked/models/a.glb", "baked model");
        Put("sources/models/a.glb", "stale source of the same name");
        Put("sources/scenes/menu.json", "{}");
    }
    void Put(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        // A failed assertion leaves only this function, so SetUp would still go on to its next
        // file.
        ASSERT_FALSE(base::WriteFileAtomically(root_ / relative, text));
    }
    testing_support::TempFolder folder_;
    std::filesystem::path root_;
};

TEST_F(BundleTest, PacksBakedFilesBeforeSourcesAndRepeatsExactly) {
    const std::vector<std::string> members =
        ParseBundle("x.bundle", "models/a.glb\n# menus\nscenes/menu.json\n");
    const std::string zip = PackBundle("x.bundle", members, root_ / "baked", root_ / "sources");
    EXPECT_EQ(zip, PackBundle("x.bundle", members, root_ / "baked", root_ / "sources"));
    const auto unpacked = UnpackBundle(zip, "x.zip");
    ASSERT_EQ(unpacked.size(), 2u);
    EXPECT_EQ(unpacked[0].first, "models/a.glb");
    EXPECT_EQ(unpacked[0].second, "baked model");
    EXPECT_EQ(unpacked[1].first, "scenes/menu.json");
    EXPECT_EQ(unpacked[1].second, "{}");
}

TEST_F(BundleTest, AMissingMemberNamesBundleAndMember) {
    try {
        PackBundle("content/bundles/x.bundle", {"sounds/none.wav"}, root_ / "baked", root_ / "sources");
        FAIL() << "no error";
    } catch (const BakeError& e) {
        EXPECT_STREQ(e.what(), "content/bundles/x.bundle: 'sounds/none.wav' is neither baked nor a source");
    }
    // The text starts with the letters of a zip signature but has no archive behind them.
    EXPECT_THROW(UnpackBundle("PK but no zip", "x.zip"), BakeError);
}

}  // namespace
}  // namespace bake
