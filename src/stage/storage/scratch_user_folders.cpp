/*
 * Gives the process a folder of its own and points the XDG variables at it, so
 * `UserFolders::Resolve` with no user folder lands there. Build it before anything resolves or
 * reads those variables.
 */
#include "stage/storage/scratch_user_folders.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "stage/storage/storage_error.h"

namespace stage {

ScratchUserFolders::ScratchUserFolders(const std::filesystem::path& userDir) {
    if (userDir.empty()) {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        // `mkdtemp` writes the chosen name over the six X's, so `pattern` holds the real path
        // afterwards.
        std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "kestrane-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw StorageError(
                fmt::format("cannot make a temporary folder for the program's files ({})", pattern));
        path_ = pattern;
        temporary_ = true;
    } else {
        // Absolute, because `XdgFolder` passes over a relative variable and would fall back to the
        // player's HOME.
        path_ = std::filesystem::absolute(userDir).lexically_normal();
    }
    // Made at once: libraries that keep caches there (the graphics driver's) make no parents.
    for (const char* folder : {"data", "config", "cache"}) {
        std::error_code error;
        std::filesystem::create_directories(path_ / folder, error);
    }
    ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (path_ / "cache").c_str(), 1);
}

ScratchUserFolders::~ScratchUserFolders() {
    // A folder the caller named stays.
    if (!temporary_)
        return;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace stage
