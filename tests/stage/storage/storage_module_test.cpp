/*
 * Runs the Storage module inside a real Stage, with folders resolved under a temporary user
 * directory. SetFolders comes before any use of preferences or packaged files here: it loads the
 * preferences file, and Tick or the stage's destruction saves changes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "stage/storage/storage.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

TEST(StorageModule, PreferencesAreSavedAtTheEndOfTheFrameAndReadByTheNextStage) {
    testing_support::TempFolder folder;
    FolderOptions options;
    options.userDir = folder.Path();
    const UserFolders folders = UserFolders::Resolve(options);
    const auto file = folders.settings / Storage::kPreferencesFile;
    {
        Stage stage;
        stage.Get<Storage>().SetFolders(folders);
        stage.Get<Storage>().GetPreferences().SetInt("tutorial", 2);
        // Setting a value only changes memory; the file appears with the tick.
        EXPECT_FALSE(std::filesystem::exists(file));
        stage.Tick(1.0f / 60);
        EXPECT_TRUE(std::filesystem::exists(file));
        stage.Get<Storage>().GetPreferences().SetString("name", "Ada");  // saved as the stage goes
    }
    // The first stage must be gone by now, since "name" was set after its last tick and is written
    // only at destruction.
    Stage stage;
    stage.Get<Storage>().SetFolders(folders);
    Preferences& prefs = stage.Get<Storage>().GetPreferences();
    EXPECT_EQ(prefs.GetInt("tutorial"), 2);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST(StorageModule, ADamagedPreferencesFileIsReportedWhenTheFoldersAreSet) {
    testing_support::TempFolder folder;
    FolderOptions options;
    options.userDir = folder.Path();
    const UserFolders folders = UserFolders::Resolve(options);
    std::filesystem::create_directories(folders.settings);
    // The damaged file has to be in place before SetFolders, which reads it at once; no call to
    // GetPreferences is needed for the error to appear.
    std::ofstream(folders.settings / Storage::kPreferencesFile) << "{\"format\": 1, \"values\": {";
    Stage stage;
    stage.Log().ClearSinks();
    stage.Get<Storage>().SetFolders(folders);
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("preferences.json"), std::string::npos) << stage.Log().Errors()[0];
    EXPECT_TRUE(std::filesystem::exists(folders.settings / "preferences.json.corrupt"));
}

TEST(StorageModule, PackagedFilesDefaultToTheContentRoot) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "content" / "packaged");
    std::ofstream(folder / "content" / "packaged" / "common") << "bundle";
    StageOptions stageOptions;
    // packagedDir stays unset in the folder options, so Packaged falls back to the "packaged"
    // folder below this root.
    stageOptions.contentRoot = folder / "content";
    Stage stage(stageOptions);
    FolderOptions options;
    options.userDir = folder / "user";
    stage.Get<Storage>().SetFolders(UserFolders::Resolve(options));
    EXPECT_EQ(stage.Get<Storage>().Packaged().Read("common"), "bundle");
}

}  // namespace
}  // namespace stage
