/*
 * Checks where user files go and what packaged files may be read. UserFolders::Resolve takes its
 * options and a lookup function for environment variables, so these tests supply a map and never
 * depend on the real environment. PackagedFiles is tried against a real temporary tree with
 * symbolic links, since its boundary depends on where a path ends up and not only on its text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "stage/storage/packaged_files.h"
#include "stage/storage/storage_error.h"
#include "stage/storage/user_folders.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

// The returned function owns the map, so it outlives this call. The std::less<> comparator lets
// find take a string_view without building a string.
UserFolders::Environment Env(std::map<std::string, std::string, std::less<>> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(UserFolders, FollowXdgWithHomeDefaults) {
    const UserFolders home = UserFolders::Resolve({}, Env({{"HOME", "/home/ada"}}));
    EXPECT_EQ(home.data, "/home/ada/.local/share/kestrane");
    EXPECT_EQ(home.settings, "/home/ada/.config/kestrane");
    EXPECT_EQ(home.downloads, "/home/ada/.cache/kestrane");
    EXPECT_TRUE(home.packaged.empty());

    // Each variable replaces only its own base folder, and the application's folder name is still
    // appended.
    const UserFolders xdg = UserFolders::Resolve({}, Env({{"HOME", "/home/ada"},
                                                          {"XDG_DATA_HOME", "/d"},
                                                          {"XDG_CONFIG_HOME", "/c"},
                                                          {"XDG_CACHE_HOME", "/k"}}));
    EXPECT_EQ(xdg.data, "/d/kestrane");
    EXPECT_EQ(xdg.settings, "/c/kestrane");
    EXPECT_EQ(xdg.downloads, "/k/kestrane");

    // Relative or empty values are ignored, as XDG asks.
    const UserFolders relative = UserFolders::Resolve(
        {}, Env({{"HOME", "/h"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CACHE_HOME", ""}}));
    EXPECT_EQ(relative.data, "/h/.local/share/kestrane");
    EXPECT_EQ(relative.downloads, "/h/.cache/kestrane");

    // With neither an absolute HOME nor XDG values there is no base to build on, so Resolve throws
    // instead of falling back to the working directory.
    EXPECT_THROW(UserFolders::Resolve({}, Env({})), StorageError);
    EXPECT_THROW(UserFolders::Resolve({}, Env({{"HOME", "relative"}})), StorageError);
}

TEST(UserFolders, UserDirMovesAllThreeAndNeedsNoHome) {
    FolderOptions options;
    options.userDir = "/tmp/second-player/";
    options.packagedDir = "/opt/kestrane/packaged";
    // There is no HOME here, and XDG_DATA_HOME is set to show that userDir takes precedence over
    // it. The trailing slash of userDir must not be doubled in the results.
    const UserFolders folders = UserFolders::Resolve(options, Env({{"XDG_DATA_HOME", "/d"}}));
    EXPECT_EQ(folders.data, "/tmp/second-player/data");
    EXPECT_EQ(folders.settings, "/tmp/second-player/config");
    EXPECT_EQ(folders.downloads, "/tmp/second-player/cache");
    EXPECT_EQ(folders.packaged, "/opt/kestrane/packaged");
}

TEST(PackagedFiles, ReadsInsideTheRootAndRefusesEverythingElse) {
    testing_support::TempFolder folder;
    const auto root = folder / "packaged";
    std::filesystem::create_directories(root / "bundles");
    std::ofstream(root / "bundles" / "common") << "bundle bytes";
    std::ofstream(folder / "secret.txt") << "outside";
    // This link leads to the root's parent, so "escape/secret.txt" has no ".." in it and still
    // lands outside. The next link stays inside and must keep working.
    std::filesystem::create_symlink(folder.Path(), root / "escape");
    std::filesystem::create_symlink(root / "bundles", root / "inside-link");

    const PackagedFiles files(root.string() + "/");
    EXPECT_EQ(files.Read("bundles/common"), "bundle bytes");
    // A ".." is accepted as long as the path stays below the root.
    EXPECT_EQ(files.Read("bundles/./../bundles/common"), "bundle bytes");
    EXPECT_EQ(files.Read("inside-link/common"), "bundle bytes");
    EXPECT_TRUE(files.Exists("bundles/common"));
    EXPECT_FALSE(files.Exists("bundles/missing"));
    // A missing file is an ordinary answer, nullopt; exceptions are kept for paths that are
    // refused.
    EXPECT_EQ(files.Read("bundles/missing"), std::nullopt);
    EXPECT_EQ(files.Read("bundles"), std::nullopt);  // a folder is no file

    // These are empty, absolute, lead outside, or name the root itself, as "bundles/.." does.
    for (const char* path : {"", "/etc/passwd", "../secret.txt", "bundles/../../secret.txt", "..", ".",
                             "bundles/..", "escape/secret.txt"}) {
        SCOPED_TRACE(path);
        try {
            (void)files.Read(path);
            ADD_FAILURE() << "not refused";
        } catch (const StorageError& e) {
            // The message must quote the path as it was asked for, so the caller can find the bad
            // reference.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + path + "\""), std::string::npos)
                << e.what();
        }
    }
    // The explicit length, 14 + 1 + 1 = 16, keeps the NUL inside the view. Cut at the NUL, the
    // path would name the existing bundles/common.
    EXPECT_THROW((void)files.Read(std::string_view("bundles/common\0x", 16)), StorageError);
}

}  // namespace
}  // namespace stage
