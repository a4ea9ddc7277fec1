/*
 * Checks that ScratchUserFolders points the XDG variables at folders it creates, removes a home it
 * made itself, and leaves a home named by the caller in place.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "stage/storage/scratch_user_folders.h"
#include "support/temp_folder.h"

namespace {

/// Puts the process's XDG variables back as they were.
class KeptEnvironment {
public:
    KeptEnvironment() {
        for (int i = 0; i < 3; ++i)
            if (const char* value = ::getenv(kNames[i]))
                values_[i] = value;
    }
    ~KeptEnvironment() {
        for (int i = 0; i < 3; ++i)
            ::setenv(kNames[i], values_[i].c_str(), 1);
    }

private:
    static constexpr const char* kNames[3] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    std::string values_[3];
};

TEST(ScratchUserFolders, ATemporaryHomeIsMadeUsedAndRemovedAndANamedOneIsKept) {
    // Declared first so that it is destroyed last, after both scratch objects are done with the
    // environment.
    const KeptEnvironment kept;
    std::filesystem::path made;
    {
        const stage::ScratchUserFolders scratch;
        made = scratch.Path();
        EXPECT_TRUE(std::filesystem::is_directory(made / "cache"));
        EXPECT_EQ(std::string(::getenv("XDG_DATA_HOME")), (made / "data").string());
        std::ofstream(made / "data" / "profile.data") << "saved";
    }
    EXPECT_FALSE(std::filesystem::exists(made));

    // Lives outside the inner scope, so only the scratch object could have removed the folder
    // before the final check.
    const testing_support::TempFolder named;
    {
        const stage::ScratchUserFolders scratch(named.Path());
        EXPECT_EQ(std::string(::getenv("XDG_CONFIG_HOME")), (named / "config").string());
        std::ofstream(named / "data" / "profile.data") << "saved";
    }
    EXPECT_TRUE(std::filesystem::exists(named / "data" / "profile.data"));
}

}  // namespace
